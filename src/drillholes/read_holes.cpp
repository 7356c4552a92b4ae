// READ_HOLES: reads the drill-hole file hole by hole (header, survey and assay cards, the
// end-of-hole line), checks every card, and has each hole composited and written.
#include "drillholes/read_holes.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "drillholes/drillholes.h"
#include "recio/errors.h"
#include "recio/recio.h"

namespace drillholes {

// The shared limits, types and tables that this file uses.
using shared::MISSING_VALUE, shared::MAX_LABELS, shared::MAX_SURVEYS, shared::MAX_ASSAYS, shared::MAX_AZIMUTH,
      shared::GradeBuffer, shared::labels_in_use, shared::RUN_SETTINGS, shared::NUM_DRILL_HOLES,
      shared::NUM_ASSAY_INTERVALS, shared::NUM_COMPOSITE_INTERVALS;

recio::Text<12> DH_NAME{};
float NORTHING = 0.0f, EASTING = 0.0f, ELEV = 0.0f;
float AZIMUTH = 0.0f, DIP = 0.0f;
std::int32_t NSURVEYS = 0;
SurveyTable SRV_DEPTH{}, SRV_AZIMUTH{}, SRV_DIP{};
std::int32_t NASSAYS = 0;
std::array<float, MAX_ASSAYS + 1> ASSAY_TO{};
std::array<float, ASSAY_TABLE_SIZE + 1> ASSAY_ROCK{};
std::array<std::array<float, MAX_LABELS + 1>, ASSAY_TABLE_SIZE + 1> ASSAY_GRADE{};

namespace {

// The dip range of a card (the azimuth range is 0 to MAX_AZIMUTH).
constexpr float MIN_DIP = -90.0f;
constexpr float MAX_DIP = 90.0f;

// Headers read in the whole run: without any, the file held no data.
std::int32_t HEADER_COUNT = 0;
// The deepest station depth of the hole so far, and the bottom of its last stored interval.
float PREV_DEPTH = 0.0f;
float PREV_TO = 0.0f;
// The fields of the last survey and assay card read: a free-form card that ends early
// leaves the fields it does not give as the card before left them.
float card_depth = 0.0f, card_azimuth = 0.0f, card_dip = 0.0f;
float FROM = 0.0f, TO = 0.0f, ROCK = 0.0f;

// A card kind is free-form when its setting holds "FREE" or "free" anywhere; otherwise the
// whole 48-character setting is the card's FORMAT text.
bool is_free_form(const recio::Text<48>& card) {
    return recio::contains(recio::view(card), "FREE") || recio::contains(recio::view(card), "free");
}

// A card kind under a FORMAT text that does not compile could read none of its cards: the
// run ends before the first read, naming the setting and what is wrong with its text.
void check_card_format(std::int32_t unit, std::string_view setting, const recio::Text<48>& card) {
    if (!is_free_form(card)) recio::check_user_format(unit, setting, recio::view(card));
}

// A read of card fields, free-form or under the card's FORMAT; 0 when it succeeded.
int read_card(std::int32_t unit, const recio::Text<48>& card, recio::InList items) {
    if (is_free_form(card)) return recio::read_free_status(unit, items);
    return recio::read_user_status(unit, recio::view(card), items);
}

// The header card; in free form the name stands alone on its line and the six collar
// values follow from the next line.
int read_header(std::int32_t unit) {
    static const recio::Format NAME_LINE{"(A12)"};
    const recio::In collar[] = {NORTHING, EASTING, ELEV, AZIMUTH, DIP, NSURVEYS};
    if (is_free_form(RUN_SETTINGS.HEADER_CARD)) {
        const int status = recio::read_status(unit, NAME_LINE, {DH_NAME});
        if (status != 0) return status;
        return recio::read_free_status(unit, collar);
    }
    const recio::In card[] = {DH_NAME, NORTHING, EASTING, ELEV, AZIMUTH, DIP, NSURVEYS};
    return recio::read_user_status(unit, recio::view(RUN_SETTINGS.HEADER_CARD), card);
}

// Stops the run with `message` showing `value` when the value lies outside low to high.
void refuse_outside(float value, float low, float high, const recio::Format& message) {
    if (value < low || value > high) {
        recio::write(recio::CONSOLE, message, {value});
        recio::stop(" ");
    }
}

// The collar checks, in order; the first that refuses a value stops the run.
void check_collar() {
    static const recio::Format COLLAR_BEARING{"(' \"DRILL HOLE COLLAR BEARING\" IS ILLEGAL ',F10.2)"};
    static const recio::Format COLLAR_PLUNGE{"(' \"DRILL HOLE COLLAR PLUNGE\" IS ILLEGAL  ',F10.2)"};
    static const recio::Format HORIZONTAL_DIP{
        "(' *** \"DRILL HOLE HAS HORIZONAL DIP\" ***',/,'      CHANGE DIP TO 0.001 AND RETRY:',A12)"};
    refuse_outside(AZIMUTH, 0.0f, MAX_AZIMUTH, COLLAR_BEARING);
    refuse_outside(DIP, MIN_DIP, MAX_DIP, COLLAR_PLUNGE);
    if (DIP == 0.0f) {
        recio::write(recio::CONSOLE, HORIZONTAL_DIP, {DH_NAME});
        recio::stop(" ");
    }
}

// Survey station I as read: a falling depth is reported and kept, a bearing or plunge out
// of range stops the run.
void check_station(std::int32_t I) {
    static const recio::Format DEPTH_FALLS{"(' \"DEPTH\" IS < PREVIOUS \"DEPTH\" ',F10.2)"};
    static const recio::Format SURVEY_BEARING{"(' \"DOWNHOLE SURVEY BEARING\" IS ILLEGAL ',F10.2)"};
    static const recio::Format SURVEY_PLUNGE{"(' \"DOWNHOLE SURVEY PLUNGE\" IS ILLEGAL  ',F10.2)"};
    const bool depth_falls = SRV_DEPTH[I] < PREV_DEPTH;
    if (depth_falls) recio::write(recio::CONSOLE, DEPTH_FALLS, {SRV_DEPTH[I]});
    refuse_outside(SRV_AZIMUTH[I], 0.0f, MAX_AZIMUTH, SURVEY_BEARING);
    refuse_outside(SRV_DIP[I], MIN_DIP, MAX_DIP, SURVEY_PLUNGE);
    if (!depth_falls) PREV_DEPTH = SRV_DEPTH[I];
}

// The next entry of the assay tables, ending at `to` with rock code `rock`; its grades are
// as the start of the hole left them (missing). The 1000th interval of a hole stops the run.
void add_interval(float to, float rock) {
    static const recio::Format ASSAYS_EXCEEDED{"(' MAXIMUM NUMBER OF ASSAYS EXCEEDED: ',I5)"};
    ++NASSAYS;
    if (NASSAYS > MAX_ASSAYS) {
        recio::write(recio::CONSOLE, ASSAYS_EXCEEDED, {NASSAYS});
        recio::stop(" ");
    }
    ASSAY_TO[NASSAYS] = to;
    ASSAY_ROCK[NASSAYS] = rock;
}

// The assay cards of the hole, until a read fails. A gap before a card is filled by a gap
// interval with the card's rock and missing grades; overlapping and reversed cards are
// reported and skipped.
void read_assays(std::int32_t unit, GradeBuffer& GRADE_BUFFER) {
    static const recio::Format GAP{"(' \"FROM\" IS > PREVIOUS \"TO\" ',F10.2)"};
    static const recio::Format OVERLAP{"(' \"FROM\" IS < PREVIOUS \"TO\" ',F10.2,' RECORD SKIPPED')"};
    static const recio::Format REVERSED{"(' \"TO\" IS <= \"FROM\"  ',2F10.2,' RECORD SKIPPED')"};
    const std::int32_t labels = labels_in_use();
    for (std::int32_t N = 1; N <= ASSAY_TABLE_SIZE; ++N) {
        ASSAY_ROCK[N] = MISSING_VALUE;
        for (std::int32_t J = 1; J <= labels; ++J) ASSAY_GRADE[N][J] = MISSING_VALUE;
    }
    PREV_TO = 0.0f;
    NASSAYS = 0;

    const recio::In card[] = {FROM, TO, ROCK, GRADE_BUFFER[1], GRADE_BUFFER[2], GRADE_BUFFER[3],
                              GRADE_BUFFER[4], GRADE_BUFFER[5]};
    const recio::InList items(card, static_cast<std::size_t>(3 + labels));
    while (read_card(unit, RUN_SETTINGS.ASSAY_CARD, items) == 0) {
        if (FROM > PREV_TO) {
            recio::write(recio::CONSOLE, GAP, {FROM});
            PREV_TO = FROM;
            add_interval(FROM, ROCK);
        }
        if (FROM < PREV_TO) {
            recio::write(recio::CONSOLE, OVERLAP, {FROM});
            continue;
        }
        if (TO <= FROM) {
            recio::write(recio::CONSOLE, REVERSED, {FROM, TO});
            continue;
        }
        PREV_TO = TO;
        add_interval(TO, ROCK);
        for (std::int32_t J = 1; J <= labels; ++J) ASSAY_GRADE[NASSAYS][J] = GRADE_BUFFER[J];
    }
}

// The end-of-hole line: the rest of the line where the assay read stopped. At the end of the
// file the hole has none: a run-time error that says so, and the hole is lost.
void skip_end_of_hole_line(std::int32_t unit) {
    static const recio::Format NO_END_OF_HOLE{
        "('end of file encountered: the last hole, \"',A12,'\", has no end-of-hole line')"};
    if (recio::read_free_status(unit, {}) != recio::END_OF_FILE) return;
    recio::Text<96> message{};
    recio::write_internal(message, NO_END_OF_HOLE, {DH_NAME});
    const std::string_view text = recio::view(message);
    recio::runtime_error(recio::END_OF_FILE_ERROR, recio::Operation::Read, unit,
                         text.substr(0, text.find_last_not_of(' ') + 1));
}

// Reads the hole's header and survey cards and checks them; false when a read failed,
// which ends the input (the hole is dropped).
bool read_header_and_stations(std::int32_t unit) {
    static const recio::Format SURVEYS_EXCEEDED{"(' MAXIMUM NUMBER OF SURVEYS EXCEEDED: ',I5)"};
    if (read_header(unit) != 0) return false;
    ++HEADER_COUNT;
    check_collar();
    SRV_DEPTH[0] = 0.0f;
    SRV_AZIMUTH[0] = AZIMUTH;
    SRV_DIP[0] = DIP;
    PREV_DEPTH = 0.0f;
    // The station tables hold 199 stations after the collar: refuse more before any is read.
    if (NSURVEYS > MAX_SURVEYS) {
        recio::write(recio::CONSOLE, SURVEYS_EXCEEDED, {NSURVEYS});
        recio::stop(" ");
    }
    const recio::In station[] = {card_depth, card_azimuth, card_dip};
    for (std::int32_t I = 1; I <= NSURVEYS; ++I) {
        if (read_card(unit, RUN_SETTINGS.SURVEY_CARD, station) != 0) return false;
        SRV_DEPTH[I] = card_depth;
        SRV_AZIMUTH[I] = card_azimuth;
        SRV_DIP[I] = card_dip;
        check_station(I);
    }
    return true;
}

}  // namespace

void READ_HOLES(std::int32_t& INPUT_UNIT, std::int32_t& COMPOSITE_OUT_UNIT,
                std::int32_t& COMPOSITE_SCRATCH_UNIT, std::int32_t& NREC, float& ZMAX, float& ZMIN,
                GradeBuffer& GRADE_BUFFER) {
    static const recio::Format HOLE_LINE{
        "(1X,'DRILL HOLE: ','\"',A12,'\"',' HAS',I5,' ASSAYS AND ',I5,' BENCH COMPOSITES')"};
    static const recio::Format NO_DATA{
        "(' ***   WARNING - NO DATA WAS FOUND   ***',/,' ***      CHECK YOUR INPUT FILE      ***')"};
    static const recio::Format INPUT_ENDED{
        "(' ***   WARNING - INPUT ENDED AT LINE',I7,'   ***',/,"
        "' ***   THE REST OF THE FILE WAS NOT READ      ***')"};
    check_card_format(INPUT_UNIT, "HEADER_CARD", RUN_SETTINGS.HEADER_CARD);
    check_card_format(INPUT_UNIT, "SURVEY_CARD", RUN_SETTINGS.SURVEY_CARD);
    check_card_format(INPUT_UNIT, "ASSAY_CARD", RUN_SETTINGS.ASSAY_CARD);
    NREC = 1;
    // The first line of the hole being read: where the input ends when its header or a
    // survey card does not read.
    std::int64_t hole_line = recio::next_line_number(INPUT_UNIT);
    while (read_header_and_stations(INPUT_UNIT)) {
        read_assays(INPUT_UNIT, GRADE_BUFFER);
        skip_end_of_hole_line(INPUT_UNIT);

        BENCH_CROSSINGS(DIP);
        COMPOSITE_GRADES();
        ++NUM_DRILL_HOLES;
        NUM_ASSAY_INTERVALS += NASSAYS;
        NUM_COMPOSITE_INTERVALS += NCOMPS;
        recio::write(recio::CONSOLE, HOLE_LINE, {DH_NAME, NASSAYS, NCOMPS});
        write_hole_composites(COMPOSITE_OUT_UNIT, COMPOSITE_SCRATCH_UNIT, NREC, ZMAX, ZMIN);
        hole_line = recio::next_line_number(INPUT_UNIT);
    }

    // Blank lines may end the file; anything else from the hole that did not read on is lost.
    if (recio::holds_text_from_line(INPUT_UNIT, hole_line)) {
        const std::int32_t line_number = static_cast<std::int32_t>(std::min<std::int64_t>(hole_line, INT32_MAX));
        recio::write(recio::CONSOLE, INPUT_ENDED, {line_number});
    }
    recio::close(INPUT_UNIT);
    if (COMPOSITE_OUT_UNIT > 0) recio::close(COMPOSITE_OUT_UNIT);
    if (HEADER_COUNT == 0) {
        recio::write(recio::CONSOLE, NO_DATA);
        recio::close(COMPOSITE_SCRATCH_UNIT);
        recio::stop(" ");
    }
    NREC = NREC - 1;
}

void reset_drillhole_tables() {
    HEADER_COUNT = 0;
    PREV_DEPTH = PREV_TO = 0.0f;
    card_depth = card_azimuth = card_dip = 0.0f;
    FROM = TO = ROCK = 0.0f;
    DH_NAME = recio::Text<12>{};
    NORTHING = EASTING = ELEV = AZIMUTH = DIP = 0.0f;
    NSURVEYS = NASSAYS = NCOMPS = 0;
    SRV_DEPTH.fill(0.0f);
    SRV_AZIMUTH.fill(0.0f);
    SRV_DIP.fill(0.0f);
    ASSAY_TO.fill(0.0f);
    ASSAY_ROCK.fill(0.0f);
    for (auto& row : ASSAY_GRADE) row.fill(0.0f);
    BENCH_DEPTH.fill(0.0f);
    COMP_EAST.fill(0.0f);
    COMP_NORTH.fill(0.0f);
    COMP_MID_BEN.fill(0.0f);
    COMP_DELTA.fill(0.0f);
    COMP_ROCK.fill(0.0f);
    for (auto& row : COMP_GRADE) row.fill(0.0f);
    for (auto& row : COMP_LEN) row.fill(0.0f);
}

}  // namespace drillholes
