// The program's entry routine: one run from the command line to the stop.
#pragma once

namespace control {

// Walks one run; never returns (every end is a stop or a run-time error).
[[noreturn]] void MAIN_PROGRAM();

}  // namespace control
