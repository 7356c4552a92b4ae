// The drill-hole subsystem's per-hole tables (header, survey stations, assay intervals,
// benches and composites), overwritten by every hole, and the routines that fill them.
// Survey tables and ASSAY_TO use element 0; every other table is 1-based.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "recio/recio.h"
#include "shared/shared.h"

namespace drillholes {

// Entries of the assay-interval tables: the limit of 999 stored intervals plus the 1000th,
// whose count stops the run (ASSAY_ROCK and ASSAY_GRADE are reset through 1000).
inline constexpr std::int32_t ASSAY_TABLE_SIZE = shared::MAX_ASSAYS + 1;
// Entries of the bench tables: 999 composites, and BENCH_DEPTH needs one entry more (the
// depth where the last bench ends).
inline constexpr std::int32_t BENCH_TABLE_SIZE = shared::MAX_COMPOSITES + 1;

using SurveyTable = std::array<float, shared::MAX_SURVEYS + 1>;   // 0..199, 0 = collar
using BenchTable = std::array<float, BENCH_TABLE_SIZE + 1>;         // 1..1000
using BenchLabelTable = std::array<std::array<float, shared::MAX_LABELS + 1>, BENCH_TABLE_SIZE + 1>;

// The per-hole tables: filled for every hole and overwritten by the next, they live for the
// whole run. A free-form header card that ends early leaves the fields it does not give as
// the hole before left them.
struct HoleTables {
    // ---- The hole's header card (read_holes.cpp) ----
    recio::Text<12> DH_NAME;
    float NORTHING, EASTING, ELEV;  // the collar
    float AZIMUTH, DIP;             // the collar's direction, degrees
    std::int32_t NSURVEYS;          // survey cards of the hole, as read

    // ---- Survey stations (read_holes.cpp): element 0 is the collar ----
    SurveyTable SRV_DEPTH, SRV_AZIMUTH, SRV_DIP;

    // ---- Assay intervals (read_holes.cpp): interval N runs from ASSAY_TO(N-1) to ASSAY_TO(N) ----
    std::int32_t NASSAYS;
    std::array<float, shared::MAX_ASSAYS + 1> ASSAY_TO;  // 0..999; element 0 is always 0.0
    std::array<float, ASSAY_TABLE_SIZE + 1> ASSAY_ROCK;  // 1..1000
    std::array<std::array<float, shared::MAX_LABELS + 1>, ASSAY_TABLE_SIZE + 1> ASSAY_GRADE;  // (N, J)

    // ---- Benches (bench_crossings.cpp): bench k spans BENCH_DEPTH(k) to BENCH_DEPTH(k+1) ----
    std::int32_t NCOMPS;
    BenchTable BENCH_DEPTH;
    BenchTable COMP_EAST, COMP_NORTH, COMP_MID_BEN, COMP_DELTA;

    // ---- Composite rock and grades (composite_grades.cpp) ----
    BenchTable COMP_ROCK;
    BenchLabelTable COMP_GRADE;  // (I, J)
    BenchLabelTable COMP_LEN;    // (I, J): measured length of label J in bench I
};
// Defined in read_holes.cpp; zero at program start.
extern HoleTables HOLE;

// A limit of the per-hole tables passed: the message with the count under its layout, then
// the run's stop.
[[noreturn]] void stop_at_limit(const recio::Format& message, std::int32_t count);

// Cuts the current hole at the bench boundaries BASE_ELEV + n x BENCH_HEIGHT and fills
// NCOMPS, BENCH_DEPTH and COMP_EAST/NORTH/MID_BEN/DELTA. DIP is the collar dip. Stops the run
// at the 1000th bench; a BENCH_HEIGHT of 0 ends it with the math error.
void BENCH_CROSSINGS(const float& DIP);

// The along-hole depth BOUNDARY_DEPTH (never past hole_length) at which the hole reaches
// BOUNDARY_ELEV, and the hole's point there in CROSSING_X/Y/Z, which hold the collar on entry.
void HOLE_AT_ELEV(const float& ELEV, float& CROSSING_X, float& CROSSING_Y, float& CROSSING_Z,
                  const float& hole_length, const SurveyTable& SRV_DEPTH,
                  const SurveyTable& SRV_AZIMUTH, const SurveyTable& SRV_DIP,
                  const std::int32_t& NSURVEYS, const float& BOUNDARY_ELEV, float& BOUNDARY_DEPTH);

// Gives every bench of the current hole its length-weighted grades and dominant rock
// (COMP_ROCK, COMP_GRADE, COMP_LEN) and appends new rock codes to the found-rock table.
// Stops the run at the 51st distinct rock code.
void COMPOSITE_GRADES();

// Hands composites 1 to NCOMPS of the current hole on: widens ZMAX/ZMIN and the window,
// writes a COMPOSITE_LINE (when COMPOSITE_OUT_UNIT > 0) and record NREC of the composite
// scratch file for each, advancing NREC.
void write_hole_composites(const std::int32_t& COMPOSITE_OUT_UNIT,
                           const std::int32_t& COMPOSITE_SCRATCH_UNIT, std::int32_t& NREC,
                           float& ZMAX, float& ZMIN);

}  // namespace drillholes
