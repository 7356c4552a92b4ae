// The program's entry routine: one run from the command line to the stop.
#pragma once

#include <cstdint>

namespace control {

// The unit numbers of the run's files, chosen here for the whole program.
inline constexpr std::int32_t INPUT_UNIT_NUMBER = 11;              // the drill-hole file
inline constexpr std::int32_t COMPOSITE_SCRATCH_UNIT_NUMBER = 12;  // the composite scratch file
inline constexpr std::int32_t COMPOSITE_OUT_UNIT_NUMBER = 13;      // the ASCII composite file
inline constexpr std::int32_t POLYGON_OUT_UNIT_NUMBER = 14;        // the ASCII polygon file
inline constexpr std::int32_t REPORT_UNIT_NUMBER = 15;             // the reserve report
inline constexpr std::int32_t SETTINGS_UNIT_NUMBER = 22;           // VARN.INP, then the response scratch

// Walks one run; never returns (every end is a stop or a run-time error).
[[noreturn]] void MAIN_PROGRAM();

}  // namespace control
