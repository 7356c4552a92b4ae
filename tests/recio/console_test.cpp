// The console: carriage control, the pending line that the next record, a read or the stop
// ends, "$" prompts, lines of standard input, its end, and the wait hook.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "recio/errors.h"
#include "recio/recio.h"
#include "recio/units_internal.h"
#include "run_end_check.h"

namespace recio {
namespace {

using testing::ends_run;

// One step of a console session: a write of `text` under `format`, or (format null) an
// Enter wait.
struct Step {
    const char* format;
    const char* text;
};

struct SessionCase {
    const char* id;
    std::vector<Step> steps;
    const char* input;
    const char* stop_text;
    std::string output;  // standard output of the whole run, the stop text included
};

const SessionCase* current_session = nullptr;

// Runs the steps of `current_session`, then stops with its stop text.
void run_session() {
    for (const Step& step : current_session->steps) {
        if (step.format == nullptr) {
            wait_for_enter();
        } else {
            write(CONSOLE, Format(step.format), {step.text});
        }
    }
    stop(current_session->stop_text);
}

const std::string CLEAR = " \x1b[2J\x1b[H";

TEST(Console, CarriageControlAndLineEnds) {
    const SessionCase cases[] = {
        {"blank starts a line", {{"(A)", " One"}, {"(A)", " Two"}}, "", "S", "One\r\nTwo\r\nS\r\n"},
        {"zero leaves a blank line", {{"(A)", " One"}, {"(A)", "0Two"}}, "", "S", "One\r\n\r\nTwo\r\nS\r\n"},
        {"zero as first record", {{"(A)", "0Two"}}, "", "S", "\r\nTwo\r\nS\r\n"},
        {"one starts a page", {{"(A)", " One"}, {"(A)", "1Two"}}, "", "S", "One\r\n\fTwo\r\nS\r\n"},
        {"plus returns to the start", {{"(A)", " One"}, {"(A)", "+Two"}}, "", "S", "One\rTwo\r\nS\r\n"},
        {"other characters start a line", {{"(A)", "XOne"}, {"(A)", "-Two"}}, "", "S", "One\r\nTwo\r\nS\r\n"},
        {"empty records and ANSI", {{"(/,/,A)", CLEAR.c_str()}}, "", " ", "\r\n\r\n\x1b[2J\x1b[H\r\n \r\n"},
        {"line ends before a read",
         {{"(A)", " Press Any key to continue"}, {nullptr, nullptr}, {"(A)", " Next"}},
         "\n", "S", "Press Any key to continue\r\nNext\r\nS\r\n"},
        {"prompt keeps the cursor at a read", {{"(A,$)", " Enter: "}, {nullptr, nullptr}, {"(A)", " Next"}},
         "42\r\n", "S", "Enter: Next\r\nS\r\n"},
        {"prompt line ends at the stop", {{"(A,$)", " Enter: "}}, "", "S", "Enter: \r\nS\r\n"},
        {"nothing pending after a read", {{nullptr, nullptr}, {nullptr, nullptr}, {"(A)", " Done"}},
         "a\nb\n", "", "Done\r\n\r\n"},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.id);
        reset_for_tests(c.input);
        current_session = &c;
        EXPECT_EQ(run_program(run_session, 0, nullptr), 0);
        EXPECT_EQ(take_console_output(), c.output);
    }
    reset_for_tests();
}

TEST(Console, InputLinesDropTheirLineEnds) {
    const std::string long_line(100, 'x');
    reset_for_tests("first\r\nsecond\n\n" + long_line + "\nlast\r");
    detail::Console& con = detail::console();
    std::vector<std::string> lines;
    std::string_view text;
    for (std::size_t i = 0; con.line(i, text); ++i) lines.emplace_back(text);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", long_line, "last"}));
    reset_for_tests();
}

// Standard input comes in pieces of a few kilobytes: a line longer than many pieces, and
// line ends that fall on a piece's edge (a CR last in one piece, its LF first in the next).
TEST(Console, LinesLongerThanOnePieceOfInput) {
    const std::string megabyte(1 << 20, 'y');
    std::string input = megabyte + "\r\n";
    const std::size_t edge = 4096 * 300;  // a piece's edge beyond the first line
    const std::string before_edge(edge - input.size() - 1, 'z');
    input += before_edge + "\r\n" + "after\n";
    reset_for_tests(input);
    detail::Console& con = detail::console();
    std::vector<std::string> lines;
    std::string_view text;
    for (std::size_t i = 0; con.line(i, text); ++i) lines.emplace_back(text);
    EXPECT_EQ(lines, (std::vector<std::string>{megabyte, before_edge, "after"}));
    reset_for_tests();
}

TEST(Console, FreeFormReadTakesTheNextLine) {
    reset_for_tests("1 2\n  3.5\n");
    std::int32_t a = 0, b = 0;
    float c = 0.0f;
    read_free(CONSOLE, {a, b});
    read_free(CONSOLE, {c});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3.5f);
    reset_for_tests();
}

TEST(Console, EndOfInputAtAReadIsRunTimeError) {
    const char* const EOF_DIAGNOSTIC = "run-time error F6501: READ(CON) - end of file encountered";
    reset_for_tests("only line\n");
    wait_for_enter();
    EXPECT_TRUE(ends_run([] { wait_for_enter(); }, 1, EOF_DIAGNOSTIC));
    // Even a read that asks for a status: a dialogue must not wait for ever.
    float value = 0.0f;
    EXPECT_TRUE(ends_run([&] { read_free_status(CONSOLE, {value}); }, 1, EOF_DIAGNOSTIC));
    reset_for_tests();
}

// Standard input from a pipe that the hook itself fills once it has run a few times.
TEST(Console, WaitHookRunsWhileNoLineHasCome) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const int saved_input = ::dup(0);
    ASSERT_EQ(::dup2(ends[0], 0), 0);
    static int calls = 0;
    static int feed = -1;
    calls = 0;
    feed = ends[1];
    detail::console().reset(false, {});
    set_console_wait_hook([] {
        if (++calls == 3) {
            EXPECT_EQ(::write(feed, "go\n", 3), 3);
        }
    });
    wait_for_enter();
    EXPECT_EQ(calls, 3);
    set_console_wait_hook(nullptr);
    ::dup2(saved_input, 0);
    ::close(saved_input);
    ::close(ends[0]);
    ::close(ends[1]);
    reset_for_tests();
}

}  // namespace
}  // namespace recio
