// SORT_REALS and MATCH_ROCK_TYPES: put the rock codes found in the data in ascending order
// and give each the tonnage factor of the equal code in the settings rock list.
#include <cstdint>

#include "control/control.h"

namespace control {

// The shared limits, types and tables that this file uses.
using shared::MAX_ROCKS, shared::RUN_SETTINGS, shared::NUM_FOUND_ROCKS, shared::FOUND_ROCK,
      shared::FOUND_TONNAGE_FACT;

// Exchange sort of A(1) to A(N), ascending. After the pass for I, A(I) holds the least of
// A(I) to A(N); equal values are never exchanged, and N of 1 or less changes nothing.
void SORT_REALS(std::array<float, MAX_ROCKS + 1>& A, const std::int32_t& N) {
    for (std::int32_t I = 1; I <= N - 1; ++I) {
        for (std::int32_t J = I + 1; J <= N; ++J) {
            if (A[J] < A[I]) {
                const float hold = A[I];
                A[I] = A[J];
                A[J] = hold;
            }
        }
    }
}

// Gives every found code the factor of the settings entry of exactly its value; when the
// list holds a code twice, the last entry wins. Codes without an entry keep the factor
// they have (0 after the compositing). ROCK_STATUS: 1 when every found code was matched,
// 2 when at least one was not. The codes themselves are left as they are.
void MATCH_ROCK_TYPES(std::int32_t& ROCK_STATUS) {
    const auto& s = RUN_SETTINGS;
    ROCK_STATUS = ROCKS_MATCHED;
    for (std::int32_t I = 1; I <= NUM_FOUND_ROCKS; ++I) {
        bool matched = false;
        for (std::int32_t J = 1; J <= s.NUMBER_OF_ROCKS; ++J) {
            if (s.ROCK_TYPE[J] == FOUND_ROCK[I]) {
                FOUND_TONNAGE_FACT[I] = s.ROCK_TONNAGE_FACT[J];
                matched = true;
            }
        }
        if (!matched) ROCK_STATUS = ROCKS_UNMATCHED;
    }
}

}  // namespace control
