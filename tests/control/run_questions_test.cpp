// The interactive stages after the compositing: the run totals, the tonnage-factor
// questions and the plot window confirmation with its edit.
#include <string>

#include "dialogue_fixture.h"

namespace {

using namespace shared;
using namespace control;

// Plays scripted answers to the console stages that follow the compositing and checks both the
// text shown and the globals left behind. A test queues its input with start, sets the globals
// through found_rocks or window, calls one stage and then takes the console output. Each line of
// the script answers one prompt or one wait for a key, so the number of newlines must fit the path
// through the questions exactly.
class RunQuestionsTest : public DialogueFixture {
protected:
    // Three found codes: 1 with the factor 12.5 from the settings list, 23 and 150 without.
    void found_rocks() {
        NUM_FOUND_ROCKS = 3;
        FOUND_ROCK[1] = 1.0f;
        FOUND_ROCK[2] = 23.0f;
        FOUND_ROCK[3] = 150.0f;
        FOUND_TONNAGE_FACT[1] = 12.5f;
        // A factor of 0 stands for none yet: a blank answer cannot keep it, while it can keep the
        // 12.5 above.
        FOUND_TONNAGE_FACT[2] = 0.0f;
        FOUND_TONNAGE_FACT[3] = 0.0f;
    }
    void window(double xmin, double ymin, double xmax, double ymax) {
        XMIN = xmin;
        YMIN = ymin;
        XMAX = xmax;
        YMAX = ymax;
    }
};

const std::string LAST = std::string(15, ' ') + "Last response: ";
const std::string NEW = std::string(15, ' ') + "New  response: ";
// The ANSI sequences that clear the screen and move the cursor to the top left corner.
const std::string CLEAR = "\x1b[2J\x1b[H";

TEST_F(RunQuestionsTest, OverallTotalsAndTheWait) {
    // The single newline is used up by the wait at the end of the totals.
    start("\n");
    NUM_DRILL_HOLES = 3;
    NUM_ASSAY_INTERVALS = 40;
    // Seven digits fill the whole field, so no blank is left after the colon, while 3 and 40 are
    // padded on the left to the same width.
    NUM_COMPOSITE_INTERVALS = 1234567;
    show_overall_totals();
    EXPECT_EQ(recio::take_console_output(),
              shown_lines({"", "OVERALL TOTAL NUMBER",
                           "DRILL HOLES:      3  ASSAY INTERVALS:     40  COMPOSITE INTERVALS:1234567", "", "",
                           "Press Any key to continue"}) +
                  "\r\n");
}

TEST_F(RunQuestionsTest, TonnageQuestionLayout) {
    start("13\nfinish\n");
    found_rocks();
    ask_tonnage_factors(SETTINGS_UNIT);
    const std::string out = recio::take_console_output();
    const std::string first = shown_lines({"Total number of rock types:  3", CLEAR, "",
                                           "     ENTER TONNAGE FACTOR FOR ROCK:  1.", LAST + "     12.50", NEW});
    // Only the start of the output is compared, because the question for code 23 follows before
    // the script finishes.
    EXPECT_EQ(out.substr(0, first.size()), first);
}

TEST_F(RunQuestionsTest, KeptRefusedHelpAndFinish) {
    // Code 1 keeps 12.5 by a blank; code 23 refuses the blank (factor 0), shows help, refuses
    // -1, takes 13; "finish" at code 150 leaves it at 0.
    start("\n\n\nhelp\n\n-1\n\n13\nfinish\n");
    found_rocks();
    ask_tonnage_factors(SETTINGS_UNIT);
    EXPECT_EQ(FOUND_TONNAGE_FACT[1], 12.5f);
    EXPECT_EQ(FOUND_TONNAGE_FACT[2], 13.0f);
    EXPECT_EQ(FOUND_TONNAGE_FACT[3], 0.0f);
    const std::string out = recio::take_console_output();
    EXPECT_EQ(count_of(out, "ENTER TONNAGE FACTOR FOR ROCK:  1.\r\n"), 1);
    // Asked four times: for the refused blank, for help, for the refused -1 and for the accepted
    // 13. The empty lines in between answer the waits.
    EXPECT_EQ(count_of(out, "ENTER TONNAGE FACTOR FOR ROCK: 23.\r\n"), 4);
    // The code is shown in three columns with its decimal point, as in " 1." and "23."; "150."
    // needs four, so asterisks fill the field.
    EXPECT_EQ(count_of(out, "ENTER TONNAGE FACTOR FOR ROCK: ***\r\n"), 1);
    EXPECT_EQ(count_of(out, "New  response: Illegal TONNAGE FACTOR value\r\n\r\nPress Any key to continue\r\n"), 2);
    EXPECT_EQ(count_of(out, "Enter the ROCK TONNAGE FACTOR for each ROCK entered."), 1);
    EXPECT_EQ(count_of(out, "Total number of rock types:"), 1);
}

TEST_F(RunQuestionsTest, EveryCodeIsAskedAndABlankKeepsAFactorAboveZero) {
    // 2.5 for code 1; the blank for code 23 is refused, its wait, then 14; the blank keeps
    // the 11 of code 150.
    start("2.5\n\n\n14\n\n");
    found_rocks();
    // With a factor above 0 in place, the last blank of the script is accepted for code 150
    // instead of refused.
    FOUND_TONNAGE_FACT[3] = 11.0f;
    ask_tonnage_factors(SETTINGS_UNIT);
    EXPECT_EQ(FOUND_TONNAGE_FACT[1], 2.5f);
    EXPECT_EQ(FOUND_TONNAGE_FACT[2], 14.0f);
    EXPECT_EQ(FOUND_TONNAGE_FACT[3], 11.0f);
    EXPECT_EQ(count_of(recio::take_console_output(), "Illegal TONNAGE FACTOR value"), 1);
}

TEST_F(RunQuestionsTest, WindowEditShowsTheNewWindowBelowTheOld) {
    start("n\n1 2\n3 4\nY\n");
    window(100.0, 200.0, 1100.0, 700.0);
    confirm_plot_window();
    EXPECT_EQ(XMIN, 1.0);
    EXPECT_EQ(YMIN, 2.0);
    EXPECT_EQ(XMAX, 3.0);
    EXPECT_EQ(YMAX, 4.0);
    // The whole output is compared, so the clear may come only before the first window. The typed
    // answers are not part of the output, which is why the prompts run together on one line. The
    // deltas are maximum less minimum: 1100 - 100 = 1000 at first, 3 - 1 = 2 after the edit.
    EXPECT_EQ(recio::take_console_output(),
              shown_lines({" " + CLEAR, "", "Extremes allowing for size of 1.5 * RADIUS",
                           "XMIN:        100.0 YMIN:        200.0", "XMAX:       1100.0 YMAX:        700.0",
                           "XDELTA:     1000.0 YDELTA:      500.0",
                           "Are these values OK? (Y/N):Enter XMIN,YMIN: Enter XMAX,YMAX:  ", "",
                           "Extremes allowing for size of 1.5 * RADIUS", "XMIN:          1.0 YMIN:          2.0",
                           "XMAX:          3.0 YMAX:          4.0", "XDELTA:        2.0 YDELTA:        2.0",
                           "Are these values OK? (Y/N):"}));
}

struct WindowCase {
    const char* id;
    const char* input;
    double xmin, ymin, xmax, ymax;
    int screens;  // how often the window is shown
};

// Only an n or N in the first column opens the edit, so " n" accepts. A corner is read as
// free-form numbers: values may run over several lines, and a slash or an empty place before a
// comma keeps the old value. In values-over-two-lines the first edit gives 1, 2, 3, 4; then ",7"
// changes only YMIN and "8 /" only XMAX, which leaves 1, 7, 8, 4 after three screens.
const WindowCase WINDOWS[] = {
    {"yes", "Y\n", 10, 20, 30, 40, 1},
    {"empty-line-accepts", "\n", 10, 20, 30, 40, 1},
    {"leading-blank-accepts", " n\n", 10, 20, 30, 40, 1},
    {"other-letter-accepts", "x\n", 10, 20, 30, 40, 1},
    {"no-word-edits", "No\n-5 -6\n50 60\ny\n", -5, -6, 50, 60, 2},
    {"slash-keeps-corner", "N\n/\n50 60\ny\n", 10, 20, 50, 60, 2},
    {"values-over-two-lines", "n\n1\n2\n3,4\nn\n,7\n8 /\n\n", 1, 7, 8, 4, 3},
    {"min-above-max-taken", "n\n99 99\n1 1\n\n", 99, 99, 1, 1, 2},
};

TEST_F(RunQuestionsTest, WindowAnswers) {
    for (const WindowCase& c : WINDOWS) {
        SCOPED_TRACE(c.id);
        start(c.input);
        // Set again for each case, since an edit leaves its corners in the globals and the slash
        // case needs the old 10 and 20.
        window(10.0, 20.0, 30.0, 40.0);
        confirm_plot_window();
        EXPECT_EQ(XMIN, c.xmin);
        EXPECT_EQ(YMIN, c.ymin);
        EXPECT_EQ(XMAX, c.xmax);
        EXPECT_EQ(YMAX, c.ymax);
        const std::string out = recio::take_console_output();
        EXPECT_EQ(count_of(out, "Extremes allowing for size of 1.5 * RADIUS"), c.screens);
        // One clear per call, however often the window is shown again.
        EXPECT_EQ(count_of(out, CLEAR), 1);
    }
}

TEST_F(RunQuestionsTest, WindowValueThatIsNoNumberEndsTheRun) {
    start("n\nabc\n");
    window(10.0, 20.0, 30.0, 40.0);
    // A word where a number belongs is not asked again; it ends the run with a run-time error.
    expect_run_time_error([] { confirm_plot_window(); });
}

}  // namespace
