// The guard that masks the run's floating-point traps while library code that raises the
// flags on purpose runs: the C library's conversion of an out-of-range number in the record
// layer, the display library in the graphics layer. Header-only, so that the graphics layer
// uses it without linking the record layer.
#pragma once

#include <cfenv>

namespace recio {

// While one lives, every floating-point trap is masked (the run enables invalid operation,
// division by zero and overflow; a caller such as a test may have enabled others). When it
// ends, the flags raised meanwhile are cleared, so that none traps later, and the traps
// enabled before are enabled again.
class TrapsMasked {
public:
    TrapsMasked() : saved_(fegetexcept()) { fedisableexcept(FE_ALL_EXCEPT); }
    ~TrapsMasked() {
        feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(saved_);
    }
    TrapsMasked(const TrapsMasked&) = delete;
    TrapsMasked& operator=(const TrapsMasked&) = delete;

private:
    int saved_;
};

}  // namespace recio
