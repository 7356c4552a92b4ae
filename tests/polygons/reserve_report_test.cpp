// The reserve report's sums and lines: above, below and missing tons by label, the level
// rows and the totals.
#include <gtest/gtest.h>

#include "report_fixture.h"

namespace {

using namespace shared;
using namespace polygons;

using report_fixture::REPORT_UNIT;

class ReserveReport : public report_fixture::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        RUN_SETTINGS.NUMBER_OF_LABELS = 3;
        RUN_SETTINGS.LABEL_CUTOFF[1] = 0.5f;
        RUN_SETTINGS.LABEL_CUTOFF[2] = -1000.0f;  // below the missing value
        RUN_SETTINGS.LABEL_CUTOFF[3] = -2.0f;
        NUM_FOUND_ROCKS = 3;
        FOUND_ROCK = {0.0f, 1.0f, 2.0f, 3.0f};
        FOUND_TONNAGE_FACT = {0.0f, 12.5f, 12.5f, 12.5f};
    }
    static void add(double tons, std::int32_t rock, float g1, float g2, float g3) {
        GradeBuffer grades{0.0f, g1, g2, g3, 0.0f, 0.0f};
        ADD_COMPOSITE_TONS(tons, rock, grades);
    }
};

TEST_F(ReserveReport, SortsTonsByCutoffAndWritesRowsAndTotals) {
    CLEAR_TOTALS();
    // Level 22.5: rock 1 has no tons, so the elevation stands on rock 2's row. A grade equal
    // to the cut-off is above it; a missing grade is only missing, even with the cut-off
    // below the missing value; negative grades compare like any other.
    CLEAR_LEVEL_SUMS();
    add(100.0, 2, 0.5f, MISSING_VALUE, -1.0f);
    add(50.0, 2, 0.2f, 3.0f, -3.0f);
    WRITE_LEVEL_ROWS(REPORT_UNIT, 22.5);
    // Level 2: tons that round to 0 still make a row.
    CLEAR_LEVEL_SUMS();
    add(0.3, 1, 1.0f, 1.0f, 1.0f);
    WRITE_LEVEL_ROWS(REPORT_UNIT, 2.0);
    // Rock 3 never has tons: no row and no total line.
    WRITE_REPORT_TOTALS(REPORT_UNIT);

    const std::string dash = "  -------  ----------  ----------  ----------  ----------";
    const std::vector<std::string> want = {
        "     23.     2.         150."
        "     .500         50.        100.          0.         50."
        "    3.000        150.         50.        100.          0."
        "   -1.000       -100.        100.          0.         50.",
        "      2.     1.           0."
        "    1.000          0.          0.          0.          0."
        "    1.000          0.          0.          0.          0."
        "    1.000          0.          0.          0.          0.",
        "          ------  ----------" + dash + dash + dash,
        " TOTAL:      1.           0."
        "    1.000          0.          0.          0.          0."
        "    1.000          0.          0.          0.          0."
        "    1.000          0.          0.          0.          0.",
        " TOTAL:      2.         150."
        "     .500         50.        100.          0.         50."
        "    3.000        150.         50.        100.          0."
        "   -1.000       -100.        100.          0.         50.",
        // 50.3 / 100.3, 150.3 / 50.3 and -99.7 / 100.3.
        " TOTAL ALL:             150."
        "     .501         50.        100.          0.         50."
        "    2.988        150.         50.        100.          0."
        "    -.994       -100.        100.          0.         50.",
    };
    EXPECT_EQ(report_lines(), want);
}

TEST_F(ReserveReport, HeadWithoutFoundRocksKeepsTheRockText) {
    RUN_SETTINGS.NUMBER_OF_LABELS = 1;
    NUM_FOUND_ROCKS = 0;
    WRITE_REPORT_HEAD(REPORT_UNIT);
    const std::vector<std::string> lines = report_lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], " LABEL: LABEL1   Cutoff Grade:    .500");
    EXPECT_EQ(lines[1], " ROCK: ");
    EXPECT_EQ(lines[2], "");
}

}  // namespace
