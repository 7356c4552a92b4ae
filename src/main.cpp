// The entry point of VARN and VARN87: the start-up checks of each, then MAIN_PROGRAM under
// the record layer, whose stop or error gives the exit status.
#include <cpuid.h>

#include <cstdlib>

#include "control/main_program.h"
#include "recio/recio.h"

namespace {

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

// Nothing here throws: the start-up checks write with system calls only, and run_program
// ends every run, an unexpected exception included, with an exit status.
int main(int argc, char** argv) {
#if VARN87
    if (!has_coprocessor()) {
        recio::write_standard_stream(2, NO_COPROCESSOR);
        return recio::STARTUP_FAILURE_STATUS;
    }
#else
    // VARN runs without a coprocessor; NO87 tells it to, and its value is shown first.
    if (const char* no87 = std::getenv("NO87"); no87 != nullptr) {
        recio::write_standard_stream(1, no87);
        recio::write_standard_stream(1, "\r\n");
    }
#endif
    return recio::run_program(control::MAIN_PROGRAM, argc, argv);
}
