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
using shared::MISSING_VALUE, shared::MAX_SURVEYS, shared::MAX_ASSAYS, shared::MAX_AZIMUTH,
      shared::BLANK_STOP_TEXT, shared::FREE_FORM_UPPER, shared::FREE_FORM_LOWER, shared::GradeBuffer,
      shared::labels_in_use, shared::RUN_SETTINGS, shared::NUM_DRILL_HOLES, shared::NUM_ASSAY_INTERVALS,
      shared::NUM_COMPOSITE_INTERVALS;

HoleTables HOLE{};

namespace {

// The dip range of a card (the azimuth range is 0 to MAX_AZIMUTH).
constexpr float MIN_DIP = -90.0f;
constexpr float MAX_DIP = 90.0f;

// The reader's own values, kept from one hole to the next for the length of the READ_HOLES
// call (one per run).
struct Reader {
    std::int32_t HEADER_COUNT;  // headers read: without any, the file held no data
    float PREV_DEPTH;           // the deepest station depth of the hole so far
    float PREV_TO;              // the bottom of the hole's last stored interval
    // The fields of the last survey and assay card read: a free-form card that ends early
    // leaves the fields it does not give as the card before left them.
    float card_depth, card_azimuth, card_dip;
    float FROM, TO, ROCK;
};

// A card kind is free-form when its setting holds "FREE" or "free" anywhere; otherwise the
// whole 48-character setting is the card's FORMAT text.
bool is_free_form(const recio::Text<48>& card) {
    const std::string_view setting = recio::view(card);
    return recio::contains(setting, FREE_FORM_UPPER) || recio::contains(setting, FREE_FORM_LOWER);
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
    auto& h = HOLE;
    const recio::In collar[] = {h.NORTHING, h.EASTING, h.ELEV, h.AZIMUTH, h.DIP, h.NSURVEYS};
    if (is_free_form(RUN_SETTINGS.HEADER_CARD)) {
        const int status = recio::read_status(unit, NAME_LINE, {h.DH_NAME});
        if (status != 0) return status;
        return recio::read_free_status(unit, collar);
    }
    const recio::In card[] = {h.DH_NAME, h.NORTHING, h.EASTING, h.ELEV, h.AZIMUTH, h.DIP, h.NSURVEYS};
    return recio::read_user_status(unit, recio::view(RUN_SETTINGS.HEADER_CARD), card);
}

// Stops the run with `message` showing `value` when the value lies outside low to high.
void refuse_outside(float value, float low, float high, const recio::Format& message) {
    if (value < low || value > high) {
        recio::write(recio::CONSOLE, message, {value});
        recio::stop(BLANK_STOP_TEXT);
    }
}

// The collar checks, in order; the first that refuses a value stops the run.
void check_collar() {
    static const recio::Format COLLAR_BEARING{"(' \"DRILL HOLE COLLAR BEARING\" IS ILLEGAL ',F10.2)"};
    static const recio::Format COLLAR_PLUNGE{"(' \"DRILL HOLE COLLAR PLUNGE\" IS ILLEGAL  ',F10.2)"};
    static const recio::Format HORIZONTAL_DIP{
        "(' *** \"DRILL HOLE HAS HORIZONAL DIP\" ***',/,'      CHANGE DIP TO 0.001 AND RETRY:',A12)"};
    const auto& h = HOLE;
    refuse_outside(h.AZIMUTH, 0.0f, MAX_AZIMUTH, COLLAR_BEARING);
    refuse_outside(h.DIP, MIN_DIP, MAX_DIP, COLLAR_PLUNGE);
    if (h.DIP == 0.0f) {
        recio::write(recio::CONSOLE, HORIZONTAL_DIP, {h.DH_NAME});
        recio::stop(BLANK_STOP_TEXT);
    }
}

// Survey station I as read: a falling depth is reported and kept, a bearing or plunge out
// of range stops the run.
void check_station(std::int32_t I, Reader& reader) {
    static const recio::Format DEPTH_FALLS{"(' \"DEPTH\" IS < PREVIOUS \"DEPTH\" ',F10.2)"};
    static const recio::Format SURVEY_BEARING{"(' \"DOWNHOLE SURVEY BEARING\" IS ILLEGAL ',F10.2)"};
    static const recio::Format SURVEY_PLUNGE{"(' \"DOWNHOLE SURVEY PLUNGE\" IS ILLEGAL  ',F10.2)"};
    const auto& h = HOLE;
    const bool depth_falls = h.SRV_DEPTH[I] < reader.PREV_DEPTH;
    if (depth_falls) recio::write(recio::CONSOLE, DEPTH_FALLS, {h.SRV_DEPTH[I]});
    refuse_outside(h.SRV_AZIMUTH[I], 0.0f, MAX_AZIMUTH, SURVEY_BEARING);
    refuse_outside(h.SRV_DIP[I], MIN_DIP, MAX_DIP, SURVEY_PLUNGE);
    if (!depth_falls) reader.PREV_DEPTH = h.SRV_DEPTH[I];
}

// The next entry of the assay tables, ending at `to` with rock code `rock`; its grades are
// as the start of the hole left them (missing). The 1000th interval of a hole stops the run.
void add_interval(float to, float rock) {
    static const recio::Format ASSAYS_EXCEEDED{"(' MAXIMUM NUMBER OF ASSAYS EXCEEDED: ',I5)"};
    auto& h = HOLE;
    ++h.NASSAYS;
    if (h.NASSAYS > MAX_ASSAYS) stop_at_limit(ASSAYS_EXCEEDED, h.NASSAYS);
    h.ASSAY_TO[h.NASSAYS] = to;
    h.ASSAY_ROCK[h.NASSAYS] = rock;
}

// The assay cards of the hole, until a read fails. A gap before a card is filled by a gap
// interval with the card's rock and missing grades; overlapping and reversed cards are
// reported and skipped.
void read_assays(std::int32_t unit, GradeBuffer& GRADE_BUFFER, Reader& reader) {
    static const recio::Format GAP{"(' \"FROM\" IS > PREVIOUS \"TO\" ',F10.2)"};
    static const recio::Format OVERLAP{"(' \"FROM\" IS < PREVIOUS \"TO\" ',F10.2,' RECORD SKIPPED')"};
    static const recio::Format REVERSED{"(' \"TO\" IS <= \"FROM\"  ',2F10.2,' RECORD SKIPPED')"};
    auto& h = HOLE;
    const std::int32_t labels = labels_in_use();
    for (std::int32_t N = 1; N <= ASSAY_TABLE_SIZE; ++N) {
        h.ASSAY_ROCK[N] = MISSING_VALUE;
        for (std::int32_t J = 1; J <= labels; ++J) h.ASSAY_GRADE[N][J] = MISSING_VALUE;
    }
    reader.PREV_TO = 0.0f;
    h.NASSAYS = 0;

    float& FROM = reader.FROM;
    float& TO = reader.TO;
    float& ROCK = reader.ROCK;
    const recio::In card[] = {FROM, TO, ROCK, GRADE_BUFFER[1], GRADE_BUFFER[2], GRADE_BUFFER[3],
                              GRADE_BUFFER[4], GRADE_BUFFER[5]};
    const recio::InList items(card, static_cast<std::size_t>(3 + labels));
    while (read_card(unit, RUN_SETTINGS.ASSAY_CARD, items) == 0) {
        if (FROM > reader.PREV_TO) {
            recio::write(recio::CONSOLE, GAP, {FROM});
            reader.PREV_TO = FROM;
            add_interval(FROM, ROCK);
        }
        if (FROM < reader.PREV_TO) {
            recio::write(recio::CONSOLE, OVERLAP, {FROM});
            continue;
        }
        if (TO <= FROM) {
            recio::write(recio::CONSOLE, REVERSED, {FROM, TO});
            continue;
        }
        reader.PREV_TO = TO;
        add_interval(TO, ROCK);
        for (std::int32_t J = 1; J <= labels; ++J) h.ASSAY_GRADE[h.NASSAYS][J] = GRADE_BUFFER[J];
    }
}

// The end-of-hole line: the rest of the line where the assay read stopped. At the end of the
// file the hole has none: a run-time error that says so, and the hole is lost.
void skip_end_of_hole_line(std::int32_t unit) {
    static const recio::Format NO_END_OF_HOLE{
        "('end of file encountered: the last hole, \"',A12,'\", has no end-of-hole line')"};
    if (recio::read_free_status(unit, {}) != recio::END_OF_FILE) return;
    recio::Text<96> message{};
    recio::write_internal(message, NO_END_OF_HOLE, {HOLE.DH_NAME});
    const std::string_view text = recio::view(message);
    recio::runtime_error(recio::END_OF_FILE_ERROR, recio::Operation::Read, unit,
                         text.substr(0, text.find_last_not_of(' ') + 1));
}

// Reads the hole's header and survey cards and checks them; false when a read failed,
// which ends the input (the hole is dropped).
bool read_header_and_stations(std::int32_t unit, Reader& reader) {
    static const recio::Format SURVEYS_EXCEEDED{"(' MAXIMUM NUMBER OF SURVEYS EXCEEDED: ',I5)"};
    auto& h = HOLE;
    if (read_header(unit) != 0) return false;
    ++reader.HEADER_COUNT;
    check_collar();
    h.SRV_DEPTH[0] = 0.0f;
    h.SRV_AZIMUTH[0] = h.AZIMUTH;
    h.SRV_DIP[0] = h.DIP;
    reader.PREV_DEPTH = 0.0f;
    // The station tables hold 199 stations after the collar: refuse more before any is read.
    if (h.NSURVEYS > MAX_SURVEYS) stop_at_limit(SURVEYS_EXCEEDED, h.NSURVEYS);
    const recio::In station[] = {reader.card_depth, reader.card_azimuth, reader.card_dip};
    for (std::int32_t I = 1; I <= h.NSURVEYS; ++I) {
        if (read_card(unit, RUN_SETTINGS.SURVEY_CARD, station) != 0) return false;
        h.SRV_DEPTH[I] = reader.card_depth;
        h.SRV_AZIMUTH[I] = reader.card_azimuth;
        h.SRV_DIP[I] = reader.card_dip;
        check_station(I, reader);
    }
    return true;
}

}  // namespace

void stop_at_limit(const recio::Format& message, std::int32_t count) {
    recio::write(recio::CONSOLE, message, {count});
    recio::stop(BLANK_STOP_TEXT);
}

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
    const auto& h = HOLE;
    check_card_format(INPUT_UNIT, "HEADER_CARD", RUN_SETTINGS.HEADER_CARD);
    check_card_format(INPUT_UNIT, "SURVEY_CARD", RUN_SETTINGS.SURVEY_CARD);
    check_card_format(INPUT_UNIT, "ASSAY_CARD", RUN_SETTINGS.ASSAY_CARD);
    Reader reader{};
    NREC = 1;
    // The first line of the hole being read: where the input ends when its header or a
    // survey card does not read.
    std::int64_t hole_line = recio::next_line_number(INPUT_UNIT);
    while (read_header_and_stations(INPUT_UNIT, reader)) {
        read_assays(INPUT_UNIT, GRADE_BUFFER, reader);
        skip_end_of_hole_line(INPUT_UNIT);

        BENCH_CROSSINGS(h.DIP);
        COMPOSITE_GRADES();
        ++NUM_DRILL_HOLES;
        NUM_ASSAY_INTERVALS += h.NASSAYS;
        NUM_COMPOSITE_INTERVALS += h.NCOMPS;
        recio::write(recio::CONSOLE, HOLE_LINE, {h.DH_NAME, h.NASSAYS, h.NCOMPS});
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
    if (reader.HEADER_COUNT == 0) {
        recio::write(recio::CONSOLE, NO_DATA);
        recio::close(COMPOSITE_SCRATCH_UNIT);
        recio::stop(BLANK_STOP_TEXT);
    }
    NREC = NREC - 1;
}

}  // namespace drillholes
