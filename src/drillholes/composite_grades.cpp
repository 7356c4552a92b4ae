// COMPOSITE_GRADES: one walk down the hole, bench against assay interval, giving every bench
// its length-weighted grade per label and its dominant rock, and the found-rock table its
// new codes. Sums are held in single precision in the walk's order.
#include "drillholes/drillholes.h"
#include "recio/recio.h"

namespace drillholes {

// The shared limits, types and tables that this file uses.
using shared::MISSING_VALUE, shared::MAX_ROCKS, shared::labels_in_use, shared::NUM_FOUND_ROCKS,
      shared::FOUND_ROCK;

BenchTable COMP_ROCK{};
BenchLabelTable COMP_GRADE{};
BenchLabelTable COMP_LEN{};

namespace {

using Extended = long double;

// A label gets a grade only when more than this length of the bench carries a measured
// value (the single value of 1E-5); shorter measured lengths would divide by next to nothing.
constexpr float MIN_MEASURED_LENGTH = 1.0E-5f;
// The bottom of the interval before the first one: above the collar.
constexpr float NO_INTERVAL_BOTTOM = -1.0f;
// The start of the longest-rock search: below every length.
constexpr float NO_ROCK_LENGTH = -9.0E20f;
// Rock slots of one bench: one per distinct code, at most MAX_ROCKS, plus the slot that is
// opened for a 51st code just before the found-rock table stops the run.
constexpr std::int32_t ROCK_SLOT_TABLE_SIZE = MAX_ROCKS + 1;

std::int32_t NROCK_SLOTS = 0;
std::array<std::int16_t, ROCK_SLOT_TABLE_SIZE + 1> ROCK_SLOT{};  // interval that opened slot R
std::array<float, ROCK_SLOT_TABLE_SIZE + 1> ROCK_LEN{};          // its overlap in the bench
float BENCH_TOP = 0.0f, BENCH_BOTTOM = 0.0f;
float WALK_DEPTH = 0.0f;     // how far along the hole the walk has come
float ASSAY_BOTTOM = 0.0f;   // bottom depth of the current interval
float OVERLAP = 0.0f;        // the length taken in the current step
float BEST_ROCK_LEN = 0.0f;

// Appends code to the found-rock table unless it is there already; a 51st code stops the run.
void note_found_rock(float code) {
    for (std::int32_t r = 1; r <= NUM_FOUND_ROCKS; ++r) {
        if (FOUND_ROCK[r] == code) return;
    }
    ++NUM_FOUND_ROCKS;
    if (NUM_FOUND_ROCKS > MAX_ROCKS) {
        recio::write_list(recio::CONSOLE, {"# OF ROCK TYPE EXCEEDS MAXIMUM", MAX_ROCKS});
        recio::stop(" ");
    }
    FOUND_ROCK[NUM_FOUND_ROCKS] = code;
}

// Adds the step's OVERLAP of interval K to bench I: to every label whose value is measured,
// and to the slot of the interval's rock code (opening one when the bench has none yet).
void take_overlap(std::int32_t I, std::int32_t K) {
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        if (ASSAY_GRADE[K][J] == MISSING_VALUE) continue;
        COMP_LEN[I][J] = static_cast<float>(static_cast<Extended>(COMP_LEN[I][J]) + OVERLAP);
        COMP_GRADE[I][J] = static_cast<float>(static_cast<Extended>(COMP_GRADE[I][J]) +
                                              static_cast<Extended>(ASSAY_GRADE[K][J]) * OVERLAP);
    }
    // The rock weighting looks at no grade: an interval whose values are all missing (a gap
    // interval among them) counts with its whole overlap for its code.
    for (std::int32_t R = 1; R <= NROCK_SLOTS; ++R) {
        if (ASSAY_ROCK[ROCK_SLOT[R]] == ASSAY_ROCK[K]) {
            ROCK_LEN[R] = static_cast<float>(static_cast<Extended>(ROCK_LEN[R]) + OVERLAP);
            return;
        }
    }
    ++NROCK_SLOTS;
    ROCK_SLOT[NROCK_SLOTS] = static_cast<std::int16_t>(K);
    ROCK_LEN[NROCK_SLOTS] = OVERLAP;
    note_found_rock(ASSAY_ROCK[K]);
}

// Bench I is finished: the mean of each label over its measured length, and the rock with
// the greatest length, the first slot opened winning a tie.
void finish_bench(std::int32_t I) {
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        if (COMP_LEN[I][J] > MIN_MEASURED_LENGTH) {
            COMP_GRADE[I][J] = static_cast<float>(static_cast<Extended>(COMP_GRADE[I][J]) / COMP_LEN[I][J]);
        } else {
            COMP_LEN[I][J] = 0.0f;
            COMP_GRADE[I][J] = MISSING_VALUE;
        }
    }
    BEST_ROCK_LEN = NO_ROCK_LENGTH;
    for (std::int32_t R = 1; R <= NROCK_SLOTS; ++R) {
        if (ROCK_LEN[R] > BEST_ROCK_LEN) {
            COMP_ROCK[I] = ASSAY_ROCK[ROCK_SLOT[R]];
            BEST_ROCK_LEN = ROCK_LEN[R];
        }
    }
    NROCK_SLOTS = 0;
}

}  // namespace

// Reads NCOMPS, BENCH_DEPTH and the assay tables; writes COMP_ROCK, COMP_GRADE and COMP_LEN
// for benches 1 to NCOMPS and appends new codes to FOUND_ROCK. The walk visits the intervals
// in order and never returns to an earlier one.
void COMPOSITE_GRADES() {
    for (std::int32_t I = 1; I <= NCOMPS; ++I) {
        COMP_ROCK[I] = 0.0f;
        for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
            COMP_LEN[I][J] = 0.0f;
            COMP_GRADE[I][J] = 0.0f;
        }
    }
    NROCK_SLOTS = 0;

    std::int32_t I = 1;
    BENCH_TOP = BENCH_DEPTH[1];
    BENCH_BOTTOM = BENCH_DEPTH[2];
    std::int32_t K = 0;
    ASSAY_BOTTOM = NO_INTERVAL_BOTTOM;
    WALK_DEPTH = 0.0f;
    while (I <= NCOMPS) {
        // Next interval, at most one per step.
        if (ASSAY_BOTTOM <= WALK_DEPTH || ASSAY_BOTTOM <= BENCH_TOP) {
            ++K;
            if (K > NASSAYS) {
                // The intervals are exhausted (the whole hole is walked, or a falling survey
                // depth left benches beyond its end): this bench keeps what it gathered, the
                // benches after it gathered nothing.
                for (; I <= NCOMPS; ++I) finish_bench(I);
                return;
            }
            WALK_DEPTH = ASSAY_TO[K - 1];
            ASSAY_BOTTOM = ASSAY_TO[K];
        }
        WALK_DEPTH = std::max(WALK_DEPTH, BENCH_TOP);
        OVERLAP = static_cast<float>(static_cast<Extended>(std::min(BENCH_BOTTOM, ASSAY_BOTTOM)) - WALK_DEPTH);
        // The walk moves on by the overlap; the unrounded sum decides whether the bench is
        // complete.
        Extended walked = static_cast<Extended>(WALK_DEPTH) + OVERLAP;
        if (OVERLAP > 0.0f) {
            take_overlap(I, K);
        } else {
            // Nothing taken (an interval that only touches the bench at a boundary adds
            // nothing): the walk stands exactly at the nearer of the two bottoms. Adding a
            // rounded negative overlap instead could leave it a hair short of a bench bottom
            // that lies above the bench top (benches out of order after a falling survey
            // depth), and the same step would then repeat for ever.
            walked = std::min(BENCH_BOTTOM, ASSAY_BOTTOM);
        }
        WALK_DEPTH = static_cast<float>(walked);
        if (walked >= BENCH_BOTTOM) {
            finish_bench(I);
            ++I;
            if (I <= NCOMPS) {
                BENCH_TOP = BENCH_DEPTH[I];
                BENCH_BOTTOM = BENCH_DEPTH[I + 1];
            }
        }
    }
}

}  // namespace drillholes
