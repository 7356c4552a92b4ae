// The spatial index of one level's composites for the neighbour pass: a uniform grid of
// square cells at least twice the template radius wide, so that every composite closer than
// that to a given one lies in its own cell or one of the eight around it.
#pragma once

#include <array>
#include <cstdint>

#include "shared/shared.h"

namespace polygons {

// The level's composites in memory, 1..LEVEL_COUNT in the order of the level's record list:
// their coordinates as the records hold them now (a coincidence move updates them).
extern std::array<float, shared::MAX_LEVEL_HOLES + 1> LEVEL_EASTING;
extern std::array<float, shared::MAX_LEVEL_HOLES + 1> LEVEL_NORTHING;

// The level loop's short cuts: the records' elevations read once for the selection of every
// level, neighbours from the index, and no bisector for a neighbour whose bisector lies
// clear of the polygon (the cut would only move its last vertex to the front). Set in every
// run; tests clear it to run the plain pass (every record read at every level, every pair
// tested, every cut made) on the same levels.
extern bool FAST_NEIGHBOUR_PASS;

// Files composites 1..count of LEVEL_EASTING, LEVEL_NORTHING into cells for a cut distance
// (twice the radius). Where the grid cannot promise the neighbours of the plain pass (a
// coordinate or the distance not finite), the index stays off for the level.
void build_neighbour_index(std::int32_t count, double cut_distance);

// Notes that a composite of the level has moved by `step` (a coincidence move); once the
// moves of the level add up to more than the cells' margin, the index is switched off for the
// rest of the level, since a composite may then have left the reach of its cell.
void note_neighbour_move(double step);

// Whether the index serves the level now.
bool neighbour_index_on();

// The candidates of composite `ih`: every other composite of its own and the adjacent
// cells, in ascending order, into `list`; returns how many. Every composite of the level
// that is closer than the cut distance, or on the same point, is among them.
std::int32_t neighbour_candidates(std::int32_t ih, std::array<std::int32_t, shared::MAX_LEVEL_HOLES + 1>& list);

}  // namespace polygons
