// MAIN_PROGRAM: one run of VARN from the command line to the final stop: the start-up
// notice, the settings, the dialogue or the batch summary, the run's files, the
// compositing, the rock factors, the plot window, the level loop and the closes.
#include <cstdint>
#include <string_view>

#include "control/control.h"
#include "control/main_program.h"
#include "drillholes/read_holes.h"
#include "polygons/level_reserves.h"
#include "shared/composite_record.h"

namespace control {

// The shared limits, types and tables that this file uses.
using shared::BLANK_STOP_TEXT, shared::GradeBuffer, shared::COMPOSITE_RECORD_LENGTH, shared::RUN_SETTINGS,
      shared::NUM_FOUND_ROCKS, shared::FOUND_ROCK, shared::FOUND_TONNAGE_FACT, shared::XMIN, shared::YMIN,
      shared::XMAX, shared::YMAX;

namespace {

// The start of the level range and of the plot window: the single value 9.9999E12, which
// any composite's elevation or coordinate replaces.
constexpr float FAR_AWAY = 9.9999e12f;
static_assert(static_cast<double>(FAR_AWAY) == 9999900213248.0, "9.9999E12 as a single value");

// The plot window's margin on every side, in units of VARN_RADIUS.
constexpr long double WINDOW_MARGIN_RADII = 1.5L;

// The command-line argument's status when there is no argument.
constexpr std::int16_t NO_ARGUMENT = -1;

// The stop text of a first argument other than the plot switch, and the driver's messages.
constexpr std::string_view USAGE_STOP_TEXT = " Usage: VARN [-v] ";
constexpr std::string_view BATCH_ROCK_TEXT = " Inconsistent rock types for BATCH JOB";
constexpr std::string_view TONNAGE_FACTOR_TEXT = " Illegal TONNAGE FACTOR value for ROCK:";

// Whether a file-name setting holds NONE or none anywhere: the output is switched off.
bool switched_off(const recio::Text<32>& filename) {
    return recio::contains(recio::view(filename), NO_FILE_UPPER) ||
           recio::contains(recio::view(filename), NO_FILE_LOWER);
}

// The plot switch from the first argument: none plots; "-v" or "/v", either letter case,
// does not (only the first two characters count); anything else is the usage stop.
void read_command_line() {
    // The first two characters of the first argument, blank padded, and its status.
    recio::Text<2> argument{' ', ' '};
    std::int16_t argument_status = 0;
    recio::command_argument(1, argument, argument_status);
    if (argument_status == NO_ARGUMENT) {
        RUN_SETTINGS.SCREEN_PLOT = true;
    } else if ((argument[0] == '-' || argument[0] == '/') && (argument[1] == 'V' || argument[1] == 'v')) {
        RUN_SETTINGS.SCREEN_PLOT = false;
    } else {
        recio::stop(USAGE_STOP_TEXT);
    }
}

// The start-up notice on a cleared screen: what the program is and the disclaimer.
void show_notice() {
    static const recio::Format NOTICE{
        "(A,"
        "/,8X,'VARN  -  POLYGONAL ORE RESERVE ESTIMATION',"
        "/,8X,'An ore-reserve program written for mine geologists and',"
        "/,8X,'mining engineers who work from exploration drill holes.',"
        "/,8X,'It composites every hole on benches and estimates the',"
        "/,8X,'reserves by the polygonal method, bench by bench: each',"
        "/,8X,'composite is given a polygon of influence on its level.',"
        "/,8X,'This program is provided as is, without warranty of any',"
        "/,8X,'kind, expressed or implied. No liability is accepted for',"
        "/,8X,'any loss or damage arising from its use or its results.',"
        "/,8X,'The user alone is responsible for checking every result',"
        "/,8X,'before relying on it for mine planning or reporting.')"};
    recio::write(recio::CONSOLE, NOTICE, {CLEAR_SCREEN});
}

// A one-line message of the driver, then the run's stop.
[[noreturn]] void stop_with(std::string_view message) {
    static const recio::Format MESSAGE_LINE{"(A)"};
    recio::write(recio::CONSOLE, MESSAGE_LINE, {message});
    recio::stop(BLANK_STOP_TEXT);
}

// Compositing and the level loop need benches of positive height (0 divides by zero, a
// negative height steps the levels upward for ever): refused before any file is opened.
void check_bench_height() {
    if (!(RUN_SETTINGS.BENCH_HEIGHT > 0.0f)) stop_with(BENCH_HEIGHT_TEXT);
}

// The level loop divides by each rock's tonnage factor: a found code whose factor is
// exactly 0 (a settings entry of 0, or a code left unanswered after "finish") stops the run
// before the levels. Negative factors pass.
void check_tonnage_factors() {
    static const recio::Format ROCK_LINE{"(A,F6.1)"};
    for (std::int32_t I = 1; I <= NUM_FOUND_ROCKS; ++I) {
        if (FOUND_TONNAGE_FACT[I] == 0.0f) {
            recio::write(recio::CONSOLE, ROCK_LINE, {TONNAGE_FACTOR_TEXT, FOUND_ROCK[I]});
            recio::stop(BLANK_STOP_TEXT);
        }
    }
}

// Opens an output file with status unknown, or switches it off by negating its unit when
// its name holds NONE or none.
void open_output(std::int32_t& unit, const recio::Text<32>& filename) {
    if (switched_off(filename)) {
        unit = -unit;
    } else {
        recio::open(unit, recio::view(filename), recio::Status::Unknown);
    }
}

// Widens the plot window by 1.5 x VARN_RADIUS on every side, each edge stored as a double.
void add_window_margins() {
    const long double margin = WINDOW_MARGIN_RADII * RUN_SETTINGS.VARN_RADIUS;
    XMIN = static_cast<double>(XMIN - margin);
    YMIN = static_cast<double>(YMIN - margin);
    XMAX = static_cast<double>(XMAX + margin);
    YMAX = static_cast<double>(YMAX + margin);
}

}  // namespace

// One run. Every end is a stop of the record layer: the usage stop, a limit or a refusal,
// the menu's Q, a run-time error, or the final stop after the closes.
void MAIN_PROGRAM() {
    auto& s = RUN_SETTINGS;

    read_command_line();
    show_notice();

    // The start values: the window and the level range are replaced by the first composite.
    XMAX = YMAX = -static_cast<double>(FAR_AWAY);
    XMIN = YMIN = static_cast<double>(FAR_AWAY);
    float ZMAX = -FAR_AWAY;
    float ZMIN = FAR_AWAY;
    // The units of the run's files; an output that is switched off is handed on negated.
    std::int32_t INPUT_UNIT = INPUT_UNIT_NUMBER;
    std::int32_t COMPOSITE_SCRATCH_UNIT = COMPOSITE_SCRATCH_UNIT_NUMBER;
    std::int32_t COMPOSITE_OUT_UNIT = COMPOSITE_OUT_UNIT_NUMBER;
    std::int32_t POLYGON_OUT_UNIT = POLYGON_OUT_UNIT_NUMBER;
    std::int32_t REPORT_UNIT = REPORT_UNIT_NUMBER;
    // The unit of the settings file and then of the response scratch file.
    std::int32_t SETTINGS_UNIT = SETTINGS_UNIT_NUMBER;
    // The hand-over values between the compositing and the level loop: the record count and
    // the grade buffer that each of them uses in turn.
    std::int32_t NREC = 0;
    GradeBuffer GRADE_BUFFER{};
    // 1: every found rock code has a tonnage factor; 2: not.
    std::int32_t ROCK_STATUS = 0;

    READ_SETTINGS(SETTINGS_UNIT, s.INPUT_FILENAME, s.VARN_OUT_FILENAME, s.VARN_RPT_FILENAME,
                  s.COMP_OUT_FILENAME, s.BATCH_JOB);
    // The response scratch file: no name makes it a scratch file of the record layer.
    recio::open(SETTINGS_UNIT, "", recio::Status::Unknown);

    if (s.BATCH_JOB) {
        s.SCREEN_PLOT = false;
        show_settings_summary();
    } else {
        static const recio::Format WAIT_LINE{"(A)"};
        recio::write(recio::CONSOLE, WAIT_LINE, {DIALOGUE_WAIT_TEXT});
        recio::wait_for_enter();
        settings_dialogue(SETTINGS_UNIT);
    }
    check_bench_height();

    // The drill-hole file, the composite scratch file and the composite file.
    recio::open(INPUT_UNIT, recio::view(s.INPUT_FILENAME), recio::Status::Old);
    recio::open(COMPOSITE_SCRATCH_UNIT, "", recio::Status::Unknown, recio::Access::Direct,
                COMPOSITE_RECORD_LENGTH);
    open_output(COMPOSITE_OUT_UNIT, s.COMP_OUT_FILENAME);

    drillholes::READ_HOLES(INPUT_UNIT, COMPOSITE_OUT_UNIT, COMPOSITE_SCRATCH_UNIT, NREC, ZMAX, ZMIN, GRADE_BUFFER);

    // The polygon file and the report, which is always written.
    open_output(POLYGON_OUT_UNIT, s.VARN_OUT_FILENAME);
    recio::open(REPORT_UNIT, recio::view(s.VARN_RPT_FILENAME), recio::Status::Unknown);

    SORT_REALS(FOUND_ROCK, NUM_FOUND_ROCKS);
    MATCH_ROCK_TYPES(ROCK_STATUS);
    if (s.BATCH_JOB && ROCK_STATUS == ROCKS_UNMATCHED) stop_with(BATCH_ROCK_TEXT);
    if (!s.BATCH_JOB) {
        show_overall_totals();
        if (ROCK_STATUS == ROCKS_UNMATCHED) ask_tonnage_factors(SETTINGS_UNIT);
    }
    recio::close(SETTINGS_UNIT);

    add_window_margins();
    // A factor of 0 is refused here, before the window confirmation: nothing more is asked
    // of a run that cannot go on to the levels.
    check_tonnage_factors();
    if (s.SCREEN_PLOT) confirm_plot_window();

    polygons::LEVEL_RESERVES(COMPOSITE_SCRATCH_UNIT, POLYGON_OUT_UNIT, REPORT_UNIT, NREC, ZMAX, ZMIN, GRADE_BUFFER);

    recio::close(COMPOSITE_SCRATCH_UNIT);
    if (POLYGON_OUT_UNIT > 0) recio::close(POLYGON_OUT_UNIT);
    recio::close(REPORT_UNIT);
    recio::stop(BLANK_STOP_TEXT);
}

}  // namespace control
