// The drill-hole reader on whole files: free-form and user card formats, every message, the
// gap interval, failing cards, the end-of-hole line, the limits, and the composites written
// (the composite file's lines and the scratch records).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drillholes/drillholes.h"
#include "drillholes/read_holes.h"
#include "hole_fixture.h"
#include "recio/recio.h"
#include "shared/composite_record.h"

namespace {

using namespace shared;
using namespace drillholes;

constexpr std::int32_t INPUT = 11, SCRATCH = 12, COMPOSITES = 13;
constexpr float ZMAX_START = -9.9999E12f, ZMIN_START = 9.9999E12f;

// The help text's example hole, as it stands there.
const std::string HELP_HOLE =
    "ZXDH-87-123B\n"
    "  32566.88  456000.0  3404.00   348.0  60.0  0\n"
    "  0.00   5.00  23.0  .004\n"
    "  5.00  10.00  23.0  .130\n"
    " 10.00  15.00  23.0  .045\n"
    " 15.00  20.00  23.0  .120\n"
    " 20.00  24.00  23.0  .004\n"
    "  * * *   END OF HOLE   * * *\n";

// Its three composite lines (71 + 9 columns for one label).
const std::string HELP_LINES =
    "    1 ZXDH-87-123B   455999.80    32568.01     3405.00   4.000   23.000     .004\r\n"
    "    2 ZXDH-87-123B   455998.90    32571.96     3395.00  10.000   23.000     .088\r\n"
    "    3 ZXDH-87-123B   455997.90    32576.70     3385.00   6.785   23.000     .061\r\n";

const std::string HELP_HOLE_LINE = "DRILL HOLE: \"ZXDH-87-123B\" HAS    5 ASSAYS AND     3 BENCH COMPOSITES";

// What one run of the reader left behind.
struct ReaderRun {
    int status = -1;
    std::string end_text;        // the text of the run's end (stop text or diagnostic)
    std::string console;         // the console text, each record without its carriage control
    std::string composite_file;  // empty when the run had none
    std::int32_t nrec = -1;      // -1 when READ_HOLES did not return
    float zmax = 0.0f, zmin = 0.0f;
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    std::vector<CompositeBytes> records;
};

// The run's inputs, for the body that run_program calls.
std::string input_path, composite_path;
bool with_composite_file = true;
ReaderRun* current = nullptr;

void read_all_holes() {
    std::int32_t input = INPUT, scratch = SCRATCH;
    std::int32_t composites = with_composite_file ? COMPOSITES : -COMPOSITES;
    recio::open(input, input_path, recio::Status::Old);
    recio::open(scratch, "", recio::Status::Scratch, recio::Access::Direct, COMPOSITE_RECORD_LENGTH);
    if (with_composite_file) recio::open(composites, composite_path, recio::Status::Unknown);
    std::int32_t nrec = 0;
    float zmax = ZMAX_START, zmin = ZMIN_START;
    XMAX = YMAX = static_cast<double>(ZMAX_START);
    XMIN = YMIN = static_cast<double>(ZMIN_START);
    GradeBuffer grades{};
    READ_HOLES(input, composites, scratch, nrec, zmax, zmin, grades);
    current->nrec = nrec;
    current->zmax = zmax;
    current->zmin = zmin;
    current->xmin = XMIN, current->xmax = XMAX, current->ymin = YMIN, current->ymax = YMAX;
    for (std::int32_t k = 1; k <= nrec; ++k) {
        CompositeBytes bytes{};
        recio::read_record(scratch, k, bytes);
        current->records.push_back(bytes);
    }
}

void reader_body() {
    try {
        read_all_holes();
    } catch (const recio::RunEnd& end) {
        current->end_text = end.text;
        throw;
    }
}

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ReadHoles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("read_holes_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        recio::reset_for_tests();
        reset_shared_tables();
        HOLE = HoleTables{};
        recio::assign(RUN_SETTINGS.HEADER_CARD, "FREE");
        recio::assign(RUN_SETTINGS.SURVEY_CARD, "FREE");
        recio::assign(RUN_SETTINGS.ASSAY_CARD, "FREE");
        hole_fixture::set_grid(10.0f, 3400.0f, 1);
        with_composite_file = true;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    ReaderRun run(const std::string& drill_holes) {
        input_path = (dir_ / "HOLES.PRN").string();
        composite_path = (dir_ / "HOLES.CMP").string();
        std::ofstream(input_path, std::ios::binary) << drill_holes;
        std::filesystem::remove(composite_path);
        // Every run starts like a fresh program, with the settings of the test.
        HOLE = HoleTables{};
        NUM_DRILL_HOLES = NUM_ASSAY_INTERVALS = NUM_COMPOSITE_INTERVALS = 0;
        NUM_FOUND_ROCKS = 0;
        ReaderRun result;
        current = &result;
        recio::reset_for_tests();
        result.status = recio::run_program(reader_body, 0, nullptr);
        result.console = recio::take_console_output();
        if (std::filesystem::exists(composite_path)) result.composite_file = file_text(composite_path);
        current = nullptr;
        return result;
    }

    std::filesystem::path dir_;
};

// Console lines as the run shows them: each ended by CR LF.
std::string lines(std::initializer_list<std::string> texts) {
    std::string out;
    for (const std::string& t : texts) out += t + "\r\n";
    return out;
}

TEST_F(ReadHoles, HelpExampleHole) {
    const ReaderRun r = run(HELP_HOLE);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, lines({HELP_HOLE_LINE}));
    EXPECT_EQ(r.composite_file, HELP_LINES);
    EXPECT_EQ(r.nrec, 3);
    EXPECT_EQ(r.zmax, 3405.0f);
    EXPECT_EQ(r.zmin, 3385.0f);
    EXPECT_EQ(r.xmin, 455997.90625);
    EXPECT_EQ(r.xmax, 455999.75);
    EXPECT_EQ(NUM_DRILL_HOLES, 1);
    EXPECT_EQ(NUM_ASSAY_INTERVALS, 5);
    EXPECT_EQ(NUM_COMPOSITE_INTERVALS, 3);

    // The records: the blank-padded name, then the singles, one grade, zero filler.
    ASSERT_EQ(r.records.size(), 3u);
    CompositeRecord c{};
    unpack_composite_record(r.records[1], c);
    EXPECT_EQ(std::string(c.DH_NAME.data(), 12), "ZXDH-87-123B");
    EXPECT_EQ(c.EASTING, 455998.9375f);
    EXPECT_EQ(c.MID_BEN, 3395.0f);
    EXPECT_EQ(c.DELTA, 10.0f);
    EXPECT_EQ(c.ROCK, 23.0f);
    EXPECT_NEAR(c.GRADES[1], 0.0880247, 1e-6);
    for (std::size_t b = 36; b < 52; ++b) EXPECT_EQ(r.records[1][b], std::byte{0}) << b;
}

TEST_F(ReadHoles, EveryCardMessageOnce) {
    // Survey depths 50, 40, 60 (40 falls); assays with a gap before 2, an overlap, a
    // reversed card, and a gap before a reversed card that leaves a gap interval last.
    const ReaderRun r = run(
        "MSG-1\n"
        "1000.0 500.0 3500.0 0.0 90.0 3\n"
        "50.0 0.0 90.0\n"
        "40.0 0.0 90.0\n"
        "60.0 0.0 90.0\n"
        "2.0 5.0 1.0 0.5\n"
        "4.0 6.0 1.0 0.5\n"
        "5.0 5.0 1.0 0.5\n"
        "5.0 10.0 1.0 0.5\n"
        "12.0 11.0 2.0 0.5\n"
        " * * * * END OF HOLE * * * *\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, lines({"\"DEPTH\" IS < PREVIOUS \"DEPTH\"      40.00",
                                "\"FROM\" IS > PREVIOUS \"TO\"       2.00",
                                "\"FROM\" IS < PREVIOUS \"TO\"       4.00 RECORD SKIPPED",
                                "\"TO\" IS <= \"FROM\"        5.00      5.00 RECORD SKIPPED",
                                "\"FROM\" IS > PREVIOUS \"TO\"      12.00",
                                "\"TO\" IS <= \"FROM\"       12.00     11.00 RECORD SKIPPED",
                                "DRILL HOLE: \"MSG-1       \" HAS    4 ASSAYS AND     2 BENCH COMPOSITES"}));
    // The station stays as read; the hole ends with the gap interval 10 to 12 of rock 2.
    EXPECT_EQ(HOLE.SRV_DEPTH[2], 40.0f);
    EXPECT_EQ(HOLE.ASSAY_TO[1], 2.0f);
    EXPECT_EQ(HOLE.ASSAY_GRADE[1][1], MISSING_VALUE);
    EXPECT_EQ(HOLE.ASSAY_ROCK[1], 1.0f);
    EXPECT_EQ(HOLE.ASSAY_TO[4], 12.0f);
    EXPECT_EQ(HOLE.ASSAY_ROCK[4], 2.0f);
}

struct StopCase {
    const char* id;
    std::string holes;
    std::string console;
};

TEST_F(ReadHoles, RefusedCardsStopTheRun) {
    const std::string help_first = HELP_HOLE;
    const StopCase cases[] = {
        {"bearing-360", "A\n0 0 100 360.0 90 0\n",
         lines({"\"DRILL HOLE COLLAR BEARING\" IS ILLEGAL     360.00", " "})},
        {"bearing-negative", "A\n0 0 100 -0.01 90 0\n",
         lines({"\"DRILL HOLE COLLAR BEARING\" IS ILLEGAL       -.01", " "})},
        {"plunge", "A\n0 0 100 0 90.5 0\n", lines({"\"DRILL HOLE COLLAR PLUNGE\" IS ILLEGAL       90.50", " "})},
        {"horizontal", help_first + "FLAT-ONE\n0 0 100 0 0.0 0\n",
         lines({HELP_HOLE_LINE, "*** \"DRILL HOLE HAS HORIZONAL DIP\" ***",
                "     CHANGE DIP TO 0.001 AND RETRY:FLAT-ONE    ", " "})},
        {"survey-bearing", "A\n0 0 100 0 90 2\n10 359.99 90\n20 360 90\n",
         lines({"\"DOWNHOLE SURVEY BEARING\" IS ILLEGAL     360.00", " "})},
        {"survey-plunge", "A\n0 0 100 0 90 1\n10 0 -90.01\n",
         lines({"\"DOWNHOLE SURVEY PLUNGE\" IS ILLEGAL      -90.01", " "})},
        {"surveys-exceeded", "A\n0 0 100 0 90 200\n", lines({"MAXIMUM NUMBER OF SURVEYS EXCEEDED:   200", " "})},
        {"no-data", "", lines({"***   WARNING - NO DATA WAS FOUND   ***", "***      CHECK YOUR INPUT FILE      ***", " "})},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.id);
        const ReaderRun r = run(c.holes);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.nrec, -1);
        EXPECT_EQ(r.console, c.console);
    }
}

TEST_F(ReadHoles, ThousandthAssayIntervalStops) {
    std::string holes = "LONG\n0 0 3500 0 90 0\n";
    for (int n = 0; n < 999; ++n) holes += std::to_string(n) + " " + std::to_string(n + 1) + " 1 0.1\n";
    holes += " * * * * END OF HOLE * * * *\n";
    ReaderRun r = run(holes);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, lines({"DRILL HOLE: \"LONG        \" HAS  999 ASSAYS AND   100 BENCH COMPOSITES"}));

    // One card more, or a gap that needs a gap interval as the 1000th.
    holes = "LONG\n0 0 3500 0 90 0\n";
    for (int n = 0; n < 999; ++n) holes += std::to_string(n) + " " + std::to_string(n + 1) + " 1 0.1\n";
    holes += "1000 1001 1 0.1\n * * * * END OF HOLE * * * *\n";
    r = run(holes);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, lines({"\"FROM\" IS > PREVIOUS \"TO\"    1000.00", "MAXIMUM NUMBER OF ASSAYS EXCEEDED:  1000", " "}));
}

TEST_F(ReadHoles, FailingHeaderOrSurveyCardEndsTheInput) {
    // The second hole's survey card does not read: it is dropped, the third never read. The
    // warning names the second hole's first line (the help hole takes lines 1 to 8).
    const std::string ended_at_9 = lines({"***   WARNING - INPUT ENDED AT LINE      9   ***",
                                          "***   THE REST OF THE FILE WAS NOT READ      ***"});
    const ReaderRun dropped = run(HELP_HOLE + "SECOND\n0 0 3500 0 90 1\n10.0 abc 90\n" + HELP_HOLE);
    EXPECT_EQ(dropped.status, 0);
    EXPECT_EQ(dropped.console, lines({HELP_HOLE_LINE}) + ended_at_9);
    EXPECT_EQ(dropped.composite_file, HELP_LINES);
    EXPECT_EQ(dropped.nrec, 3);

    // The first hole dropped at its survey card: no no-data warning, nothing written; the
    // hole itself was not read.
    const ReaderRun none = run("FIRST\n0 0 3500 0 90 1\n");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.console, lines({"***   WARNING - INPUT ENDED AT LINE      1   ***",
                                   "***   THE REST OF THE FILE WAS NOT READ      ***"}));
    EXPECT_EQ(none.nrec, 0);
    EXPECT_EQ(none.composite_file, "");
    EXPECT_EQ(none.zmax, ZMAX_START);
    EXPECT_EQ(none.zmin, ZMIN_START);
    EXPECT_EQ(none.xmin, static_cast<double>(ZMIN_START));

    // An empty line after an end-of-hole line is the next hole's name; the name line is
    // then read as collar values, which fails.
    const ReaderRun blank = run(HELP_HOLE + "\n" + HELP_HOLE);
    EXPECT_EQ(blank.console, lines({HELP_HOLE_LINE}) + ended_at_9);
    EXPECT_EQ(blank.nrec, 3);
}

TEST_F(ReadHoles, WarnsWhenTheInputEndsBeforeTheFileDoes) {
    const std::string ended_at_9 = lines({"***   WARNING - INPUT ENDED AT LINE      9   ***",
                                          "***   THE REST OF THE FILE WAS NOT READ      ***"});
    const std::string ended_at_1 = lines({"***   WARNING - INPUT ENDED AT LINE      1   ***",
                                          "***   THE REST OF THE FILE WAS NOT READ      ***"});
    const std::string no_data =
        lines({"***   WARNING - NO DATA WAS FOUND   ***", "***      CHECK YOUR INPUT FILE      ***"});
    struct EndCase {
        const char* id;
        std::string holes;
        std::string console;  // after the help hole's line, when it was read
        std::int32_t nrec;    // -1: the no-data stop
    };
    const EndCase cases[] = {
        {"file-end", HELP_HOLE, "", 3},
        {"blank-lines-at-end", HELP_HOLE + "\n  \t\r\n\n", "", 3},
        {"dos-end-of-file-mark", HELP_HOLE + "\x1a", "", 3},
        {"bad-collar-line", HELP_HOLE + "SECOND\n0 0 3500 zero 90 0\n" + HELP_HOLE, ended_at_9, 3},
        {"name-line-alone-at-end", HELP_HOLE + "LAST", ended_at_9, 3},
        {"leading-blank-line", "\n" + HELP_HOLE, ended_at_1 + no_data, -1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.id);
        const ReaderRun r = run(c.holes);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.nrec, c.nrec);
        const std::string first = c.nrec > 0 ? lines({HELP_HOLE_LINE}) : "";
        EXPECT_EQ(r.console, first + c.console + (c.nrec < 0 ? lines({" "}) : ""));
    }
}

TEST_F(ReadHoles, ShortFreeFormCardKeepsThePreviousCardsValues) {
    // A "/" or null values leave the fields of the card read before, also across holes: the
    // second hole's station takes azimuth 90 and dip 80 from the first hole's last card (not
    // from its station 1), and its assay card takes FROM 10 and TO 20 from the card before,
    // with the grade .5 kept since the first hole's first card.
    const ReaderRun r = run(
        "H1\n105 200 105 0 90 2\n20 45 80\n40 90 /\n0 10 1 0.5\n10 20 2 /\n * * END\n"
        "H2\n105 300 105 0 90 1\n50 /\n,,1 /\n * * END\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, lines({"DRILL HOLE: \"H1          \" HAS    2 ASSAYS AND     3 BENCH COMPOSITES",
                                "\"FROM\" IS > PREVIOUS \"TO\"      10.00",
                                "DRILL HOLE: \"H2          \" HAS    2 ASSAYS AND     3 BENCH COMPOSITES"}));
    EXPECT_EQ(HOLE.SRV_DEPTH[1], 50.0f);
    EXPECT_EQ(HOLE.SRV_AZIMUTH[1], 90.0f);
    EXPECT_EQ(HOLE.SRV_DIP[1], 80.0f);
    EXPECT_EQ(HOLE.ASSAY_TO[1], 10.0f);
    EXPECT_EQ(HOLE.ASSAY_TO[2], 20.0f);
    EXPECT_EQ(HOLE.ASSAY_ROCK[2], 1.0f);
    EXPECT_EQ(HOLE.ASSAY_GRADE[2][1], 0.5f);
}

TEST_F(ReadHoles, MissingEndOfHoleLineIsAnEndOfFileError) {
    std::string last = HELP_HOLE.substr(0, HELP_HOLE.find("  * * *"));
    const ReaderRun r = run(HELP_HOLE + last);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.end_text, "run-time error F6501: READ(" + input_path +
                              ") - end of file encountered: the last hole, \"ZXDH-87-123B\", has no end-of-hole line");
    EXPECT_EQ(r.nrec, -1);
    EXPECT_EQ(r.console, lines({HELP_HOLE_LINE}));
    EXPECT_EQ(r.composite_file, HELP_LINES);
}

TEST_F(ReadHoles, HoleWithoutAssayCards) {
    const ReaderRun r = run("BARE\n1000 2000 3404 0 90 0\n * * * * END OF HOLE * * * *\n");
    EXPECT_EQ(r.console, lines({"DRILL HOLE: \"BARE        \" HAS    0 ASSAYS AND     1 BENCH COMPOSITES"}));
    EXPECT_EQ(r.composite_file,
              "    1 BARE             2000.00     1000.00     3405.00    .000     .000 -999.990\r\n");
}

TEST_F(ReadHoles, UserCardFormats) {
    // Fixed columns: name, collar and count; stations; assays with two labels. The
    // end-of-hole line's asterisks do not convert under the assay format.
    recio::assign(RUN_SETTINGS.HEADER_CARD, "(A12,3F10.2,2F6.1,I3)");
    recio::assign(RUN_SETTINGS.SURVEY_CARD, "(3F8.2)");
    recio::assign(RUN_SETTINGS.ASSAY_CARD, "(3F8.2,2F8.3)");
    RUN_SETTINGS.NUMBER_OF_LABELS = 2;
    const std::string fixed =
        "FIXED-HOLE-1  32566.88 456000.00   3404.00 348.0  60.0  1\n"
        "   10.00  348.00   60.00\n"
        "    0.00   24.00   23.00    .004   1.500\n"
        " * * * * END OF HOLE * * * *\n";
    const ReaderRun r = run(fixed);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, lines({"DRILL HOLE: \"FIXED-HOLE-1\" HAS    1 ASSAYS AND     3 BENCH COMPOSITES"}));
    EXPECT_EQ(HOLE.NORTHING, 32566.88f);
    EXPECT_EQ(HOLE.NSURVEYS, 1);
    EXPECT_EQ(HOLE.SRV_DEPTH[1], 10.0f);
    EXPECT_EQ(HOLE.ASSAY_GRADE[1][2], 1.5f);
    EXPECT_EQ(r.composite_file.substr(0, 89),
              "    1 FIXED-HOLE-1   455999.80    32568.01     3405.00   4.000   23.000     .004    1.500");

    // Text after a format's closing parenthesis is a note without effect.
    recio::assign(RUN_SETTINGS.HEADER_CARD, "(A12,3F10.2,2F6.1,I3) header card");
    recio::assign(RUN_SETTINGS.SURVEY_CARD, "(3F8.2) depth, azimuth, dip");
    recio::assign(RUN_SETTINGS.ASSAY_CARD, "(3F8.2,2F8.3) from, to, rock, AU, CU");
    const ReaderRun noted = run(fixed);
    EXPECT_EQ(noted.status, 0);
    EXPECT_EQ(noted.console, r.console);
    EXPECT_EQ(noted.composite_file, r.composite_file);

    // "FREE" anywhere reads free-form.
    recio::assign(RUN_SETTINGS.HEADER_CARD, "(FREE)");
    recio::assign(RUN_SETTINGS.SURVEY_CARD, "freeform");
    recio::assign(RUN_SETTINGS.ASSAY_CARD, "  FREE");
    RUN_SETTINGS.NUMBER_OF_LABELS = 1;
    EXPECT_EQ(run(HELP_HOLE).composite_file, HELP_LINES);
}

TEST_F(ReadHoles, CardFormatThatDoesNotCompileEndsTheRunBeforeAnyHole) {
    // Every card kind is checked before the first read: a survey format that no hole of
    // the file would use stops the run too.
    struct FormatCase {
        const char* id;
        const char* header;
        const char* survey;
        const char* assay;
        const char* message;
    };
    const FormatCase cases[] = {
        {"free-mixed-case", "Free", "FREE", "FREE",
         "invalid FORMAT text in HEADER_CARD 'Free': a FORMAT text must begin with '(' at character 1"},
        {"unclosed-assay", "FREE", "FREE", "(3F8.2,F8.3",
         "invalid FORMAT text in ASSAY_CARD '(3F8.2,F8.3': ')' expected at character 12"},
        {"survey-never-used", "FREE", "(3F8.2", "FREE",
         "invalid FORMAT text in SURVEY_CARD '(3F8.2': ')' expected at character 7"},
        {"no-data-descriptor", "FREE", "FREE", "(32767(32767(32767())))",
         "invalid FORMAT text in ASSAY_CARD '(32767(32767(32767())))': repeat counts unroll to more than "
         "1000000 descriptors"},
        {"literals-only", "FREE", "('DEPTH',1X)", "FREE",
         "invalid FORMAT text in SURVEY_CARD '('DEPTH',1X)': no data descriptor (I, F, E, D, G, A or L)"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.id);
        recio::assign(RUN_SETTINGS.HEADER_CARD, c.header);
        recio::assign(RUN_SETTINGS.SURVEY_CARD, c.survey);
        recio::assign(RUN_SETTINGS.ASSAY_CARD, c.assay);
        const ReaderRun r = run(HELP_HOLE);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.end_text, "run-time error F6504: READ(" + input_path + ") - " + c.message);
        EXPECT_EQ(r.console, "");
        EXPECT_EQ(r.composite_file, "");
    }
}

TEST_F(ReadHoles, LabelCountShapesLinesAndRecords) {
    // No label: 71 columns and 32 bytes of values; five labels: 116 columns, all 52 bytes.
    RUN_SETTINGS.NUMBER_OF_LABELS = 0;
    ReaderRun r = run("NONE-LABEL\n0 0 3404 0 90 0\n0 4 7\n * * * * END OF HOLE * * * *\n");
    EXPECT_EQ(r.composite_file, "    1 NONE-LABEL           .00         .00     3405.00   4.000    7.000\r\n");
    ASSERT_EQ(r.records.size(), 1u);
    for (std::size_t b = 32; b < 52; ++b) EXPECT_EQ(r.records[0][b], std::byte{0}) << b;

    RUN_SETTINGS.NUMBER_OF_LABELS = 5;
    r = run("FIVE\n0 0 3404 0 90 0\n0 4 7 1 2 -999.99 4 5\n * * * * END OF HOLE * * * *\n");
    EXPECT_EQ(r.composite_file,
              "    1 FIVE                 .00         .00     3405.00   4.000    7.000    1.000    2.000"
              " -999.990    4.000    5.000\r\n");
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(record_real(r.records[0], GRADES_OFFSET + 16), 5.0f);
    EXPECT_EQ(record_real(r.records[0], GRADES_OFFSET + 8), MISSING_VALUE);
}

TEST_F(ReadHoles, WithoutCompositeFileOnlyRecords) {
    with_composite_file = false;
    const ReaderRun r = run(HELP_HOLE);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.composite_file, "");
    EXPECT_FALSE(std::filesystem::exists(composite_path));
    EXPECT_EQ(r.records.size(), 3u);
}

}  // namespace
