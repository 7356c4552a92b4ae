// The ends of the run: the stop, the entry wrapper that turns a RunEnd into its text and exit
// status (closing every unit), the command-line argument reader and the test mode.
#include <signal.h>

#include <cfenv>
#include <exception>
#include <string>

#include "fpu.h"
#include "units_internal.h"

namespace recio {

namespace {

// The exit status of a failure outside the program's own ends (an unexpected exception).
constexpr int STARTUP_FAILURE_STATUS = 255;
constexpr std::string_view INTERNAL_FAILURE = "VARN: internal failure: ";
constexpr std::string_view LINE_END = "\r\n";

int saved_argc = 0;
char** saved_argv = nullptr;

void write_diagnostic(std::string_view text) {
    detail::write_error_stream(std::string(text) + std::string(LINE_END));
}

// Ends a pending console line, writes the stop text or the diagnostic, closes every unit
// and gives the exit status. A unit whose output cannot be written out turns a stop into
// that unit's run-time error. `text_line`: false for a program that returned without a stop,
// which writes no line.
int finish(const RunEnd& end, bool text_line) {
    detail::Console& con = detail::console();
    con.end_line();
    if (end.diagnostic) {
        write_diagnostic(end.text);
    } else if (text_line) {
        con.write_raw(end.text + std::string(LINE_END));
    }
    std::optional<RunEnd> failure = detail::close_all_units();
    if (failure && end.status == 0) {
        write_diagnostic(failure->text);
        return failure->status;
    }
    return end.status;
}

int internal_failure(std::string_view what) {
    detail::console().end_line();
    write_diagnostic(std::string(INTERNAL_FAILURE) + std::string(what));
    detail::close_all_units();
    return STARTUP_FAILURE_STATUS;
}

}  // namespace

void stop(std::string_view text) { throw RunEnd{0, std::string(text), false}; }

int run_program(void (*program)(), int argc, char** argv) {
    saved_argc = argc;
    saved_argv = argv;
    const int traps_before = fegetexcept();
    // A standard output whose reader has gone (a closed pipe) loses the console's text but
    // does not end the run: the files still get all that the run writes to them.
    struct sigaction ignore_pipe {};
    ignore_pipe.sa_handler = SIG_IGN;
    sigemptyset(&ignore_pipe.sa_mask);
    struct sigaction pipe_before {};
    sigaction(SIGPIPE, &ignore_pipe, &pipe_before);
    int status = STARTUP_FAILURE_STATUS;
    try {
        try {
            detail::enable_fp_traps();
            program();
            status = finish(RunEnd{0, {}, false}, false);
        } catch (const RunEnd& end) {
            status = finish(end, true);
        }
    } catch (const std::exception& e) {
        status = internal_failure(e.what());
    } catch (...) {
        status = internal_failure("unknown exception");
    }
    // In-process callers (the tests) go on with the traps they had.
    fedisableexcept(FE_ALL_EXCEPT);
    feclearexcept(FE_ALL_EXCEPT);
    if (traps_before != 0) feenableexcept(traps_before);
    sigaction(SIGPIPE, &pipe_before, nullptr);
    return status;
}

void command_argument(std::int32_t number, Text<2>& buffer, std::int16_t& status) {
    if (number < 0 || saved_argv == nullptr || number >= saved_argc || saved_argv[number] == nullptr) {
        assign(buffer, {});
        status = -1;
        return;
    }
    const std::string_view argument(saved_argv[number]);
    assign(buffer, argument);
    // The status of a present argument is its length.
    status = static_cast<std::int16_t>(argument.size() < 32767 ? argument.size() : 32767);
}

void reset_for_tests(std::string_view console_input) {
    detail::close_all_units();
    detail::console().reset(true, console_input);
}

std::string take_console_output() { return detail::console().take_output(); }

}  // namespace recio
