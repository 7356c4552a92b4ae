// READ_HOLES: reads every hole of the drill-hole file, composites it on benches and writes
// its composites to the composite scratch file and the composite file.
#pragma once

#include <cstdint>

#include "shared/shared.h"

namespace drillholes {

// Reads the drill-hole file on INPUT_UNIT to its end; on return NREC is the number of
// composite records written and ZMAX/ZMIN the highest and lowest MID_BEN. Closes the
// drill-hole file and the composite file (when COMPOSITE_OUT_UNIT > 0). Stops the run at the
// data's limits and when the file holds no hole.
void READ_HOLES(std::int32_t& INPUT_UNIT, std::int32_t& COMPOSITE_OUT_UNIT,
                std::int32_t& COMPOSITE_SCRATCH_UNIT, std::int32_t& NREC, float& ZMAX, float& ZMIN,
                shared::GradeBuffer& GRADE_BUFFER);

}  // namespace drillholes
