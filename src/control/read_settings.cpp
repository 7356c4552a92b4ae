// READ_SETTINGS: the built-in defaults of the run's settings, the optional settings file
// VARN.INP (one namelist group &VARN ... /), and the limits of the label, side and rock tables.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "control/control.h"

namespace control {

// The shared limits, types and tables that this file uses.
using shared::MISSING_VALUE, shared::MAX_LABELS, shared::MAX_ROCKS, shared::MAX_SIDES,
      shared::BLANK_STOP_TEXT, shared::FREE_FORM_UPPER, shared::RunSettings, shared::RUN_SETTINGS,
      shared::NUM_DRILL_HOLES, shared::NUM_ASSAY_INTERVALS, shared::NUM_COMPOSITE_INTERVALS;

namespace {

// The settings file: its name in the current directory and the name of its group.
constexpr std::string_view SETTINGS_FILE = "VARN.INP";
constexpr std::string_view SETTINGS_GROUP_NAME = "VARN";

// The message of the rock-count limit, followed by the largest value allowed (the label and
// side limits share theirs with the dialogue).
constexpr std::string_view MAX_ROCKS_TEXT = " Maximum rock types allowed:";

// The defaults that are not plain numbers.
constexpr std::string_view DEFAULT_INPUT_FILENAME = "SAMPLE.PRN";
constexpr std::string_view DEFAULT_CARD = FREE_FORM_UPPER;
constexpr std::string_view DEFAULT_OUTPUT_FILENAME = NO_FILE_UPPER;
constexpr std::string_view DEFAULT_REPORT_FILENAME = "VARN.RPT";
constexpr std::string_view DEFAULT_LABEL_NAME = "LABEL";  // followed by the label's digit
constexpr std::string_view DEFAULT_LABEL_UNITS = "OUNCES";
// A settings rock-list entry that the file does not assign but NUMBER_OF_ROCKS covers.
constexpr float DEFAULT_ROCK_TONNAGE_FACT = 12.5f;

// The key of one setting of the group, its kind, count and width taken from the setting
// itself; an array from its element 1.
using recio::Kind;
recio::NamelistKey key(std::string_view name, bool& setting) { return {name, Kind::Logical, 1, 0, &setting}; }
recio::NamelistKey key(std::string_view name, std::int32_t& setting) {
    return {name, Kind::Integer, 1, 0, &setting};
}
recio::NamelistKey key(std::string_view name, float& setting) { return {name, Kind::Real, 1, 0, &setting}; }
template <std::size_t WIDTH>
recio::NamelistKey key(std::string_view name, recio::Text<WIDTH>& setting) {
    return {name, Kind::Text, 1, static_cast<std::int32_t>(WIDTH), setting.data()};
}
template <std::size_t SIZE>
recio::NamelistKey key(std::string_view name, std::array<float, SIZE>& setting) {
    return {name, Kind::Real, static_cast<std::int32_t>(SIZE - 1), 0, &setting[1]};
}
template <std::size_t WIDTH, std::size_t SIZE>
recio::NamelistKey key(std::string_view name, std::array<recio::Text<WIDTH>, SIZE>& setting) {
    return {name, Kind::Text, static_cast<std::int32_t>(SIZE - 1), static_cast<std::int32_t>(WIDTH),
            setting[1].data()};
}

// The elements of a text array are filled one after another by the namelist reader.
static_assert(sizeof(recio::Text<8>) == 8, "LABEL_NAME elements must lie back to back");

// Sets every key of the group to its default.
void set_defaults(RunSettings& g) {
    g.BATCH_JOB = false;
    recio::assign(g.INPUT_FILENAME, DEFAULT_INPUT_FILENAME);
    recio::assign(g.HEADER_CARD, DEFAULT_CARD);
    recio::assign(g.SURVEY_CARD, DEFAULT_CARD);
    recio::assign(g.ASSAY_CARD, DEFAULT_CARD);
    g.NUMBER_OF_LABELS = 1;
    g.PAUSE_RATE_SEC = 1.0f;
    g.BENCH_HEIGHT = 20.0f;
    g.BASE_ELEV = 0.0f;
    recio::assign(g.COMP_OUT_FILENAME, DEFAULT_OUTPUT_FILENAME);
    recio::assign(g.VARN_OUT_FILENAME, DEFAULT_OUTPUT_FILENAME);
    recio::assign(g.VARN_RPT_FILENAME, DEFAULT_REPORT_FILENAME);
    g.NVARN_SIDES = 4;
    g.VARN_AZIMUTH = 0.0f;
    g.VARN_RADIUS = 100.0f;
    for (std::int32_t K = 1; K <= MAX_LABELS; ++K) {
        recio::assign(g.LABEL_NAME[K], DEFAULT_LABEL_NAME);
        g.LABEL_NAME[K][DEFAULT_LABEL_NAME.size()] = static_cast<char>('0' + K);
        recio::assign(g.LABEL_UNITS[K], DEFAULT_LABEL_UNITS);
        g.LABEL_CUTOFF[K] = 0.0f;
    }
    g.NUMBER_OF_ROCKS = -1;
    for (std::int32_t K = 1; K <= MAX_ROCKS; ++K) {
        g.ROCK_TYPE[K] = MISSING_VALUE;
        g.ROCK_TONNAGE_FACT[K] = DEFAULT_ROCK_TONNAGE_FACT;
    }
}

// A table limit exceeded: the message with the largest value allowed, then the stop.
[[noreturn]] void refuse_limit(std::string_view text, std::int32_t limit) {
    static const recio::Format LIMIT_LINE{"(A,I3)"};
    recio::write(recio::CONSOLE, LIMIT_LINE, {text, limit});
    recio::stop(BLANK_STOP_TEXT);
}

}  // namespace

// Sets the defaults, reads the group VARN of VARN.INP when the file exists (any error in
// it is a run-time error of the record layer), zeroes the run counters and passes every
// value on: BATCH_JOB and the four file names to the caller, the rest to RUN_SETTINGS.
// Stops the run when NUMBER_OF_LABELS is above 5, NVARN_SIDES above 61 or NUMBER_OF_ROCKS
// above 50.
void READ_SETTINGS(std::int32_t& SETTINGS_UNIT, recio::Text<32>& INPUT_FILENAME,
                   recio::Text<32>& VARN_OUT_FILENAME, recio::Text<32>& VARN_RPT_FILENAME,
                   recio::Text<32>& COMP_OUT_FILENAME, bool& BATCH_JOB) {
    auto& s = RUN_SETTINGS;

    // The target of the settings file's group: the 21 keys (SCREEN_PLOT is not a key and
    // stays unused here). It starts at the defaults, takes what the file assigns and is
    // copied out.
    RunSettings g{};
    set_defaults(g);
    if (recio::exists(SETTINGS_FILE)) {
        // The keys of the group, in the order the group declares them.
        const recio::NamelistKey keys[] = {
            key("BATCH_JOB", g.BATCH_JOB),
            key("INPUT_FILENAME", g.INPUT_FILENAME),
            key("HEADER_CARD", g.HEADER_CARD),
            key("SURVEY_CARD", g.SURVEY_CARD),
            key("ASSAY_CARD", g.ASSAY_CARD),
            key("NUMBER_OF_LABELS", g.NUMBER_OF_LABELS),
            key("PAUSE_RATE_SEC", g.PAUSE_RATE_SEC),
            key("BENCH_HEIGHT", g.BENCH_HEIGHT),
            key("BASE_ELEV", g.BASE_ELEV),
            key("COMP_OUT_FILENAME", g.COMP_OUT_FILENAME),
            key("VARN_OUT_FILENAME", g.VARN_OUT_FILENAME),
            key("VARN_RPT_FILENAME", g.VARN_RPT_FILENAME),
            key("NVARN_SIDES", g.NVARN_SIDES),
            key("VARN_AZIMUTH", g.VARN_AZIMUTH),
            key("VARN_RADIUS", g.VARN_RADIUS),
            key("LABEL_NAME", g.LABEL_NAME),
            key("LABEL_UNITS", g.LABEL_UNITS),
            key("LABEL_CUTOFF", g.LABEL_CUTOFF),
            key("NUMBER_OF_ROCKS", g.NUMBER_OF_ROCKS),
            key("ROCK_TYPE", g.ROCK_TYPE),
            key("ROCK_TONNAGE_FACT", g.ROCK_TONNAGE_FACT),
        };
        recio::open(SETTINGS_UNIT, SETTINGS_FILE, recio::Status::Old);
        recio::read_namelist(SETTINGS_UNIT, SETTINGS_GROUP_NAME, keys);
        recio::close(SETTINGS_UNIT);
    }
    NUM_DRILL_HOLES = 0;
    NUM_ASSAY_INTERVALS = 0;
    NUM_COMPOSITE_INTERVALS = 0;

    BATCH_JOB = g.BATCH_JOB;
    recio::assign(INPUT_FILENAME, recio::view(g.INPUT_FILENAME));
    s.HEADER_CARD = g.HEADER_CARD;
    s.SURVEY_CARD = g.SURVEY_CARD;
    s.ASSAY_CARD = g.ASSAY_CARD;

    s.NUMBER_OF_LABELS = g.NUMBER_OF_LABELS;
    s.PAUSE_RATE_SEC = g.PAUSE_RATE_SEC;
    if (s.NUMBER_OF_LABELS > MAX_LABELS) refuse_limit(MAX_LABELS_TEXT, MAX_LABELS);

    s.BENCH_HEIGHT = g.BENCH_HEIGHT;
    s.BASE_ELEV = g.BASE_ELEV;
    recio::assign(COMP_OUT_FILENAME, recio::view(g.COMP_OUT_FILENAME));
    recio::assign(VARN_OUT_FILENAME, recio::view(g.VARN_OUT_FILENAME));
    recio::assign(VARN_RPT_FILENAME, recio::view(g.VARN_RPT_FILENAME));

    s.NVARN_SIDES = g.NVARN_SIDES;
    if (s.NVARN_SIDES > MAX_SIDES) refuse_limit(MAX_SIDES_TEXT, MAX_SIDES);

    s.VARN_AZIMUTH = g.VARN_AZIMUTH;
    s.VARN_RADIUS = g.VARN_RADIUS;
    for (std::int32_t K = 1; K <= MAX_LABELS; ++K) {
        s.LABEL_NAME[K] = g.LABEL_NAME[K];
        s.LABEL_UNITS[K] = g.LABEL_UNITS[K];
        s.LABEL_CUTOFF[K] = g.LABEL_CUTOFF[K];
    }

    // The settings rock list holds MAX_ROCKS entries: a larger count is refused like the
    // other table limits rather than read past the list.
    s.NUMBER_OF_ROCKS = g.NUMBER_OF_ROCKS;
    if (s.NUMBER_OF_ROCKS > MAX_ROCKS) refuse_limit(MAX_ROCKS_TEXT, MAX_ROCKS);
    for (std::int32_t K = 1; K <= s.NUMBER_OF_ROCKS; ++K) {
        s.ROCK_TYPE[K] = g.ROCK_TYPE[K];
        s.ROCK_TONNAGE_FACT[K] = g.ROCK_TONNAGE_FACT[K];
    }
}

}  // namespace control
