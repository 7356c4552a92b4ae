// The entry point of VARN and VARN87: the start-up checks of each, then MAIN_PROGRAM under
// the record layer, whose stop or error gives the exit status.
#include <cpuid.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "control/main_program.h"
#include "recio/recio.h"

namespace {

// The exit status of a failure of the start-up itself.
constexpr int STARTUP_FAILURE_STATUS = 255;
constexpr const char* STARTUP_FAILURE = "VARN: start-up failure\r\n";

void write_all(int fd, const char* text, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, text, size);
        if (n <= 0) return;
        text += n;
        size -= static_cast<std::size_t>(n);
    }
}

#if VARN87
constexpr const char* NO_COPROCESSOR = "VARN87: start-up failure: a math coprocessor is required\r\n";

// CPUID leaf 1 reports the x87 unit in bit 0 of EDX.
constexpr unsigned CPUID_EDX_FPU = 1u << 0;

bool has_coprocessor() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
    return (edx & CPUID_EDX_FPU) != 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    try {
#if VARN87
        if (!has_coprocessor()) {
            write_all(2, NO_COPROCESSOR, std::strlen(NO_COPROCESSOR));
            return STARTUP_FAILURE_STATUS;
        }
#else
        // VARN runs without a coprocessor; NO87 tells it to, and its value is shown first.
        if (const char* no87 = std::getenv("NO87"); no87 != nullptr) {
            write_all(1, no87, std::strlen(no87));
            write_all(1, "\r\n", 2);
        }
#endif
        return recio::run_program(control::MAIN_PROGRAM, argc, argv);
    } catch (...) {
        write_all(2, STARTUP_FAILURE, std::strlen(STARTUP_FAILURE));
        return STARTUP_FAILURE_STATUS;
    }
}
