// The shared tables, defined once; they start at zero when the program starts.
#include "shared/shared.h"

namespace shared {

RunSettings RUN_SETTINGS{};
std::int32_t NUM_FOUND_ROCKS = 0;
std::array<float, MAX_ROCKS + 1> FOUND_ROCK{};
std::array<float, MAX_ROCKS + 1> FOUND_TONNAGE_FACT{};
double XMIN = 0.0, YMIN = 0.0, XMAX = 0.0, YMAX = 0.0;
std::int32_t NUM_DRILL_HOLES = 0;
std::int32_t NUM_ASSAY_INTERVALS = 0;
std::int32_t NUM_COMPOSITE_INTERVALS = 0;

void reset_shared_tables() {
    RUN_SETTINGS = RunSettings{};
    NUM_FOUND_ROCKS = 0;
    FOUND_ROCK.fill(0.0f);
    FOUND_TONNAGE_FACT.fill(0.0f);
    XMIN = YMIN = XMAX = YMAX = 0.0;
    NUM_DRILL_HOLES = NUM_ASSAY_INTERVALS = NUM_COMPOSITE_INTERVALS = 0;
}

}  // namespace shared
