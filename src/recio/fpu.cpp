// Floating-point traps (x86-64, glibc): the traps that end the run with status 128 + the
// fault's number, and the handler that writes the fault's diagnostic.
#include "fpu.h"

#include <signal.h>
#include <unistd.h>

#include <cfenv>
#include <cstring>

#include "errors.h"
#include "units_internal.h"

namespace recio::detail {

namespace {

constexpr int TRAPPED = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

int fault_code(int si_code) noexcept {
    switch (si_code) {
    case FPE_FLTDIV: return FP_DIVIDE_BY_ZERO;
    case FPE_INTDIV: return INT_DIVIDE_BY_ZERO;
    case FPE_FLTOVF: return FP_OVERFLOW;
    // An invalid operation (FPE_FLTINV) or a code the processor does not name. Underflow
    // and inexact results are never trapped, so they do not come here.
    default: return FP_INVALID;
    }
}

// Builds "run-time error M6103: floating-point division by zero" CR LF without the heap:
// only async-signal-safe calls happen here.
void on_fp_fault(int, siginfo_t* info, void*) {
    const int code = fault_code(info != nullptr ? info->si_code : 0);
    console().end_line_in_signal();
    char text[128] = "run-time error M";
    std::size_t n = std::strlen(text);
    char digits[12];
    std::size_t d = 0;
    for (int v = code; v > 0 && d < sizeof digits; v /= 10) digits[d++] = static_cast<char>('0' + v % 10);
    while (d > 0) text[n++] = digits[--d];
    text[n++] = ':';
    text[n++] = ' ';
    for (const char* m = math_message(code); *m != '\0' && n < sizeof text - 2; ++m) text[n++] = *m;
    text[n++] = '\r';
    text[n++] = '\n';
    write_error_stream(std::string_view(text, n));
    write_back_all_in_signal();
    _exit(fp_fault_status(code));
}

}  // namespace

void enable_fp_traps() {
    struct sigaction action {};
    action.sa_sigaction = on_fp_fault;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, nullptr);
    // A flag left raised would trap at the next instruction once its trap is enabled.
    feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(TRAPPED);
}

}  // namespace recio::detail
