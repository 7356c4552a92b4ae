// The polygons-of-influence subsystem: the polygon geometry (template, bisector, area,
// clipping) and the reserve report's steps and tonnage sums, called by LEVEL_RESERVES.
#pragma once

#include <array>
#include <cstdint>

#include "shared/shared.h"

namespace polygons {

// ---------------------------------------------------------------------------------------
// Polygon geometry. Polygons are VertexArray pairs (x = EASTING, y = NORTHING), vertex 1
// first, clockwise with north up, the closing edge from the last vertex to the first implied.

// Lays the regular polygon of NSIDES corners around (X0, Y0), the first corner at
// START_AZIMUTH degrees clockwise from north, RADIUS from the centre to the middle of every
// side. Returns 1 without writing anything when NSIDES < 3 or RADIUS <= 0, else 0.
std::int32_t TEMPLATE_POLYGON(const std::int32_t& NSIDES, const double& START_AZIMUTH,
                              const double& RADIUS, const double& X0, const double& Y0,
                              shared::VertexArray& XP, shared::VertexArray& YP);

// The segment on the perpendicular bisector of points 1 and 2, centred on their midpoint,
// HALF_LENGTH to each side: A on the left of the direction from 1 to 2, B on its right.
// Equal points give a segment of length 0 at the point.
void BISECTOR_SEGMENT(const double& X1, const double& Y1, const double& X2, const double& Y2,
                      const double& HALF_LENGTH, double& XA, double& YA, double& XB, double& YB);

// The signed area of the polygon, summed about (X0, Y0): positive for clockwise vertices,
// 0 for fewer than 3.
void POLYGON_AREA(const shared::VertexArray& XP, const double& X0, const shared::VertexArray& YP, const double& Y0,
                  const std::int32_t& NV, double& AREA);

// Cuts the polygon in place by the line through A-B, keeping the side of (XR, YR). Stops the
// run when the result would pass MAX_VERTICES vertices; leaves 0 vertices when nothing is
// kept.
void CLIP_POLYGON(shared::VertexArray& XP, shared::VertexArray& YP, std::int32_t& NV, const double& XR,
                  const double& YR, const double& XA, const double& YA, const double& XB,
                  const double& YB);

// Where the edge P1-P2 meets the segment A-B: 0 with the meeting point in (XI, YI), snapped
// to an end point within the tolerance; 1 when they do not meet (XI, YI then unchanged).
std::int32_t SEGMENT_INTERSECT(const double& P1X, const double& P1Y, const double& P2X,
                               const double& P2Y, const double& AX, const double& AY,
                               const double& BX, const double& BY, double& XI, double& YI);

// ---------------------------------------------------------------------------------------
// The reserve report's tonnage sums, by rock index K (1..NUM_FOUND_ROCKS) and label J
// (1..NUMBER_OF_LABELS). They live for the whole run and start at zero.
using RockSums = std::array<double, shared::MAX_ROCKS + 1>;
using LabelSums = std::array<double, shared::MAX_LABELS + 1>;
using RockLabelSums = std::array<LabelSums, shared::MAX_ROCKS + 1>;

extern RockSums LEVEL_TONS;          // tons of rock K on the current level
extern RockLabelSums LEVEL_ABOVE;    // ... whose grade J is at or above the cut-off
extern RockLabelSums LEVEL_BELOW;    // ... whose grade J is below the cut-off
extern RockLabelSums LEVEL_MISSING;  // ... whose grade J is missing
extern RockLabelSums LEVEL_CONTAINED;  // grade x tons over the tons above the cut-off
extern RockSums TOTAL_TONS;          // the level sums over all levels
extern RockLabelSums TOTAL_ABOVE;
extern RockLabelSums TOTAL_BELOW;
extern RockLabelSums TOTAL_MISSING;
extern RockLabelSums TOTAL_CONTAINED;

// The six steps of the reserve report, run by LEVEL_RESERVES at fixed points of its loop.
// Head: label cut-offs, rock tonnage factors, the column headings.
void WRITE_REPORT_HEAD(const std::int32_t& REPORT_UNIT);
// Zeroes the run totals.
void CLEAR_TOTALS();
// Zeroes the level sums, first in every level.
void CLEAR_LEVEL_SUMS();
// Adds one composite's tons into the level and run sums of its rock and of every label.
void ADD_COMPOSITE_TONS(const double& COMPOSITE_TONS, const std::int32_t& ROCK_INDEX,
                        const shared::GradeBuffer& GRADE_BUFFER);
// One report row per rock with tons on the level; the level's elevation on the first row.
void WRITE_LEVEL_ROWS(const std::int32_t& REPORT_UNIT, const double& LEVEL_ELEV);
// The total dash line, a total line per rock with tons, and the grand total.
void WRITE_REPORT_TOTALS(const std::int32_t& REPORT_UNIT);

}  // namespace polygons
