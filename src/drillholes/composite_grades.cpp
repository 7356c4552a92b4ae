// COMPOSITE_GRADES: one walk down the hole, bench against assay interval, giving every bench
// its length-weighted grade per label and its dominant rock, and the found-rock table its
// new codes. Sums are held in single precision in the walk's order.
#include "drillholes/drillholes.h"
#include "recio/recio.h"

namespace drillholes {

// The shared limits, types and tables that this file uses.
using shared::MISSING_VALUE, shared::MAX_ROCKS, shared::BLANK_STOP_TEXT, shared::labels_in_use,
      shared::NUM_FOUND_ROCKS, shared::FOUND_ROCK;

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

// The rock slots of the bench being walked: one per distinct rock code met in it, in the
// order the codes were met.
struct RockSlots {
    std::int32_t NROCK_SLOTS;
    std::array<std::int16_t, ROCK_SLOT_TABLE_SIZE + 1> ROCK_SLOT;  // interval that opened slot R
    std::array<float, ROCK_SLOT_TABLE_SIZE + 1> ROCK_LEN;          // its overlap in the bench
};

// Appends code to the found-rock table unless it is there already; a 51st code stops the run.
void note_found_rock(float code) {
    for (std::int32_t r = 1; r <= NUM_FOUND_ROCKS; ++r) {
        if (FOUND_ROCK[r] == code) return;
    }
    ++NUM_FOUND_ROCKS;
    if (NUM_FOUND_ROCKS > MAX_ROCKS) {
        recio::write_list(recio::CONSOLE, {"# OF ROCK TYPE EXCEEDS MAXIMUM", MAX_ROCKS});
        recio::stop(BLANK_STOP_TEXT);
    }
    FOUND_ROCK[NUM_FOUND_ROCKS] = code;
}

// Adds the step's OVERLAP of interval K to bench I: to every label whose value is measured,
// and to the slot of the interval's rock code (opening one when the bench has none yet).
void take_overlap(std::int32_t I, std::int32_t K, float OVERLAP, RockSlots& slots) {
    auto& h = HOLE;
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        if (h.ASSAY_GRADE[K][J] == MISSING_VALUE) continue;
        h.COMP_LEN[I][J] = static_cast<float>(static_cast<Extended>(h.COMP_LEN[I][J]) + OVERLAP);
        h.COMP_GRADE[I][J] = static_cast<float>(static_cast<Extended>(h.COMP_GRADE[I][J]) +
                                                static_cast<Extended>(h.ASSAY_GRADE[K][J]) * OVERLAP);
    }
    // The rock weighting looks at no grade: an interval whose values are all missing (a gap
    // interval among them) counts with its whole overlap for its code.
    for (std::int32_t R = 1; R <= slots.NROCK_SLOTS; ++R) {
        if (h.ASSAY_ROCK[slots.ROCK_SLOT[R]] == h.ASSAY_ROCK[K]) {
            slots.ROCK_LEN[R] = static_cast<float>(static_cast<Extended>(slots.ROCK_LEN[R]) + OVERLAP);
            return;
        }
    }
    ++slots.NROCK_SLOTS;
    slots.ROCK_SLOT[slots.NROCK_SLOTS] = static_cast<std::int16_t>(K);
    slots.ROCK_LEN[slots.NROCK_SLOTS] = OVERLAP;
    note_found_rock(h.ASSAY_ROCK[K]);
}

// Bench I is finished: the mean of each label over its measured length, and the rock with
// the greatest length, the first slot opened winning a tie. The slots are emptied for the
// next bench.
void finish_bench(std::int32_t I, RockSlots& slots) {
    auto& h = HOLE;
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        if (h.COMP_LEN[I][J] > MIN_MEASURED_LENGTH) {
            h.COMP_GRADE[I][J] = static_cast<float>(static_cast<Extended>(h.COMP_GRADE[I][J]) / h.COMP_LEN[I][J]);
        } else {
            h.COMP_LEN[I][J] = 0.0f;
            h.COMP_GRADE[I][J] = MISSING_VALUE;
        }
    }
    float BEST_ROCK_LEN = NO_ROCK_LENGTH;
    for (std::int32_t R = 1; R <= slots.NROCK_SLOTS; ++R) {
        if (slots.ROCK_LEN[R] > BEST_ROCK_LEN) {
            h.COMP_ROCK[I] = h.ASSAY_ROCK[slots.ROCK_SLOT[R]];
            BEST_ROCK_LEN = slots.ROCK_LEN[R];
        }
    }
    slots.NROCK_SLOTS = 0;
}

}  // namespace

// Reads NCOMPS, BENCH_DEPTH and the assay tables; writes COMP_ROCK, COMP_GRADE and COMP_LEN
// for benches 1 to NCOMPS and appends new codes to FOUND_ROCK. The walk visits the intervals
// in order and never returns to an earlier one.
void COMPOSITE_GRADES() {
    auto& h = HOLE;
    for (std::int32_t I = 1; I <= h.NCOMPS; ++I) {
        h.COMP_ROCK[I] = 0.0f;
        for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
            h.COMP_LEN[I][J] = 0.0f;
            h.COMP_GRADE[I][J] = 0.0f;
        }
    }
    RockSlots slots{};

    std::int32_t I = 1;
    float BENCH_TOP = h.BENCH_DEPTH[1];
    float BENCH_BOTTOM = h.BENCH_DEPTH[2];
    std::int32_t K = 0;
    float ASSAY_BOTTOM = NO_INTERVAL_BOTTOM;  // bottom depth of the current interval
    float WALK_DEPTH = 0.0f;                  // how far along the hole the walk has come
    while (I <= h.NCOMPS) {
        // Next interval, at most one per step.
        if (ASSAY_BOTTOM <= WALK_DEPTH || ASSAY_BOTTOM <= BENCH_TOP) {
            ++K;
            if (K > h.NASSAYS) {
                // The intervals are exhausted (the whole hole is walked, or a falling survey
                // depth left benches beyond its end): this bench keeps what it gathered, the
                // benches after it gathered nothing.
                for (; I <= h.NCOMPS; ++I) finish_bench(I, slots);
                return;
            }
            WALK_DEPTH = h.ASSAY_TO[K - 1];
            ASSAY_BOTTOM = h.ASSAY_TO[K];
        }
        WALK_DEPTH = std::max(WALK_DEPTH, BENCH_TOP);
        // The length taken in this step.
        const float OVERLAP =
            static_cast<float>(static_cast<Extended>(std::min(BENCH_BOTTOM, ASSAY_BOTTOM)) - WALK_DEPTH);
        // The walk moves on by the overlap; the unrounded sum decides whether the bench is
        // complete.
        Extended walked = static_cast<Extended>(WALK_DEPTH) + OVERLAP;
        if (OVERLAP > 0.0f) {
            take_overlap(I, K, OVERLAP, slots);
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
            finish_bench(I, slots);
            ++I;
            if (I <= h.NCOMPS) {
                BENCH_TOP = h.BENCH_DEPTH[I];
                BENCH_BOTTOM = h.BENCH_DEPTH[I + 1];
            }
        }
    }
}

}  // namespace drillholes
