// The settings dialogue: the questions in order, what each one stores, the refusals, help,
// finish, the label questions and the Continue/Edit/Quit menu.
#include <string>

#include "dialogue_fixture.h"

namespace {

using namespace shared;
using namespace control;

// Feeds whole scripts of answers to the settings dialogue and checks the stored settings and the
// text shown. Every script goes through the questions in their fixed order, leaves them by finish
// or by answering the last one, and then answers the menu. Tests that start from the default
// settings use run, which also turns an unexpected stop into a failure. The others call start,
// change a setting and then call the dialogue themselves, in that order.
class SettingsDialogueTest : public DialogueFixture {
protected:
    // Runs the dialogue on `input`; returns the console output. A stop fails the test.
    std::string run(const std::string& input) {
        start(input);
        try {
            settings_dialogue(SETTINGS_UNIT);
        } catch (const recio::RunEnd& end) {
            // This failure does not end the test, so the output up to the stop is still returned
            // and compared.
            ADD_FAILURE() << "the run ended: " << end.text;
        }
        return recio::take_console_output();
    }
};

// n blank answers: each keeps the setting of its question.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), '\n'); }

const std::string LAST = std::string(15, ' ') + "Last response: ";
const std::string CLEAR = "\x1b[2J\x1b[H";

TEST_F(SettingsDialogueTest, QuestionScreenLayout) {
    // The script needs both lines: finish leaves the questions but not the dialogue, which still
    // waits for a menu answer.
    const std::string out = run("finish\nC\n");
    // The clear leaves its own line blank: one empty record, then the question on line 3.
    const std::string screen =
        shown_lines({CLEAR, "", "     ENTER INPUT FILENAME", LAST + padded<32>("SAMPLE.PRN")});
    EXPECT_EQ(out.substr(0, screen.size()), screen);
}

TEST_F(SettingsDialogueTest, FinishAtTheFirstQuestionKeepsEverySetting) {
    // start is called directly here because the bad radius has to be stored between the reset of
    // the settings and the dialogue.
    start("finish\nC\n");
    RUN_SETTINGS.VARN_RADIUS = -5.0f;  // out of range, but its question is never reached
    settings_dialogue(SETTINGS_UNIT);
    const std::string out = recio::take_console_output();
    EXPECT_EQ(count_of(out, "ENTER INPUT FILENAME"), 1);
    EXPECT_EQ(count_of(out, "ENTER NUMBER OF LABELS"), 0);
    EXPECT_EQ(RUN_SETTINGS.VARN_RADIUS, -5.0f);
    EXPECT_EQ(std::string(recio::view(RUN_SETTINGS.INPUT_FILENAME)), padded<32>("SAMPLE.PRN"));
}

TEST_F(SettingsDialogueTest, FullPassStoresEveryAnswer) {
    // One answer per question: input file, label count, three card formats, bench height, base
    // elevation, three output names, sides, azimuth and radius, then name, units and cutoff for
    // each of the two labels, and the pause. No finish is needed, because the answer to the pause
    // leads straight to the menu.
    run("DATA.PRN\n2\n(A12,3F8.2,2F6.1,I3)\n(3F8.2)\n(8F8.3)\n10\n3400\nCOMP.OUT\nPOLY.OUT\nREP.OUT\n"
        "8\n45\n50\nAU\nOPT\n0.02\nAG\nOZT\n1.5\n0\nC\n");
    const auto& s = RUN_SETTINGS;
    // Text settings have a fixed width and are filled with blanks, so the expected text is padded
    // to the same width.
    EXPECT_EQ(std::string(recio::view(s.INPUT_FILENAME)), padded<32>("DATA.PRN"));
    EXPECT_EQ(s.NUMBER_OF_LABELS, 2);
    EXPECT_EQ(std::string(recio::view(s.HEADER_CARD)), padded<48>("(A12,3F8.2,2F6.1,I3)"));
    EXPECT_EQ(std::string(recio::view(s.SURVEY_CARD)), padded<48>("(3F8.2)"));
    EXPECT_EQ(std::string(recio::view(s.ASSAY_CARD)), padded<48>("(8F8.3)"));
    EXPECT_EQ(s.BENCH_HEIGHT, 10.0f);
    EXPECT_EQ(s.BASE_ELEV, 3400.0f);
    EXPECT_EQ(std::string(recio::view(s.COMP_OUT_FILENAME)), padded<32>("COMP.OUT"));
    EXPECT_EQ(std::string(recio::view(s.VARN_OUT_FILENAME)), padded<32>("POLY.OUT"));
    EXPECT_EQ(std::string(recio::view(s.VARN_RPT_FILENAME)), padded<32>("REP.OUT"));
    EXPECT_EQ(s.NVARN_SIDES, 8);
    EXPECT_EQ(s.VARN_AZIMUTH, 45.0f);
    EXPECT_EQ(s.VARN_RADIUS, 50.0f);
    EXPECT_EQ(std::string(recio::view(s.LABEL_NAME[1])), padded<8>("AU"));
    EXPECT_EQ(std::string(recio::view(s.LABEL_UNITS[1])), padded<8>("OPT"));
    EXPECT_EQ(s.LABEL_CUTOFF[1], 0.02f);
    EXPECT_EQ(std::string(recio::view(s.LABEL_NAME[2])), padded<8>("AG"));
    EXPECT_EQ(std::string(recio::view(s.LABEL_UNITS[2])), padded<8>("OZT"));
    EXPECT_EQ(s.LABEL_CUTOFF[2], 1.5f);
    EXPECT_EQ(s.PAUSE_RATE_SEC, 0.0f);
    // With a count of 2 the third label is never asked about and keeps its default name.
    EXPECT_EQ(std::string(recio::view(s.LABEL_NAME[3])), padded<8>("LABEL3"));
}

// A refused value never reaches its setting: each case refuses a value or two, then gives
// an accepted one and finishes (the summary caps an accepted pause of 600 at 60).
struct RefusalCase {
    const char* id;
    std::string input;
    const char* message;  // the refusal as shown, wait text included
    int refusals;
    // Reads the setting after the run. Returning float lets whole-number and real settings share
    // one table; the small counts used here are exact in a float.
    float (*setting)();
    float accepted;
};

float labels() { return static_cast<float>(RUN_SETTINGS.NUMBER_OF_LABELS); }
float sides() { return static_cast<float>(RUN_SETTINGS.NVARN_SIDES); }
float bench() { return RUN_SETTINGS.BENCH_HEIGHT; }
float azimuth() { return RUN_SETTINGS.VARN_AZIMUTH; }
float radius() { return RUN_SETTINGS.VARN_RADIUS; }
float cutoff() { return RUN_SETTINGS.LABEL_CUTOFF[1]; }
float pause() { return RUN_SETTINGS.PAUSE_RATE_SEC; }

// The leading blanks walk to the question: ten pass the file, label count, formats, heights and
// output names and reach the sides. Each refusal then takes one empty line for its wait, so "2,
// blank, 62, blank, 61" is two refusals and an accepted 61. The cases sit on the limits: sides 3
// to 61, azimuth from 0 to below 360, bench height and radius above 0, cutoff and pause not below
// 0. A label count is refused above 5 only, so -3 is taken.
const RefusalCase REFUSALS[] = {
    {"labels-6", blanks(1) + "6\n\n-3\nfinish\nC\n",
     "Maximum labels allowed:  5\r\n\r\nPress Any key to continue\r\n", 1, labels, -3.0f},
    {"sides-2-62", blanks(10) + "2\n\n62\n\n61\nfinish\nC\n",
     "Maximum polygon sides allowed: 61\r\n\r\nPress Any key to continue\r\n", 2, sides, 61.0f},
    {"sides-0-then-3", blanks(10) + "0\n\n3\nfinish\nC\n",
     "Maximum polygon sides allowed: 61\r\n\r\nPress Any key to continue\r\n", 1, sides, 3.0f},
    {"bench-0-negative", blanks(5) + "0\n\n-5\n\n10\nfinish\nC\n",
     "Illegal BENCH HEIGHT value\r\n\r\nPress Any key to continue\r\n", 2, bench, 10.0f},
    {"azimuth-360", blanks(11) + "360\n\n-0.01\n\n359.99\nfinish\nC\n",
     "Illegal AZIMUTH value\r\n\r\nPress Any key to continue\r\n", 2, azimuth, 359.99f},
    {"azimuth-0", blanks(11) + "0\nfinish\nC\n", "Illegal AZIMUTH value", 0, azimuth, 0.0f},
    {"radius-0", blanks(12) + "0\n\n0.5\nfinish\nC\n",
     "Illegal RADIUS value\r\n\r\nPress Any key to continue\r\n", 1, radius, 0.5f},
    {"cutoff-negative", blanks(15) + "-1\n\n0\nfinish\nC\n",
     "Illegal CUTOFF value    .000\r\n\r\nPress Any key to continue\r\n", 1, cutoff, 0.0f},
    {"pause-negative", blanks(16) + "-1\n\n600\nC\n",
     "Illegal number of seconds for pause\r\n\r\nPress Any key to continue\r\n", 1, pause, 60.0f},
};

TEST_F(SettingsDialogueTest, RefusedValuesNeverReachTheSetting) {
    for (const RefusalCase& c : REFUSALS) {
        SCOPED_TRACE(c.id);
        // The cases rely on each run starting from the defaults: labels-6 leaves a count of -3,
        // and the cutoff case needs the default single label for its fifteen blanks to end at the
        // cutoff question.
        const std::string out = run(c.input);
        EXPECT_EQ(count_of(out, c.message), c.refusals);
        EXPECT_EQ(c.setting(), c.accepted);
    }
}

TEST_F(SettingsDialogueTest, RefusedValueShowsTheStoredValueAgain) {
    const std::string out = run(blanks(5) + "0\n\nfinish\nC\n");
    EXPECT_EQ(count_of(out, LAST + "     20.00"), 2);
    // Finishing at the second showing of the bench height matters here, since the next question,
    // the base elevation, would show .00 as its own stored value.
    EXPECT_EQ(count_of(out, LAST + "       .00"), 0);
}

TEST_F(SettingsDialogueTest, CutoffRefusalShowsTheStoredCutoff) {
    start(blanks(15) + "-1\n\nfinish\nC\n");
    // A value other than the default 0 and the typed -1 makes it plain which number the message
    // prints.
    RUN_SETTINGS.LABEL_CUTOFF[1] = 1.25f;
    settings_dialogue(SETTINGS_UNIT);
    EXPECT_EQ(count_of(recio::take_console_output(), "Illegal CUTOFF value   1.250"), 1);
    EXPECT_EQ(RUN_SETTINGS.LABEL_CUTOFF[1], 1.25f);
}

TEST_F(SettingsDialogueTest, BlankAnswerIsValidatedLikeATypedOne) {
    // Twelve blanks reach the radius. The next one tries to keep the stored -5 and is refused, one
    // more answers the wait, and 5 is accepted.
    start(blanks(12) + "\n\n5\nfinish\nC\n");
    RUN_SETTINGS.VARN_RADIUS = -5.0f;
    settings_dialogue(SETTINGS_UNIT);
    EXPECT_EQ(count_of(recio::take_console_output(), "Illegal RADIUS value"), 1);
    EXPECT_EQ(RUN_SETTINGS.VARN_RADIUS, 5.0f);
}

TEST_F(SettingsDialogueTest, NoLabelQuestionsWithoutLabels) {
    // With no labels the question after the radius is the pause: eleven blanks pass the header
    // format through the radius, and the 5 lands on the pause.
    const std::string out = run(blanks(1) + "0\n" + blanks(11) + "5\nC\n");
    EXPECT_EQ(count_of(out, "ENTER NAME FOR LABEL"), 0);
    EXPECT_EQ(count_of(out, "ENTER PAUSE (in seconds) FOR BETWEEN LEVELS"), 1);
    EXPECT_EQ(RUN_SETTINGS.PAUSE_RATE_SEC, 5.0f);
}

TEST_F(SettingsDialogueTest, LabelQuestionsShowTheCurrentName) {
    // After the long name, four blanks pass the units and cutoff of label 1 and the name and units
    // of label 2; finish comes at the second cutoff.
    const std::string out = run(blanks(1) + "2\n" + blanks(11) + "GOLDBEARING\n\n\n\n\nfinish\nC\n");
    EXPECT_EQ(count_of(out, "\r\n     ENTER NAME FOR LABEL 1  (max 8 char)\r\n"), 1);
    // The name is cut to eight characters when stored, and the later questions print the stored
    // name, so none of them shows GOLDBEARING.
    EXPECT_EQ(count_of(out, "\r\n     ENTER UNITS FOR GOLDBEAR(max 8 char)\r\n"), 1);
    EXPECT_EQ(count_of(out, "\r\n     ENTER CUTOFF GRADE FOR GOLDBEAR\r\n"), 1);
    EXPECT_EQ(count_of(out, "\r\n     ENTER NAME FOR LABEL 2  (max 8 char)\r\n"), 1);
    EXPECT_EQ(count_of(out, "\r\n     ENTER UNITS FOR LABEL2  (max 8 char)\r\n"), 1);
}

// Help at one question of each kind shows that question's topic and then the question again.
struct HelpCase {
    const char* id;
    // Counted with the default single label, which puts its three questions at 13 to 15 and the
    // pause at 16.
    int before;           // blank answers before the question
    const char* question;
    const char* help;     // the first line of its topic
};

const HelpCase HELPS[] = {
    {"text", 0, "ENTER INPUT FILENAME", "You must enter the name of the file containing the"},
    {"integer", 1, "ENTER NUMBER OF LABELS", "Enter the number of LABELS beyond the ROCK CODE.  For"},
    {"real-in-place", 6, "ENTER Z-ORIGIN BASE", "Enter the Z-reference for bench compositing.  This value"},
    {"real-validated", 12, "ENTER RADIUS FOR POLYGONS", "Enter the RADIUS for building the polygon template.  This"},
    {"label-name", 13, "ENTER NAME FOR LABEL", "Enter the LABEL names for the grade labels entered.  These"},
    {"label-units", 14, "ENTER UNITS FOR", "Enter the LABEL name UNITS for the grade labels entered."},
    {"label-cutoff", 15, "ENTER CUTOFF GRADE FOR", "Enter the LABEL CUTOFF values for the grade labels entered."},
    {"pause", 16, "ENTER PAUSE", "Enter the number of seconds for the graphics program to PAUSE"},
};

TEST_F(SettingsDialogueTest, HelpShowsTheTopicAndTheQuestionAgain) {
    for (const HelpCase& c : HELPS) {
        SCOPED_TRACE(c.id);
        // The empty line after help answers the wait below the topic; without it finish would be
        // taken by the wait.
        const std::string out = run(blanks(c.before) + "help\n\nfinish\nC\n");
        EXPECT_EQ(count_of(out, c.question), 2);
        EXPECT_EQ(count_of(out, c.help), 1);
    }
}

TEST_F(SettingsDialogueTest, EditStartsAgainWithTheValuesAsLeft) {
    const std::string out = run("NEW.PRN\nfinish\nE\nfinish\nC\n");
    EXPECT_EQ(count_of(out, "ENTER INPUT FILENAME"), 2);
    // The new name appears as the last response only in the second pass; the first pass still
    // showed the default.
    EXPECT_EQ(count_of(out, LAST + padded<32>("NEW.PRN")), 1);
    EXPECT_EQ(count_of(out, "INITIAL SETTINGS"), 2);
}

TEST_F(SettingsDialogueTest, OtherMenuAnswersShowTheSummaryAgain) {
    // Only the first character counts, in either case: "continue" is accepted, but " c" starts
    // with a blank and is not. The summary is shown once after finish and again after X, the empty
    // line and " c", four times in all.
    const std::string out = run("finish\nX\n\n c\ncontinue\n");
    EXPECT_EQ(count_of(out, "INITIAL SETTINGS"), 4);
    EXPECT_EQ(count_of(out, "ENTER INPUT FILENAME"), 1);
}

TEST_F(SettingsDialogueTest, MenuLayoutAndTheClearOnContinue) {
    const std::string out = run("finish\nC\n");
    const std::string choices = std::string("Enter \"C\" to Continue ") + "       \"E\" to Edit     " +
                                "       \"Q\" to Quit     ";
    const std::string menu = shown_lines({"", "", choices, "", "Enter Choice:"});
    // After the answer the first of the two empty records ends the prompt's line.
    EXPECT_EQ(out.substr(out.size() - menu.size() - 4 - CLEAR.size()), menu + "\r\n\r\n" + CLEAR);
}

TEST_F(SettingsDialogueTest, QuitStopsTheRun) {
    for (const char* answer : {"Q\n", "quit\n"}) {
        SCOPED_TRACE(answer);
        start(std::string("finish\n") + answer);
        try {
            settings_dialogue(SETTINGS_UNIT);
            // Reached only if quitting comes back to the caller; the stop has to leave the
            // dialogue as a RunEnd.
            ADD_FAILURE() << "the dialogue returned";
        } catch (const recio::RunEnd& end) {
            // Quitting is a normal end: status 0, a single blank as the text and no diagnostic.
            EXPECT_EQ(end.status, 0);
            EXPECT_EQ(end.text, " ");
            EXPECT_FALSE(end.diagnostic);
        }
    }
}

TEST_F(SettingsDialogueTest, EndOfInputAtTheMenuIsARunTimeError) {
    // The script ends after finish, so the menu finds no line to read; this must stop the run and
    // not count as an answer or show the menu for ever.
    start("finish\n");
    expect_run_time_error([&] { settings_dialogue(SETTINGS_UNIT); });
}

}  // namespace
