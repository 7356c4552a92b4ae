// Tests of show_settings_summary: the pause cap, the clear, every line of the summary and
// the label lines, which end the write when the labels run out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/control.h"
#include "dialogue_fixture.h"

namespace {

using namespace shared;
using namespace control;

// The three records of the clear: two empty ones, then the clear sequence.
const std::vector<std::string> CLEAR_LINES = {"", "", "\x1b[2J\x1b[H"};

// The summary lines of the default settings down to the pause line, as shown.
std::vector<std::string> default_setting_lines(std::string pause = "   1.00") {
    // The tests replace single lines by position, such as 7 for the label count with the bench
    // height and 14 for the radius, so adding or moving a line here means changing those indexes
    // too. The trailing blanks belong to the fixed-width text settings and are compared as well.
    return {
        "*** \"INITIAL SETTINGS\" *** ",
        "",
        "Batch Mode Flag:               F",
        "Input Filename:                SAMPLE.PRN                      ",
        "Header Card Format:            FREE                                            ",
        "Survey Card Format:            FREE                                            ",
        "Assay Card Format:             FREE                                            ",
        "Number of Labels:  1 Bench Height:     20.00",
        "Composite OUTPUT Filename:     NONE                            ",
        "Base Elevation:                       .00",
        "Polygon ASCII OUTPUT Filename: NONE                            ",
        "Polygon Report Filename:       VARN.RPT                        ",
        "Polygon number of sides:         4",
        "Polygon starting Azimuth:          .00",
        "Polygon starting Radius:        100.00",
        "Pause (in secs) between Levels:" + pause,
    };
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Line ends go between the lines only, so the last line gets none; an empty last entry is
        // what makes the text end in a line end.
        if (k > 0) out += "\r\n";
        out += lines[k];
    }
    return out;
}

// The whole console output: the clear, the setting lines, the label lines and the empty
// record that the write leaves after the last "/".
std::string expected_summary(std::vector<std::string> settings, const std::vector<std::string>& labels) {
    // The order follows the screen: clear, settings, labels. With no labels the closing empty
    // record comes straight after the pause line.
    std::vector<std::string> all = CLEAR_LINES;
    all.insert(all.end(), settings.begin(), settings.end());
    all.insert(all.end(), labels.begin(), labels.end());
    all.push_back("");
    return joined(all);
}

class SettingsSummary : public DialogueFixture {};

TEST_F(SettingsSummary, DefaultsWithOneLabel) {
    // No input is queued, because the summary only writes and does not wait for an answer.
    start("");
    show_settings_summary();
    EXPECT_EQ(recio::take_console_output(),
              expected_summary(default_setting_lines(), {"Label Name: LABEL1   Label Units: OUNCES  "}));
}

TEST_F(SettingsSummary, OneLinePerLabelUpToTheCount) {
    struct Case {
        const char* id;
        std::int32_t count;
        // The count as it is printed, three columns wide: a count of -3 is shown as it stands
        // although it gives no label lines.
        std::string count_field;  // I3
        std::vector<std::string> labels;
    };
    // Case five mixes assigned and default labels: 3 and 4 keep their default names, while label 5
    // fills all eight columns of its name and its percent signs must come out unchanged.
    const Case cases[] = {
        {"none", 0, "  0", {}},
        {"negative", -3, " -3", {}},
        {"two", 2, "  2", {"Label Name: AU       Label Units: OZ/TON  ", "Label Name: AG       Label Units: OZ/TON  "}},
        {"five", 5, "  5",
         {"Label Name: AU       Label Units: OZ/TON  ", "Label Name: AG       Label Units: OZ/TON  ",
          "Label Name: LABEL3   Label Units: OUNCES  ", "Label Name: LABEL4   Label Units: OUNCES  ",
          "Label Name: CU%%%%%% Label Units: PERCENT "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        start("");
        auto& s = RUN_SETTINGS;
        s.NUMBER_OF_LABELS = c.count;
        // Labels 1, 2 and 5 are set in every case, even with a count of 0, so the missing lines
        // show that the count decides and not whether a name is filled in.
        recio::assign(s.LABEL_NAME[1], "AU");
        recio::assign(s.LABEL_UNITS[1], "OZ/TON");
        recio::assign(s.LABEL_NAME[2], "AG");
        recio::assign(s.LABEL_UNITS[2], "OZ/TON");
        recio::assign(s.LABEL_NAME[5], "CU%%%%%%");
        recio::assign(s.LABEL_UNITS[5], "PERCENT");
        show_settings_summary();
        auto settings = default_setting_lines();
        // Position 7 holds the label count and the bench height on one line, so the height is
        // repeated here unchanged.
        settings[7] = "Number of Labels:" + c.count_field + " Bench Height:     20.00";
        EXPECT_EQ(recio::take_console_output(), expected_summary(settings, c.labels));
    }
}

TEST_F(SettingsSummary, PauseIsCappedAtSixtySeconds) {
    struct Case {
        const char* id;
        float pause;
        // The setting itself after the call, checked apart from the printed text because the cap
        // changes the stored value.
        float kept;
        std::string shown;  // F7.2
    };
    // Only values above 60 change: 75 becomes 60, while 60 and 59.99 stay. There is no lower limit
    // here, so -2.5 is both kept and printed.
    const Case cases[] = {
        {"above", 75.0f, 60.0f, "  60.00"},
        {"at-cap", 60.0f, 60.0f, "  60.00"},
        {"below", 59.99f, 59.99f, "  59.99"},
        {"negative-passes", -2.5f, -2.5f, "  -2.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        start("");
        // Without labels the expected output ends at the pause line, the one that differs between
        // the cases.
        RUN_SETTINGS.NUMBER_OF_LABELS = 0;
        RUN_SETTINGS.PAUSE_RATE_SEC = c.pause;
        show_settings_summary();
        auto settings = default_setting_lines(c.shown);
        settings[7] = "Number of Labels:  0 Bench Height:     20.00";
        EXPECT_EQ(recio::take_console_output(), expected_summary(settings, {}));
        EXPECT_EQ(RUN_SETTINGS.PAUSE_RATE_SEC, c.kept);  // the cap stays for the rest of the run
    }
}

TEST_F(SettingsSummary, ValuesStandInTheirFields) {
    start("");
    auto& s = RUN_SETTINGS;
    s.BATCH_JOB = true;
    recio::assign(s.INPUT_FILENAME, "A23456789012345678901234567890123456");  // cut to 32
    recio::assign(s.HEADER_CARD, "(A12,3F10.2,2F8.2,I5)");
    s.NUMBER_OF_LABELS = 0;
    // The nearest float to 12.345 lies slightly above it, so two decimals round up to 12.35.
    s.BENCH_HEIGHT = 12.345f;
    s.BASE_ELEV = -3400.0f;
    s.NVARN_SIDES = 61;
    s.VARN_AZIMUTH = 359.99f;
    s.VARN_RADIUS = 12345.0f;  // too wide for F7.2
    show_settings_summary();
    auto settings = default_setting_lines();
    // Only the lines whose settings were changed are replaced; the others must still match the
    // defaults, which shows that no value spills into a neighbouring line.
    settings[2] = "Batch Mode Flag:               T";
    // The 36 characters assigned are cut to the first 32, so the text ends in 9012 with no blank
    // after it.
    settings[3] = "Input Filename:                A2345678901234567890123456789012";
    settings[4] = "Header Card Format:            (A12,3F10.2,2F8.2,I5)                           ";
    settings[7] = "Number of Labels:  0 Bench Height:     12.35";
    settings[9] = "Base Elevation:                  -3400.00";
    settings[12] = "Polygon number of sides:        61";
    settings[13] = "Polygon starting Azimuth:       359.99";
    // 12345.00 needs eight columns and the field has seven, so the whole field turns to asterisks
    // instead of widening and shifting the line.
    settings[14] = "Polygon starting Radius:       *******";
    EXPECT_EQ(recio::take_console_output(), expected_summary(settings, {}));
}

}  // namespace
