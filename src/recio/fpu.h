// Floating-point faults: the traps that end the run. While library code that raises the
// flags on purpose runs, recio::TrapsMasked (traps_masked.h) masks them.
#pragma once

namespace recio::detail {

// Enables the invalid-operation, division-by-zero and overflow traps and installs the
// handler that ends the run with status 128 + the fault's number.
void enable_fp_traps();

}  // namespace recio::detail
