// Floating-point traps and their masking (x86-64, glibc).
#include "fpu.h"

#include <cfenv>

namespace recio::detail {

namespace {
constexpr int TRAPPED = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

TrapsMasked::TrapsMasked() : saved_(fegetexcept()) {
    fedisableexcept(TRAPPED);
}

TrapsMasked::~TrapsMasked() {
    feclearexcept(FE_ALL_EXCEPT);
    if (saved_ & TRAPPED) feenableexcept(saved_ & TRAPPED);
}

}  // namespace recio::detail
