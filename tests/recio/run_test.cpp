// The ends of a run: the stop, run-time and mathematical errors (text, stream, status), the
// units closed at the end, the command-line argument, and the floating-point traps.
#include <gtest/gtest.h>

#include <csignal>
#include <cfloat>
#include <cmath>
#include <stdexcept>

#include <unistd.h>

#include "recio/errors.h"
#include "recio/recio.h"
#include "recio/units_internal.h"
#include "run_end_check.h"

namespace recio {
namespace {

using testing::ends_run;
using testing::file_text;
using testing::write_file;

// Fixture for whole runs: run sends a program through run_program and leaves the text of both
// streams in stdout_ and stderr_ until the next call overwrites them. A test with two runs must
// therefore check the first result before it starts the second.
class Run : public testing::InFreshFolder {
protected:
    // Runs `program` and keeps what it wrote on standard output and standard error.
    int run(void (*program)(), std::vector<const char*> arguments = {"varn"}) {
        ::testing::internal::CaptureStderr();
        // The pointers are copied into the fixture, so the array handed to run_program outlives
        // this call. No null pointer follows the last one, which makes the count the sole bound.
        argv_.assign(arguments.begin(), arguments.end());
        const int status = run_program(program, static_cast<int>(argv_.size()), const_cast<char**>(argv_.data()));
        // Ends the capture begun above. GoogleTest allows one standard error capture at a time, so
        // an exception escaping run_program would leave it open and block the next run.
        stderr_ = ::testing::internal::GetCapturedStderr();
        // Console text does not come from a stream capture but from the record layer, and is
        // fetched after the run so that the stop text is included.
        stdout_ = take_console_output();
        return status;
    }
    std::string stdout_;
    std::string stderr_;

private:
    std::vector<const char*> argv_;
};

const Format LINE{"(A)"};

// The stop text keeps the blanks at both its ends and gains CR LF when written; the text inside
// the RunEnd has no line end, as the last check shows.
TEST_F(Run, StopWritesItsTextOnStandardOutput) {
    EXPECT_EQ(run([] { stop(" Usage: VARN [-v] "); }), 0);
    EXPECT_EQ(stdout_, " Usage: VARN [-v] \r\n");
    EXPECT_EQ(stderr_, "");
    EXPECT_TRUE(ends_run([] { stop(" "); }, 0, " "));
}

TEST_F(Run, RunTimeErrorWritesItsDiagnosticOnStandardError) {
    EXPECT_EQ(run([] {
                  write(CONSOLE, LINE, {" Reading"});
                  open(11, "SAMPLE.PRN", Status::Old);
              }),
              1);
    // The console record written before the error is still delivered. Its leading blank is
    // dropped, so " Reading" arrives as "Reading", whereas a stop text keeps its leading blank.
    EXPECT_EQ(stdout_, "Reading\r\n");
    EXPECT_EQ(stderr_, "run-time error F6101: OPEN(SAMPLE.PRN) - file not found\r\n");
}

TEST_F(Run, OtherFailuresEndWithStatus255) {
    EXPECT_EQ(run([] { throw std::runtime_error("broken table"); }), 255);
    EXPECT_EQ(stderr_, "VARN: internal failure: broken table\r\n");
    EXPECT_EQ(run([] {}), 0);  // a program that returns ends like a stop without text
    EXPECT_EQ(stdout_, "");
    // Any other thrown value; the pending console line is ended first.
    EXPECT_EQ(run([] {
                  write(CONSOLE, LINE, {" X"});
                  throw 7;
              }),
              255);
    EXPECT_EQ(stdout_, "X\r\n");
    EXPECT_EQ(stderr_, "VARN: internal failure: unknown exception\r\n");
}

TEST_F(Run, EveryEndClosesTheUnits) {
    write_file("OLD.POL", "an earlier run's polygon\n");
    EXPECT_EQ(run([] {
                  open(14, "OLD.POL", Status::Unknown);
                  open(15, "REPORT.TXT", Status::Unknown);
                  // Units 12 and 22 are still open at the stop, yet the folder listing below holds
                  // just the two named files.
                  open(12, "", Status::Scratch, Access::Direct, 52);
                  open(22, "", Status::Unknown);
                  write(15, LINE, {"report line"});
                  write(22, LINE, {"answer"});
                  stop(" ");
              }),
              0);
    EXPECT_EQ(file_text("REPORT.TXT"), "report line\r\n");
    EXPECT_EQ(file_text("OLD.POL"), "");  // opened and never written
    EXPECT_EQ(entries(), (std::vector<std::string>{"OLD.POL", "REPORT.TXT"}));

    EXPECT_EQ(run([] {
                  open(14, "POLY.TXT", Status::Unknown);
                  write(14, LINE, {"polygon"});
                  std::int32_t value = 0;
                  // After the write the unit stands behind its last record, so this read meets the
                  // end of the file. read_free reports no status to its caller, so the run ends
                  // here, and the polygon record must still reach the file.
                  read_free(14, {value});
              }),
              1);
    EXPECT_EQ(stderr_, "run-time error F6501: READ(POLY.TXT) - end of file encountered\r\n");
    EXPECT_EQ(file_text("POLY.TXT"), "polygon\r\n");
}

// Output that cannot be written out at the end turns the stop into that unit's error.
TEST_F(Run, OutputLostAtTheEndIsRunTimeError) {
    EXPECT_EQ(run([] {
                  // On Linux /dev/full opens normally but refuses data with a no-space error. The
                  // write below passes because its record is still pending; the refusal surfaces
                  // at the close, hence CLOSE in the message.
                  open(15, "/dev/full", Status::Unknown);
                  write(15, LINE, {"report line"});
                  stop(" ");
              }),
              1);
    EXPECT_EQ(stdout_, " \r\n");
    EXPECT_EQ(stderr_, "run-time error F6401: CLOSE(/dev/full) - write refused by the system\r\n");
}

// Standard output whose reader has gone: the console's text is lost, the run goes on to its
// stop and the files get what it wrote.
TEST_F(Run, ClosedStandardOutputDoesNotEndTheRun) {
    // The statement runs in a child process, so replacing descriptor 1 does not disturb the test
    // program's own output.
    EXPECT_EXIT(
        {
            int ends[2];
            if (::pipe(ends) != 0) std::_Exit(2);
            ::close(ends[0]);
            ::dup2(ends[1], 1);
            detail::console().reset(false, {});
            std::_Exit(run_program(
                [] {
                    open(15, "REPORT.TXT", Status::Unknown);
                    // The pipe has no reader left, so writing to it raises SIGPIPE, whose default
                    // action kills the process. Exit code 0 is reached only if neither the signal
                    // nor the failed write ends the run.
                    write(CONSOLE, LINE, {" lost"});
                    write(15, LINE, {"report line"});
                    stop(" ");
                },
                0, nullptr));
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(file_text("REPORT.TXT"), "report line\r\n");
}

TEST_F(Run, CommandArgumentGivesTwoCharactersBlankPadded) {
    struct Case {
        std::vector<const char*> argv;
        const char* buffer;
        // Expected status: the full length of the argument, even when the buffer holds less of it,
        // or -1 when there is no such argument. "-verbose" gives 8 while the buffer gets just
        // "-v".
        std::int16_t status;
    };
    const Case cases[] = {
        {{"varn"}, "  ", -1},
        {{"varn", "-verbose", "x"}, "-v", 8},
        {{"varn", "x"}, "x ", 1},
        {{"varn", ""}, "  ", 0},
    };
    // Static because run takes a plain function pointer: a lambda that captured locals would not
    // convert to one.
    static Text<2> buffer;
    static std::int16_t status;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv.size() > 1 ? c.argv[1] : "(none)");
        EXPECT_EQ(run(
                      [] {
                          // The question marks prove that both characters get overwritten, also
                          // when the argument is missing and the result is two blanks.
                          buffer = {'?', '?'};
                          command_argument(1, buffer, status);
                      },
                      c.argv),
                  0);
        EXPECT_EQ(std::string_view(buffer.data(), 2), c.buffer);
        EXPECT_EQ(status, c.status);
    }
}

TEST(Errors, CheckedMathFunctions) {
    EXPECT_EQ(checked_remainder(7.5L, 2.0L), 1.5L);
    // The quotient is cut toward zero: -7.5 / 2 gives -3, which leaves -7.5 + 6 = -1.5.
    EXPECT_EQ(checked_remainder(-7.5L, 2.0L), -1.5L);  // the sign of the dividend
    EXPECT_EQ(checked_remainder(370.0L, 360.0L), 10.0L);
    const long double LIMIT = 9223372036854775808.0L;  // 2^63
    EXPECT_EQ(checked_sin(1.0L), sinl(1.0L));
    // Half the limit, 2^62, is still computed; the limit itself is refused with either sign, so
    // the accepted range excludes its ends.
    EXPECT_EQ(checked_cos(LIMIT / 2), cosl(LIMIT / 2));
    EXPECT_TRUE(ends_run([] { checked_remainder(5.0L, 0.0L); }, 1, "math error M6201: AMOD - domain error"));
    EXPECT_TRUE(ends_run([&] { checked_sin(LIMIT); }, 1, "math error M6202: SIN - total loss of significance"));
    EXPECT_TRUE(ends_run([&] { checked_cos(-LIMIT); }, 1, "math error M6202: COS - total loss of significance"));
}

TEST(Errors, EveryNumberHasAMessage) {
    for (int code : {FILE_NOT_FOUND, CANNOT_OPEN, EMPTY_FILE_NAME, BAD_RECORD_LENGTH, UNIT_NOT_OPEN, WRONG_ACCESS,
                     WRITE_FAILED, RECORD_TOO_LONG, READ_ONLY_FILE, BAD_RECORD_NUMBER, END_OF_FILE_ERROR,
                     INVALID_NUMBER, RECORD_NOT_FOUND, FORMAT_ERROR, READ_FAILED, NAMELIST_ERROR, NUL_IN_FILE_NAME,
                     FILE_ALREADY_OPEN, FILE_IS_INPUT, FILE_ALREADY_WRITTEN, INPUT_WITHOUT_END}) {
        EXPECT_NE(error_message(code), "") << code;
    }
    EXPECT_TRUE(ends_run([] { runtime_error(NAMELIST_ERROR, Operation::Read, 22, "unknown key FOO in line 3"); }, 1,
                         "run-time error F6601: READ(unit 22) - unknown key FOO in line 3"));
}

// Floating-point faults end the run at once with 128 + the fault's number.
void divide_by_zero() {
    // volatile keeps the compiler from folding the division at compile time, so the fault is
    // raised while the program runs.
    volatile double zero = 0.0;
    volatile double result = 1.0 / zero;
    (void)result;
    // Reached if the trap is not enabled; the run then ends with status 0 and the exit code check
    // fails.
    stop("not reached");
}
void invalid_operation() {
    volatile double zero = 0.0;
    volatile double result = zero / zero;
    (void)result;
    stop("not reached");
}
void overflow() {
    // The doubled value exceeds the double range, and storing it in a double keeps the overflow in
    // that type.
    volatile double big = DBL_MAX;
    volatile double result = big * 2.0;
    (void)result;
    stop("not reached");
}
void extended_overflow() {
    // On x86-64, long double arithmetic uses the x87 unit, whose exception mask is separate from
    // the SSE one for double. Enabling traps in one mask alone would miss this case or the
    // previous one.
    volatile long double big = LDBL_MAX;
    volatile long double result = big * 2.0L;
    (void)result;
    stop("not reached");
}

TEST_F(Run, FloatingPointFaultsEndTheRun) {
    // A fault ends the whole process, so these programs run in a child and not through run. The
    // exit code matches the message number: 128 + 3 = 131 for M6103.
    EXPECT_EXIT(run_program(divide_by_zero, 0, nullptr), ::testing::ExitedWithCode(131),
                "^run-time error M6103: floating-point division by zero\r\n$");
    EXPECT_EXIT(run_program(invalid_operation, 0, nullptr), ::testing::ExitedWithCode(129),
                "^run-time error M6101: floating-point invalid operation\r\n$");
    EXPECT_EXIT(run_program(overflow, 0, nullptr), ::testing::ExitedWithCode(132),
                "^run-time error M6104: floating-point overflow\r\n$");
    EXPECT_EXIT(run_program(extended_overflow, 0, nullptr), ::testing::ExitedWithCode(132), "M6104");
}

// The trap ends the run, but what the files had pending still reaches them.
TEST_F(Run, FaultWritesPendingFileOutput) {
    write_file("OLD.POL", "an earlier run's polygon\n");
    // The record is still pending when the fault strikes, and OLD.POL is open but unwritten. Both
    // must end up as they would after a normal stop.
    EXPECT_EXIT(run_program(
                    [] {
                        open(14, "OLD.POL", Status::Unknown);
                        open(15, "REPORT.TXT", Status::Unknown);
                        write(15, LINE, {"before the fault"});
                        divide_by_zero();
                    },
                    0, nullptr),
                ::testing::ExitedWithCode(131), "M6103");
    EXPECT_EQ(file_text("REPORT.TXT"), "before the fault\r\n");
    EXPECT_EQ(file_text("OLD.POL"), "");
}

// A number too large for its target is a failed read, not a trap.
TEST_F(Run, OutOfRangeNumberInInputDoesNotTrap) {
    // 1E99 is beyond float (about 3.4E38) but fits a double; 1E999 is beyond double too (about
    // 1.8E308). Each line thus overflows the target that reads it.
    write_file("HOLES.PRN", "1E99\n1E999\n");
    EXPECT_EQ(run([] {
                  open(11, "HOLES.PRN", Status::Old);
                  float single = 0.0f;
                  double twice = 0.0;
                  // These stops have status 0 as well, so the status cannot tell a failure from
                  // success; the check of stdout_ for "OK" does.
                  if (read_free_status(11, {single}) != INVALID_NUMBER) stop("single converted");
                  // A read with no items skips the line on which the failed read stayed.
                  read_free(11, {});
                  if (read_free_status(11, {twice}) != INVALID_NUMBER) stop("double converted");
                  stop("OK");
              }),
              0);
    EXPECT_EQ(stdout_, "OK\r\n");
}

}  // namespace
}  // namespace recio

namespace recio {
namespace {

// A run started without standard output: the file opened first must not take descriptor 1,
// or the console text would be written into it.
TEST_F(Run, ClosedStandardStreamsGetTheNullDevice) {
    write_file("HOLES.PRN", "ZXDH-87-123B\n");
    EXPECT_EXIT(
        {
            ::close(0);
            ::close(1);
            detail::console().reset(false, {});
            std::_Exit(run_program(
                [] {
                    open(11, "HOLES.PRN", Status::Old);
                    open(15, "REPORT.TXT", Status::Unknown);
                    write(CONSOLE, LINE, {" console text"});
                    write(15, LINE, {"report line"});
                    stop(" ");
                },
                0, nullptr));
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(file_text("HOLES.PRN"), "ZXDH-87-123B\n");
    EXPECT_EQ(file_text("REPORT.TXT"), "report line\r\n");
}

// An interrupting signal between two transfers: what the files had pending reaches them, a
// file the run never wrote holds nothing (as at a stop), the message goes to standard error
// and the status is 128 + the signal's number.
TEST_F(Run, SignalBetweenTransfersEndsTheRunAtOnce) {
    struct SignalCase {
        int number;
        int status;
    };
    static int signal_number = 0;
    for (const SignalCase c : {SignalCase{SIGINT, 130}, SignalCase{SIGTERM, 143}, SignalCase{SIGHUP, 129}}) {
        SCOPED_TRACE(c.number);
        write_file("OLD.POL", "an earlier run's polygon\n");
        signal_number = c.number;
        EXPECT_EXIT(run_program(
                        [] {
                            open(14, "OLD.POL", Status::Unknown);
                            open(15, "REPORT.TXT", Status::Unknown);
                            write(15, LINE, {"before the signal"});
                            std::raise(signal_number);
                            stop("not reached");
                        },
                        0, nullptr),
                    ::testing::ExitedWithCode(c.status), "^ run interrupted\r\n$");
        EXPECT_EQ(file_text("REPORT.TXT"), "before the signal\r\n");
        EXPECT_EQ(file_text("OLD.POL"), "");
    }
}

// A signal while the layer waits for a console line (here it comes while the plot's wait
// hook runs): the wait ends, and the run ends as a stop does, with the signal's status.
TEST_F(Run, SignalDuringAConsoleWaitEndsTheRunLikeAStop) {
    EXPECT_EXIT(
        {
            int ends[2];
            if (::pipe(ends) != 0) std::_Exit(2);
            ::dup2(ends[0], 0);
            detail::console().reset(false, {});
            std::_Exit(run_program(
                [] {
                    open(15, "REPORT.TXT", Status::Unknown);
                    write(15, LINE, {"before the wait"});
                    set_console_wait_hook([] { std::raise(SIGTERM); });
                    wait_for_enter();
                    stop("not reached");
                },
                0, nullptr));
        },
        ::testing::ExitedWithCode(143), "^ run interrupted\r\n$");
    EXPECT_EQ(file_text("REPORT.TXT"), "before the wait\r\n");
}

// In-process callers get back the signal actions they had.
TEST_F(Run, SignalActionsAreRestoredAfterTheRun) {
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    EXPECT_EQ(run([] { stop(" "); }), 0);
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace recio
