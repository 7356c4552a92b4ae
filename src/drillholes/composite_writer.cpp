// write_hole_composites: every composite of the current hole leaves the subsystem here, into
// the run's extents, the ASCII composite file and the composite scratch file (record NREC).
#include <algorithm>
#include <span>

#include "drillholes/drillholes.h"
#include "recio/recio.h"
#include "shared/composite_record.h"

namespace drillholes {

// The shared limits, types and tables that this file uses.
using shared::CompositeBytes, shared::CompositeRecord, shared::composite_bytes_used,
      shared::pack_composite_record, shared::labels_in_use, shared::XMIN, shared::YMIN, shared::XMAX,
      shared::YMAX;

// Reads DH_NAME, NCOMPS and the composite tables; writes one COMPOSITE_LINE per composite
// when COMPOSITE_OUT_UNIT > 0 and one COMPOSITE_RECORD of 32 + 4 x NUMBER_OF_LABELS bytes
// per composite (the record layer fills the rest of the 52 with zero bytes).
void write_hole_composites(const std::int32_t& COMPOSITE_OUT_UNIT,
                           const std::int32_t& COMPOSITE_SCRATCH_UNIT, std::int32_t& NREC,
                           float& ZMAX, float& ZMIN) {
    // The line stops at the first F9.3 without an item: 71 + 9 x NUMBER_OF_LABELS columns.
    static const recio::Format COMPOSITE_LINE{"(1X,I4,1X,A12,3F12.2,F8.3,12F9.3)"};
    const auto& h = HOLE;
    const std::int32_t labels = labels_in_use();
    for (std::int32_t I = 1; I <= h.NCOMPS; ++I) {
        ZMAX = std::max(ZMAX, h.COMP_MID_BEN[I]);
        ZMIN = std::min(ZMIN, h.COMP_MID_BEN[I]);
        XMAX = std::max(XMAX, static_cast<double>(h.COMP_EAST[I]));
        XMIN = std::min(XMIN, static_cast<double>(h.COMP_EAST[I]));
        YMAX = std::max(YMAX, static_cast<double>(h.COMP_NORTH[I]));
        YMIN = std::min(YMIN, static_cast<double>(h.COMP_NORTH[I]));

        if (COMPOSITE_OUT_UNIT > 0) {
            const recio::Out items[] = {NREC, h.DH_NAME, h.COMP_EAST[I], h.COMP_NORTH[I], h.COMP_MID_BEN[I],
                                        h.COMP_DELTA[I], h.COMP_ROCK[I], h.COMP_GRADE[I][1], h.COMP_GRADE[I][2],
                                        h.COMP_GRADE[I][3], h.COMP_GRADE[I][4], h.COMP_GRADE[I][5]};
            recio::write(COMPOSITE_OUT_UNIT, COMPOSITE_LINE,
                         recio::OutList(items, static_cast<std::size_t>(7 + labels)));
        }

        CompositeRecord record{};
        record.DH_NAME = h.DH_NAME;
        record.EASTING = h.COMP_EAST[I];
        record.NORTHING = h.COMP_NORTH[I];
        record.MID_BEN = h.COMP_MID_BEN[I];
        record.DELTA = h.COMP_DELTA[I];
        record.ROCK = h.COMP_ROCK[I];
        for (std::int32_t J = 1; J <= labels; ++J) record.GRADES[J] = h.COMP_GRADE[I][J];
        CompositeBytes bytes{};
        pack_composite_record(record, bytes);
        recio::write_record(COMPOSITE_SCRATCH_UNIT, NREC,
                            std::span<const std::byte>(bytes.data(), composite_bytes_used(labels)));
        ++NREC;
    }
}

}  // namespace drillholes
