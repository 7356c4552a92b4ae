// Tests of READ_SETTINGS: the defaults, the settings file VARN.INP and where each value
// goes, the copies of the label and rock tables, and the three table-limit stops.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "control/control.h"
#include "recio/errors.h"
#include "recio/recio.h"
#include "shared/shared.h"

namespace {

using namespace shared;
using namespace control;

// Gives an expected text the form a setting has, since the comparisons include the trailing
// blanks: padded<32>("NONE") is NONE followed by 28 blanks.
template <std::size_t N>
std::string padded(std::string_view text) {
    recio::Text<N> t;
    recio::assign(t, text);
    return std::string(recio::view(t));
}

// Each test runs in a fresh directory of its own, where it may write VARN.INP.
class ReadSettings : public ::testing::Test {
protected:
    // The settings file is named without a directory, so the test moves the whole process into its
    // own one. The old path must be taken before the move, for TearDown to return to.
    void SetUp() override {
        old_dir_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "read_settings_XXXXXX").string();
        // mkdtemp replaces the six X in place, so the string must be writable, and only after the
        // call does it hold the directory's real name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        recio::reset_for_tests();
        // READ_SETTINGS leaves rock entries beyond the count as they were, so the zeros that later
        // checks expect in ROCK_TYPE and ROCK_TONNAGE_FACT come from this reset.
        reset_shared_tables();
        // Leftovers of an earlier run that READ_SETTINGS must clear or overwrite.
        NUM_DRILL_HOLES = 7;
        NUM_ASSAY_INTERVALS = 8;
        NUM_COMPOSITE_INTERVALS = 9;
        recio::assign(input_, "leftover");
        recio::assign(polygon_, "leftover");
        recio::assign(report_, "leftover");
        recio::assign(composite_, "leftover");
        // The default is false, so starting from true shows that the reader really sets it.
        batch_ = true;
    }
    void TearDown() override {
        recio::reset_for_tests();
        // The process must leave the directory before it is removed; otherwise the next SetUp
        // would ask for a current path that no longer exists.
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(dir_);
    }

    // The unit that a run hands to READ_SETTINGS.
    std::int32_t SETTINGS_UNIT = 22;

    static void write_settings(std::string_view text) {
        // Binary mode keeps the line ends exactly as a test gives them. Opening cuts any earlier
        // file, so each case of a loop replaces the last one, and the temporary stream is closed
        // at the end of the statement, before the reader opens the file.
        std::ofstream("VARN.INP", std::ios::binary) << text;
    }
    void read() { READ_SETTINGS(SETTINGS_UNIT, input_, polygon_, report_, composite_, batch_); }
    // Runs READ_SETTINGS where it must end the run; returns how it ended.
    recio::RunEnd read_until_end() {
        // Only RunEnd is caught; any other exception goes on to the test framework and fails the
        // test.
        try {
            read();
        } catch (const recio::RunEnd& end) {
            return end;
        }
        // Reached only when the run did not end. The failure is recorded without leaving the
        // function, which still has to return a value, so the caller's checks run on an empty
        // RunEnd.
        ADD_FAILURE() << "READ_SETTINGS returned";
        return {};
    }

    recio::Text<32> input_{}, polygon_{}, report_{}, composite_{};
    bool batch_ = false;

private:
    std::filesystem::path old_dir_, dir_;
};

// The four file names and the batch flag are passed in because the tests take them from the
// reader's arguments; the other values are looked up in RUN_SETTINGS and the counters. The checks
// do not stop at a failure, so one wrong default does not hide another.
void expect_defaults(const recio::Text<32>& input, const recio::Text<32>& polygon, const recio::Text<32>& report,
                     const recio::Text<32>& composite, bool batch) {
    const auto& s = RUN_SETTINGS;
    EXPECT_FALSE(batch);
    EXPECT_EQ(recio::view(input), padded<32>("SAMPLE.PRN"));
    EXPECT_EQ(recio::view(s.HEADER_CARD), padded<48>("FREE"));
    EXPECT_EQ(recio::view(s.SURVEY_CARD), padded<48>("FREE"));
    EXPECT_EQ(recio::view(s.ASSAY_CARD), padded<48>("FREE"));
    EXPECT_EQ(s.NUMBER_OF_LABELS, 1);
    EXPECT_EQ(s.PAUSE_RATE_SEC, 1.0f);
    EXPECT_EQ(s.BENCH_HEIGHT, 20.0f);
    EXPECT_EQ(s.BASE_ELEV, 0.0f);
    EXPECT_EQ(recio::view(composite), padded<32>("NONE"));
    EXPECT_EQ(recio::view(polygon), padded<32>("NONE"));
    EXPECT_EQ(recio::view(report), padded<32>("VARN.RPT"));
    EXPECT_EQ(s.NVARN_SIDES, 4);
    EXPECT_EQ(s.VARN_AZIMUTH, 0.0f);
    EXPECT_EQ(s.VARN_RADIUS, 100.0f);
    EXPECT_EQ(recio::view(s.LABEL_NAME[1]), "LABEL1  ");
    EXPECT_EQ(recio::view(s.LABEL_NAME[5]), "LABEL5  ");
    for (int k = 1; k <= MAX_LABELS; ++k) {
        EXPECT_EQ(recio::view(s.LABEL_UNITS[k]), "OUNCES  ");
        EXPECT_EQ(s.LABEL_CUTOFF[k], 0.0f);
    }
    EXPECT_EQ(s.NUMBER_OF_ROCKS, -1);
    for (int k = 1; k <= MAX_ROCKS; ++k) {  // the settings rock list stays empty
        EXPECT_EQ(s.ROCK_TYPE[k], 0.0f);
        EXPECT_EQ(s.ROCK_TONNAGE_FACT[k], 0.0f);
    }
    // SetUp left 7, 8 and 9 here, so zeros show that the reader cleared the counters.
    EXPECT_EQ(NUM_DRILL_HOLES, 0);
    EXPECT_EQ(NUM_ASSAY_INTERVALS, 0);
    EXPECT_EQ(NUM_COMPOSITE_INTERVALS, 0);
}

// The directory is fresh and nothing is written to it, so this is the case of a missing VARN.INP,
// which must be no error.
TEST_F(ReadSettings, WithoutAFileEverySettingTakesItsDefault) {
    read();
    expect_defaults(input_, polygon_, report_, composite_, batch_);
    EXPECT_EQ(recio::take_console_output(), "");  // nothing is shown
}

TEST_F(ReadSettings, AnEmptyGroupGivesTheDefaults) {
    write_settings("&VARN /\r\n");
    read();
    expect_defaults(input_, polygon_, report_, composite_, batch_);
}

TEST_F(ReadSettings, EveryKeyReachesItsPlace) {
    // The text around the group is there to be passed over: a title line, another group with the
    // same key, and a second VARN group. BENCH_HEIGHT tells which group was read: 10.0 is right,
    // 99.0 would come from &OTHER and 1.0 from the later &VARN. The lower-case names check that
    // case does not matter, and BASE_ELEV that a real may lack its point.
    write_settings(
        "Settings of the north pit\n"
        "&OTHER BENCH_HEIGHT = 99.0 /\n"
        "&varn\n"
        " batch_job = .TRUE.  input_filename = 'PIT.DH'\n"
        " HEADER_CARD = '(A12,3F10.2,2F8.2,I5)' SURVEY_CARD = 'free' ASSAY_CARD = 'FREE'\n"
        " NUMBER_OF_LABELS = 2  PAUSE_RATE_SEC = 75.0  BENCH_HEIGHT = 10.0  BASE_ELEV = 3400\n"
        " COMP_OUT_FILENAME = 'COMP.OUT'  VARN_OUT_FILENAME = 'POLY.OUT'  VARN_RPT_FILENAME = 'PIT.RPT'\n"
        " NVARN_SIDES = 61  VARN_AZIMUTH = 45.0  VARN_RADIUS = 150.0\n"
        " LABEL_NAME = 'AU', 'SILVERORE1'  LABEL_UNITS = 'OZ/TON'  LABEL_CUTOFF(3) = 1.5\n"
        " NUMBER_OF_ROCKS = 2  ROCK_TYPE = 23.0, 5.0, 7.0  ROCK_TONNAGE_FACT = 12.0 13.5 14.0\n"
        "/\n"
        "&VARN BENCH_HEIGHT = 1.0 /\n");
    read();
    const auto& s = RUN_SETTINGS;
    EXPECT_TRUE(batch_);
    EXPECT_EQ(recio::view(input_), padded<32>("PIT.DH"));
    EXPECT_EQ(recio::view(s.HEADER_CARD), padded<48>("(A12,3F10.2,2F8.2,I5)"));
    EXPECT_EQ(recio::view(s.SURVEY_CARD), padded<48>("free"));
    EXPECT_EQ(s.NUMBER_OF_LABELS, 2);
    EXPECT_EQ(s.PAUSE_RATE_SEC, 75.0f);  // the cap is the summary's, not the reader's
    EXPECT_EQ(s.BENCH_HEIGHT, 10.0f);
    EXPECT_EQ(s.BASE_ELEV, 3400.0f);
    EXPECT_EQ(recio::view(composite_), padded<32>("COMP.OUT"));
    EXPECT_EQ(recio::view(polygon_), padded<32>("POLY.OUT"));
    EXPECT_EQ(recio::view(report_), padded<32>("PIT.RPT"));
    EXPECT_EQ(s.NVARN_SIDES, 61);
    EXPECT_EQ(s.VARN_AZIMUTH, 45.0f);
    EXPECT_EQ(s.VARN_RADIUS, 150.0f);
    EXPECT_EQ(recio::view(s.LABEL_NAME[1]), "AU      ");
    EXPECT_EQ(recio::view(s.LABEL_NAME[2]), "SILVEROR");  // cut to 8
    // The list gave two names, so the third keeps its default. Labels beyond NUMBER_OF_LABELS = 2
    // are still passed on, as LABEL_CUTOFF(3) below shows too.
    EXPECT_EQ(recio::view(s.LABEL_NAME[3]), "LABEL3  ");
    EXPECT_EQ(recio::view(s.LABEL_UNITS[1]), "OZ/TON  ");
    EXPECT_EQ(recio::view(s.LABEL_UNITS[2]), "OUNCES  ");
    EXPECT_EQ(s.LABEL_CUTOFF[1], 0.0f);
    EXPECT_EQ(s.LABEL_CUTOFF[3], 1.5f);
    // NUMBER_OF_ROCKS 2 passes the first two pairs on; the third entry stays 0.
    EXPECT_EQ(s.NUMBER_OF_ROCKS, 2);
    EXPECT_EQ(s.ROCK_TYPE[1], 23.0f);
    EXPECT_EQ(s.ROCK_TYPE[2], 5.0f);
    EXPECT_EQ(s.ROCK_TONNAGE_FACT[2], 13.5f);
    EXPECT_EQ(s.ROCK_TYPE[3], 0.0f);
    EXPECT_EQ(s.ROCK_TONNAGE_FACT[3], 0.0f);
}

// The count decides what is copied, not how many values the file gave. With a count of 3, the
// types become 1.0, 2.0 and MISSING_VALUE and the factors 10.0, 12.5 and 12.5, while entry 4 keeps
// the zero of the shared table.
TEST_F(ReadSettings, RockEntriesCoveredButNotAssignedPassOnTheirDefaults) {
    write_settings("&VARN NUMBER_OF_ROCKS = 3  ROCK_TYPE = 1.0, 2.0  ROCK_TONNAGE_FACT = 10.0 /\n");
    read();
    const auto& s = RUN_SETTINGS;
    EXPECT_EQ(s.ROCK_TYPE[2], 2.0f);
    EXPECT_EQ(s.ROCK_TONNAGE_FACT[2], 12.5f);
    EXPECT_EQ(s.ROCK_TYPE[3], MISSING_VALUE);
    EXPECT_EQ(s.ROCK_TONNAGE_FACT[3], 12.5f);
    EXPECT_EQ(s.ROCK_TYPE[4], 0.0f);
}

// Each limit is itself accepted, and the reader tests no lower bound: 2 sides pass although
// MIN_SIDES is 3, and so does a negative label count.
TEST_F(ReadSettings, CountsAtOrBelowTheLimitsPass) {
    struct Case {
        const char* id;
        const char* file;
    };
    const Case cases[] = {
        {"labels-5", "&VARN NUMBER_OF_LABELS = 5 /"},
        {"labels-0", "&VARN NUMBER_OF_LABELS = 0 /"},
        {"labels-negative", "&VARN NUMBER_OF_LABELS = -3 /"},
        {"sides-61", "&VARN NVARN_SIDES = 61 /"},
        {"sides-2", "&VARN NVARN_SIDES = 2 /"},
        {"rocks-50", "&VARN NUMBER_OF_ROCKS = 50 /"},
        {"rocks-0", "&VARN NUMBER_OF_ROCKS = 0 /"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Only the record layer is reset here, not the shared tables: the check after the loop
        // needs the entries that rocks-50 left behind, so rocks-50 must also stay ahead of
        // rocks-0.
        recio::reset_for_tests();
        write_settings(c.file);
        read();
        EXPECT_EQ(recio::take_console_output(), "");
    }
    // rocks-50 copied all 50 entries; rocks-0, read after it, copied none.
    EXPECT_EQ(RUN_SETTINGS.ROCK_TYPE[50], MISSING_VALUE);
}

// These are stops the program makes itself after a message, so they end with status 0, no
// diagnostic and the blank stop text, unlike a run-time error with its status 1.
TEST_F(ReadSettings, CountsAboveTheLimitsStopTheRun) {
    struct Case {
        const char* id;
        const char* file;
        const char* shown;
    };
    const Case cases[] = {
        {"labels-6", "&VARN NUMBER_OF_LABELS = 6 /", "Maximum labels allowed:  5"},
        {"sides-62", "&VARN NVARN_SIDES = 62 /", "Maximum polygon sides allowed: 61"},
        {"rocks-51", "&VARN NUMBER_OF_ROCKS = 51 /", "Maximum rock types allowed: 50"},
        // The label test comes first when both counts are too large.
        {"labels-and-sides", "&VARN NVARN_SIDES = 99 NUMBER_OF_LABELS = 9 /", "Maximum labels allowed:  5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        recio::reset_for_tests();
        write_settings(c.file);
        const recio::RunEnd end = read_until_end();
        EXPECT_EQ(end.status, 0);
        EXPECT_FALSE(end.diagnostic);
        EXPECT_EQ(end.text, " ");
        // The whole output is compared, so a second message in the labels-and-sides case would
        // fail. The limit is shown two places wide, hence two blanks before 5 but one before 61.
        EXPECT_EQ(recio::take_console_output(), c.shown);
    }
}

TEST_F(ReadSettings, AnErrorInTheFileIsARunTimeError) {
    // A value with a decimal point is refused for an integer key, even when it is whole.
    write_settings("&VARN NUMBER_OF_LABELS = 2.0 /\n");
    const recio::RunEnd end = read_until_end();
    EXPECT_EQ(end.status, 1);
    EXPECT_TRUE(end.diagnostic);
    // Only the error code and the file name are looked for, so the rest of the diagnostic may
    // change its wording; on a failure the full text is printed.
    EXPECT_NE(end.text.find("F6601"), std::string::npos) << end.text;
    EXPECT_NE(end.text.find("VARN.INP"), std::string::npos) << end.text;
}

TEST_F(ReadSettings, TheSettingsUnitIsClosedAgain) {
    write_settings("&VARN /\n");
    read();
    static const recio::Format LINE{"(A)"};
    // There is no direct query here for an open unit, so the test writes to it: on a closed unit
    // the write ends the run with status 1, and getting past it means the unit was left open.
    try {
        recio::write(SETTINGS_UNIT, LINE, {"x"});
        ADD_FAILURE() << "the settings unit is still open";
    } catch (const recio::RunEnd& end) {
        EXPECT_EQ(end.status, 1);
    }
}

}  // namespace
