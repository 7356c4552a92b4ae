// The ends of the run: the stop, the entry wrapper that turns a RunEnd into its text and exit
// status (closing every unit), the end of a run interrupted by a signal, the start-up's
// standard streams, the command-line argument reader and the test mode.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cfenv>
#include <exception>
#include <iterator>
#include <string>

#include "fpu.h"
#include "units_internal.h"

namespace recio {

namespace {

constexpr std::string_view INTERNAL_FAILURE = "VARN: internal failure: ";
constexpr std::string_view LINE_END = "\r\n";

// The signals that interrupt a run, and the exit status of an interrupted run: 128 + the
// signal's number, as a shell shows a program that the signal ended.
constexpr int INTERRUPTING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int SIGNAL_STATUS_BASE = 128;
constexpr std::string_view INTERRUPTED_TEXT = " run interrupted";
constexpr std::string_view INTERRUPTED_LINE = " run interrupted\r\n";

// Where the standard streams go when the run starts without one of them.
constexpr const char* NULL_DEVICE = "/dev/null";
constexpr std::string_view NO_STANDARD_STREAMS = "cannot open the null device for a closed standard stream";

int saved_argc = 0;
char** saved_argv = nullptr;

// How deep the layer is inside work that a signal handler must not see half done, and the
// signal noted meanwhile (0: none).
volatile sig_atomic_t busy_depth = 0;
volatile sig_atomic_t noted_signal = 0;

[[noreturn]] void end_interrupted() {
    const int signal_number = noted_signal;
    noted_signal = 0;
    throw RunEnd{SIGNAL_STATUS_BASE + signal_number, std::string(INTERRUPTED_TEXT), true};
}

// SIGINT, SIGTERM, SIGHUP. Between two transfers the tables of the layer are whole: what the
// run has written is written out, the line and the message go to the console streams and the
// run ends here (its scratch files go with their descriptors). Inside a transfer the signal
// is noted, and the layer ends the run as a stop does once the transfer is done.
void on_interrupt(int signal_number) {
    if (busy_depth != 0) {
        noted_signal = signal_number;
        return;
    }
    detail::console().end_line_in_signal();
    detail::write_error_stream(INTERRUPTED_LINE);
    detail::write_back_all_in_signal();
    _exit(SIGNAL_STATUS_BASE + signal_number);
}

// The handlers of the interrupting signals, and the actions they replace. A signal that the
// run was started ignoring (nohup, say) stays ignored.
struct InterruptHandlers {
    struct sigaction before[std::size(INTERRUPTING_SIGNALS)] {};

    InterruptHandlers() {
        struct sigaction action {};
        action.sa_handler = on_interrupt;
        sigemptyset(&action.sa_mask);
        for (int signal_number : INTERRUPTING_SIGNALS) sigaddset(&action.sa_mask, signal_number);
        // No SA_RESTART: a wait for console input returns, so the layer sees the signal.
        action.sa_flags = 0;
        for (std::size_t i = 0; i < std::size(INTERRUPTING_SIGNALS); ++i) {
            sigaction(INTERRUPTING_SIGNALS[i], nullptr, &before[i]);
            if (before[i].sa_handler != SIG_IGN) sigaction(INTERRUPTING_SIGNALS[i], &action, nullptr);
        }
    }
    ~InterruptHandlers() {
        for (std::size_t i = 0; i < std::size(INTERRUPTING_SIGNALS); ++i)
            sigaction(INTERRUPTING_SIGNALS[i], &before[i], nullptr);
        noted_signal = 0;
    }
};

// A standard descriptor that is closed at the start would be taken by the first file the
// run opens, and the console text would go into that file: each gets the null device.
bool claim_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // Every lower descriptor is open, so the null device takes this one.
        const int null_fd = ::open(NULL_DEVICE, O_RDWR);
        if (null_fd != fd) {
            if (null_fd >= 0) ::close(null_fd);
            return false;
        }
    }
    return true;
}

void write_diagnostic(std::string_view text) {
    detail::write_error_stream(std::string(text) + std::string(LINE_END));
}

// Ends a pending console line, writes the stop text or the diagnostic, closes every unit
// and gives the exit status. A unit whose output cannot be written out turns a stop into
// that unit's run-time error. `text_line`: false for a program that returned without a stop,
// which writes no line.
int finish(const RunEnd& end, bool text_line) {
    // A signal now changes nothing: the run is ending as it is.
    detail::LayerBusy busy;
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

// The end of a run that failed outside the program's own ends: the diagnostic, every unit
// closed, status STARTUP_FAILURE_STATUS. Nothing escapes from here, so that run_program never
// throws: the diagnostic goes out in pieces, with no text built for it, and a failure while
// the console line is ended or the units are closed changes nothing.
int internal_failure(std::string_view what) noexcept {
    detail::LayerBusy busy;
    try {
        detail::console().end_line();
    } catch (...) {
    }
    detail::write_error_stream(INTERNAL_FAILURE);
    detail::write_error_stream(what);
    detail::write_error_stream(LINE_END);
    try {
        detail::close_all_units();
    } catch (...) {
    }
    return STARTUP_FAILURE_STATUS;
}

}  // namespace

namespace detail {

LayerBusy::LayerBusy() noexcept { busy_depth = busy_depth + 1; }
LayerBusy::~LayerBusy() { busy_depth = busy_depth - 1; }

void end_if_interrupted() {
    if (noted_signal != 0 && busy_depth == 0) end_interrupted();
}

void end_at_interrupted_wait() {
    if (noted_signal != 0) end_interrupted();
}

}  // namespace detail

void stop(std::string_view text) { throw RunEnd{0, std::string(text), false}; }

int run_program(void (*program)(), int argc, char** argv) noexcept {
    if (!claim_standard_descriptors()) return internal_failure(NO_STANDARD_STREAMS);
    saved_argc = argc;
    saved_argv = argv;
    detail::forget_run_files();
    const InterruptHandlers interrupt_handlers;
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
    detail::forget_run_files();
    detail::console().reset(true, console_input);
}

std::string take_console_output() { return detail::console().take_output(); }

}  // namespace recio
