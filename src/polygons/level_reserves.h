// LEVEL_RESERVES: the level loop, the polygons of influence and the reserve report.
#pragma once

#include <cstdint>

#include "shared/shared.h"

namespace polygons {

// Walks the levels from ZMAX down by BENCH_HEIGHT to the one within half a bench of ZMIN,
// gives every composite of a level its polygon of influence, writes the polygon file (when
// POLYGON_OUT_UNIT > 0) and the reserve report. Stops the run at its limits.
void LEVEL_RESERVES(std::int32_t& COMPOSITE_SCRATCH_UNIT, std::int32_t& POLYGON_OUT_UNIT,
                    std::int32_t& REPORT_UNIT, std::int32_t& NREC, float& ZMAX, float& ZMIN,
                    shared::GradeBuffer& GRADE_BUFFER);

}  // namespace polygons
