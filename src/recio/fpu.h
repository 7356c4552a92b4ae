// Floating-point faults: the traps that end the run, and a guard that masks them while
// library code that raises the flags on purpose runs.
#pragma once

namespace recio::detail {

// Enables the invalid-operation, division-by-zero and overflow traps and installs the
// handler that ends the run with status 128 + the fault's number.
void enable_fp_traps();

// While one lives, the three traps are masked; the flags raised meanwhile are cleared
// when it ends and the traps are restored as they were.
class TrapsMasked {
public:
    TrapsMasked();
    ~TrapsMasked();
    TrapsMasked(const TrapsMasked&) = delete;
    TrapsMasked& operator=(const TrapsMasked&) = delete;

private:
    int saved_;
};

}  // namespace recio::detail
