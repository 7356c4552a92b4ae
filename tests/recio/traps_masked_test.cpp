// The guard around library code that raises floating-point flags on purpose: every trap
// masked while it lives, the flags cleared and the traps enabled before restored after.
#include <gtest/gtest.h>

#include <cfenv>

#include "recio/traps_masked.h"

namespace {

TEST(TrapsMasked, MasksEveryTrapThenRestoresTheOnesEnabledBefore) {
    struct Case {
        const char* id;
        int enabled;  // the traps enabled before the guard
    } cases[] = {
        {"run-traps", FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW},
        {"with-underflow", FE_DIVBYZERO | FE_UNDERFLOW},
        {"none", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(c.enabled);
        {
            recio::TrapsMasked masked;
            EXPECT_EQ(fegetexcept(), 0);
            // A flag raised meanwhile does not trap, and it is gone once the guard ends.
            std::feraiseexcept(FE_OVERFLOW | FE_UNDERFLOW | FE_DIVBYZERO);
        }
        EXPECT_EQ(fegetexcept(), c.enabled);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
        fedisableexcept(FE_ALL_EXCEPT);
    }
}

}  // namespace
