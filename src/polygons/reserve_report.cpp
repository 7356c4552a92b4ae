// The polygonal reserve report: the tonnage sums by level, rock code and grade label, and
// every line of the report file (head, headings, level rows, totals, grand total).
#include <array>
#include <cstddef>

#include "polygons/polygons.h"
#include "recio/recio.h"

namespace polygons {

// The shared limits, types and tables that this file uses.
using shared::MISSING_VALUE, shared::MAX_LABELS, shared::MAX_ROCKS, shared::GradeBuffer,
      shared::labels_in_use, shared::RUN_SETTINGS, shared::NUM_FOUND_ROCKS, shared::FOUND_ROCK,
      shared::FOUND_TONNAGE_FACT;

RockSums LEVEL_TONS{};
RockLabelSums LEVEL_ABOVE{};
RockLabelSums LEVEL_BELOW{};
RockLabelSums LEVEL_MISSING{};
RockLabelSums LEVEL_CONTAINED{};
RockSums TOTAL_TONS{};
RockLabelSums TOTAL_ABOVE{};
RockLabelSums TOTAL_BELOW{};
RockLabelSums TOTAL_MISSING{};
RockLabelSums TOTAL_CONTAINED{};

namespace {

// A divisor of exactly 0 (no tons above the cut-off) becomes 1, so the average is 0.
constexpr double ZERO_DIVISOR_STAND_IN = 1.0;

// The heading texts, blanks included (a 12-character text under A10 shows ten characters).
constexpr const char* ABOVE_TEXT = " ABOVE    ";
constexpr const char* MISSING_TEXT = " MISSING  ";
constexpr const char* BELOW_TEXT = " BELOW    ";
constexpr const char* CUTOFF_TEXT = " CUTOFF   ";
constexpr const char* GRADE_WIDE_TEXT = "  GRADE   ";
constexpr const char* GRADE_TEXT = " GRADE  ";
constexpr const char* TONS_TEXT = "  TONS    ";
constexpr const char* DASHES_TEXT = "------------";

// Items per label group of a data line: average, contained, above, missing, below.
constexpr std::size_t GROUP_ITEMS = 5;
// The most items of one report line: three before the label groups and five per label.
constexpr std::size_t MAX_LINE_ITEMS = 3 + GROUP_ITEMS * MAX_LABELS;
// The most items of the head's cut-off and tonnage-factor writes: two per label or rock.
constexpr std::size_t MAX_HEAD_ITEMS = 2 * (MAX_ROCKS > MAX_LABELS ? MAX_ROCKS : MAX_LABELS);

// Average grade of one label: contained amount over the divisor, rounded to double.
double average(double contained, double divisor) {
    return static_cast<long double>(contained) / divisor;
}

// The label groups of one data line, from a rock's (or the grand total's) sums.
void add_label_groups(recio::OutItems<MAX_LINE_ITEMS>& line, const LabelSums& divisor,
                      const LabelSums& contained, const LabelSums& above,
                      const LabelSums& missing, const LabelSums& below) {
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        line.add(average(contained[J], divisor[J]));
        line.add(contained[J]);
        line.add(above[J]);
        line.add(missing[J]);
        line.add(below[J]);
    }
}

// The dash texts under every label group, for both dash lines.
void write_dash_line(std::int32_t unit, const recio::Format& layout) {
    recio::OutItems<MAX_LINE_ITEMS> line;
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        for (std::size_t n = 0; n < GROUP_ITEMS; ++n) line.add(DASHES_TEXT);
    }
    recio::write(unit, layout, line.list());
}

// Zeroes one set of sums (the level's or the run's) for rocks 1..NUM_FOUND_ROCKS and labels
// 1..NUMBER_OF_LABELS; no other entry is ever used.
void clear_sums(RockSums& tons, RockLabelSums& above, RockLabelSums& contained, RockLabelSums& missing,
                RockLabelSums& below) {
    for (std::int32_t K = 1; K <= NUM_FOUND_ROCKS; ++K) {
        tons[K] = 0.0;
        for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
            above[K][J] = 0.0;
            contained[K][J] = 0.0;
            missing[K][J] = 0.0;
            below[K][J] = 0.0;
        }
    }
}

}  // namespace

// Writes the label cut-offs, the rock tonnage factors (every found code) and the four
// heading lines. The heading words stand one column right of the numbers and dashes.
void WRITE_REPORT_HEAD(const std::int32_t& REPORT_UNIT) {
    static const recio::Format CUTOFF_LINE{"(1X,'LABEL: ',A8,' Cutoff Grade:',F8.3)"};
    static const recio::Format TONNAGE_FACTOR_LINE{"(1X,'ROCK: ',F6.1,' Tonnage Factor:',F8.3)"};
    static const recio::Format HEADING_LINE_1{"(/,29X,5(21X,3(2X,A10)))"};
    static const recio::Format HEADING_LINE_2{
        "(1X,' LEVEL  ','  ROCK  ','   TOTAL    ',5(1X,A8,4(2X,A10)))"};
    static const recio::Format HEADING_LINE_3{
        "(1X,'  ELEV  ','  TYPE  ','    TONS    ',5(1X,A8,2X,A8,2X,3(2X,A10)))"};
    static const recio::Format HEADING_DASH_LINE{
        "(1X,' ------ ',' ------ ',' ----------',5(2X,A7,4(2X,A10)))"};

    recio::OutItems<MAX_HEAD_ITEMS> head;
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        head.add(RUN_SETTINGS.LABEL_NAME[J]);
        head.add(RUN_SETTINGS.LABEL_CUTOFF[J]);
    }
    recio::write(REPORT_UNIT, CUTOFF_LINE, head.list());

    head.count = 0;
    for (std::int32_t K = 1; K <= NUM_FOUND_ROCKS; ++K) {
        head.add(FOUND_ROCK[K]);
        head.add(FOUND_TONNAGE_FACT[K]);
    }
    recio::write(REPORT_UNIT, TONNAGE_FACTOR_LINE, head.list());

    recio::OutItems<MAX_LINE_ITEMS> line;
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        line.add(ABOVE_TEXT);
        line.add(MISSING_TEXT);
        line.add(BELOW_TEXT);
    }
    recio::write(REPORT_UNIT, HEADING_LINE_1, line.list());

    line.count = 0;
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        line.add(RUN_SETTINGS.LABEL_NAME[J]);
        line.add(RUN_SETTINGS.LABEL_NAME[J]);
        line.add(CUTOFF_TEXT);
        line.add(GRADE_WIDE_TEXT);
        line.add(CUTOFF_TEXT);
    }
    recio::write(REPORT_UNIT, HEADING_LINE_2, line.list());

    line.count = 0;
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        line.add(GRADE_TEXT);
        line.add(RUN_SETTINGS.LABEL_UNITS[J]);
        line.add(TONS_TEXT);
        line.add(TONS_TEXT);
        line.add(TONS_TEXT);
    }
    recio::write(REPORT_UNIT, HEADING_LINE_3, line.list());

    write_dash_line(REPORT_UNIT, HEADING_DASH_LINE);
}

// Zeroes the run totals of the found rocks and labels in use.
void CLEAR_TOTALS() { clear_sums(TOTAL_TONS, TOTAL_ABOVE, TOTAL_CONTAINED, TOTAL_MISSING, TOTAL_BELOW); }

// Zeroes the level sums of the found rocks and labels in use.
void CLEAR_LEVEL_SUMS() { clear_sums(LEVEL_TONS, LEVEL_ABOVE, LEVEL_CONTAINED, LEVEL_MISSING, LEVEL_BELOW); }

// A missing grade counts only as missing; a grade equal to the cut-off counts as above it
// and adds grade x tons to the contained amount. Each sum is rounded once when stored.
void ADD_COMPOSITE_TONS(const double& COMPOSITE_TONS, const std::int32_t& ROCK_INDEX,
                        const GradeBuffer& GRADE_BUFFER) {
    const std::int32_t K = ROCK_INDEX;
    const long double T = COMPOSITE_TONS;
    LEVEL_TONS[K] = LEVEL_TONS[K] + T;
    TOTAL_TONS[K] = TOTAL_TONS[K] + T;
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        const float G = GRADE_BUFFER[J];
        if (G == MISSING_VALUE) {
            LEVEL_MISSING[K][J] = LEVEL_MISSING[K][J] + T;
            TOTAL_MISSING[K][J] = TOTAL_MISSING[K][J] + T;
        } else if (RUN_SETTINGS.LABEL_CUTOFF[J] > G) {
            LEVEL_BELOW[K][J] = LEVEL_BELOW[K][J] + T;
            TOTAL_BELOW[K][J] = TOTAL_BELOW[K][J] + T;
        } else {
            LEVEL_ABOVE[K][J] = LEVEL_ABOVE[K][J] + T;
            TOTAL_ABOVE[K][J] = TOTAL_ABOVE[K][J] + T;
            LEVEL_CONTAINED[K][J] = LEVEL_CONTAINED[K][J] + G * T;
            TOTAL_CONTAINED[K][J] = TOTAL_CONTAINED[K][J] + G * T;
        }
    }
}

// One row per found rock with tons on the level, in table order; the first row carries the
// level's elevation, the later ones leave its columns blank.
void WRITE_LEVEL_ROWS(const std::int32_t& REPORT_UNIT, const double& LEVEL_ELEV) {
    static const recio::Format FIRST_LEVEL_LINE{"(1X,2F7.0,1X,F12.0,5(1X,F8.3,4F12.0))"};
    static const recio::Format LEVEL_LINE{"(1X,7X,F7.0,1X,F12.0,5(1X,F8.3,4F12.0))"};
    bool first_row = true;
    for (std::int32_t K = 1; K <= NUM_FOUND_ROCKS; ++K) {
        if (LEVEL_TONS[K] == 0.0) continue;
        LabelSums ROW_DIVISOR{};  // divisor of each label's average on the row
        for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
            ROW_DIVISOR[J] = LEVEL_ABOVE[K][J] == 0.0 ? ZERO_DIVISOR_STAND_IN : LEVEL_ABOVE[K][J];
        }
        recio::OutItems<MAX_LINE_ITEMS> line;
        if (first_row) line.add(LEVEL_ELEV);
        line.add(FOUND_ROCK[K]);
        line.add(LEVEL_TONS[K]);
        add_label_groups(line, ROW_DIVISOR, LEVEL_CONTAINED[K], LEVEL_ABOVE[K], LEVEL_MISSING[K], LEVEL_BELOW[K]);
        recio::write(REPORT_UNIT, first_row ? FIRST_LEVEL_LINE : LEVEL_LINE, line.list());
        first_row = false;
    }
}

// The total dash line, one total line per found rock with tons over the run, then the grand
// total over those rocks.
void WRITE_REPORT_TOTALS(const std::int32_t& REPORT_UNIT) {
    static const recio::Format TOTAL_DASH_LINE{
        "(1X,'        ',' ------ ',' ----------',5(2X,A7,4(2X,A10)))"};
    static const recio::Format TOTAL_LINE{"(1X,'TOTAL: ',F7.0,1X,F12.0,5(1X,F8.3,4F12.0))"};
    static const recio::Format TOTAL_ALL_LINE{"(1X,'TOTAL ALL: ',4X,F12.0,5(1X,F8.3,4F12.0))"};

    write_dash_line(REPORT_UNIT, TOTAL_DASH_LINE);
    // The grand total: the run totals summed over the rocks that get a total line, and the
    // tons above the cut-off over those rocks as the divisor of its averages.
    double ALL_TONS = 0.0;
    LabelSums ALL_ABOVE{}, ALL_BELOW{}, ALL_MISSING{}, ALL_CONTAINED{}, ALL_DIVISOR{};
    for (std::int32_t K = 1; K <= NUM_FOUND_ROCKS; ++K) {
        if (TOTAL_TONS[K] == 0.0) continue;
        ALL_TONS = static_cast<long double>(ALL_TONS) + TOTAL_TONS[K];
        LabelSums ROW_DIVISOR{};  // divisor of each label's average on the rock's line
        for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
            ROW_DIVISOR[J] = TOTAL_ABOVE[K][J];
            ALL_DIVISOR[J] = static_cast<long double>(ALL_DIVISOR[J]) + TOTAL_ABOVE[K][J];
            if (ROW_DIVISOR[J] == 0.0) ROW_DIVISOR[J] = ZERO_DIVISOR_STAND_IN;
            ALL_CONTAINED[J] = static_cast<long double>(ALL_CONTAINED[J]) + TOTAL_CONTAINED[K][J];
            ALL_ABOVE[J] = static_cast<long double>(ALL_ABOVE[J]) + TOTAL_ABOVE[K][J];
            ALL_MISSING[J] = static_cast<long double>(ALL_MISSING[J]) + TOTAL_MISSING[K][J];
            ALL_BELOW[J] = static_cast<long double>(ALL_BELOW[J]) + TOTAL_BELOW[K][J];
        }
        recio::OutItems<MAX_LINE_ITEMS> line;
        line.add(FOUND_ROCK[K]);
        line.add(TOTAL_TONS[K]);
        add_label_groups(line, ROW_DIVISOR, TOTAL_CONTAINED[K], TOTAL_ABOVE[K], TOTAL_MISSING[K], TOTAL_BELOW[K]);
        recio::write(REPORT_UNIT, TOTAL_LINE, line.list());
    }
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        if (ALL_DIVISOR[J] == 0.0) ALL_DIVISOR[J] = ZERO_DIVISOR_STAND_IN;
    }
    recio::OutItems<MAX_LINE_ITEMS> line;
    line.add(ALL_TONS);
    add_label_groups(line, ALL_DIVISOR, ALL_CONTAINED, ALL_ABOVE, ALL_MISSING, ALL_BELOW);
    recio::write(REPORT_UNIT, TOTAL_ALL_LINE, line.list());
}

}  // namespace polygons
