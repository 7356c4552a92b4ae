// The spatial index of one level's composites: a grid of cells, each listing its composites
// in ascending order, so that the neighbour pass tests only the composites that can cut.
#include "polygons/neighbour_index.h"

#include <algorithm>
#include <cmath>

namespace polygons {

// The shared limits, types and tables that this file uses.
// The shared limits, types and tables that this file uses.
using shared::MAX_LEVEL_HOLES;

std::array<float, MAX_LEVEL_HOLES + 1> LEVEL_EASTING{};
std::array<float, MAX_LEVEL_HOLES + 1> LEVEL_NORTHING{};
bool FAST_NEIGHBOUR_PASS = true;

namespace {

// Cells of the grid: two for every composite of a full level, so a level of any extent fits
// (a sparse level gets wider cells, which only adds candidates).
constexpr std::int32_t MAX_INDEX_CELLS = 2 * MAX_LEVEL_HOLES;
// The margin added to the cut distance for a cell's width: one unit, a thousandth of the
// distance, and a millionth of the level's coordinates, far beyond the rounding of the cell
// arithmetic, so a composite outside the block of nine cells around another is never closer
// than the cut distance.
constexpr double MARGIN_UNITS = 1.0;
constexpr double MARGIN_OF_DISTANCE = 1.0E-3;
constexpr double MARGIN_OF_COORDINATES = 1.0E-6;
constexpr std::int32_t NO_COMPOSITE = 0;

struct NeighbourIndex {
    bool on;
    double x0, y0;        // the south-west corner of cell (0, 0)
    double width;         // of every cell
    double moves_allowed; // the moves of composites that the margin absorbs
    double moved;         // the moves so far on this level
    std::int32_t nx, ny;  // cells east-west and north-south
    std::array<std::int32_t, MAX_INDEX_CELLS> first;       // first composite of each cell
    std::array<std::int32_t, MAX_LEVEL_HOLES + 1> next;    // the next one in its cell
    std::array<std::int32_t, MAX_LEVEL_HOLES + 1> cell_x;  // the cell of each composite
    std::array<std::int32_t, MAX_LEVEL_HOLES + 1> cell_y;
};
NeighbourIndex index{};

// The cell column (or row) of a coordinate, within 0..cells-1.
std::int32_t cell_of(double value, double origin, double width, std::int32_t cells) {
    const double at = std::floor((value - origin) / width);
    if (!(at > 0.0)) return 0;
    return at >= cells - 1 ? cells - 1 : static_cast<std::int32_t>(at);
}

}  // namespace

void build_neighbour_index(std::int32_t count, double cut_distance) {
    index.on = false;
    index.moved = 0.0;
    if (!FAST_NEIGHBOUR_PASS || count < 1 || !std::isfinite(cut_distance)) return;
    double xmin = LEVEL_EASTING[1], xmax = xmin, ymin = LEVEL_NORTHING[1], ymax = ymin;
    for (std::int32_t j = 1; j <= count; ++j) {
        const double x = LEVEL_EASTING[j];
        const double y = LEVEL_NORTHING[j];
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
    const double extent = std::max({xmax - xmin, ymax - ymin, std::fabs(xmin), std::fabs(xmax),
                                    std::fabs(ymin), std::fabs(ymax)});
    const double margin = MARGIN_UNITS + MARGIN_OF_DISTANCE * cut_distance + MARGIN_OF_COORDINATES * extent;
    double width = cut_distance + margin;
    double nx = std::floor((xmax - xmin) / width) + 1.0;
    double ny = std::floor((ymax - ymin) / width) + 1.0;
    while (nx * ny > MAX_INDEX_CELLS) {
        width *= 2.0;
        nx = std::floor((xmax - xmin) / width) + 1.0;
        ny = std::floor((ymax - ymin) / width) + 1.0;
    }
    if (!std::isfinite(width)) return;
    index.x0 = xmin;
    index.y0 = ymin;
    index.width = width;
    // Moved by D, two composites may come 2 D closer than their cells say.
    index.moves_allowed = margin / 4.0;
    index.nx = static_cast<std::int32_t>(nx);
    index.ny = static_cast<std::int32_t>(ny);
    std::fill_n(index.first.begin(), index.nx * index.ny, NO_COMPOSITE);
    // Filed from the last composite to the first, so each cell lists its own in ascending order.
    for (std::int32_t j = count; j >= 1; --j) {
        const std::int32_t cx = cell_of(LEVEL_EASTING[j], index.x0, width, index.nx);
        const std::int32_t cy = cell_of(LEVEL_NORTHING[j], index.y0, width, index.ny);
        index.cell_x[j] = cx;
        index.cell_y[j] = cy;
        std::int32_t& first = index.first[cy * index.nx + cx];
        index.next[j] = first;
        first = j;
    }
    index.on = true;
}

void note_neighbour_move(double step) {
    if (!index.on) return;
    index.moved += std::fabs(step);
    if (!(index.moved < index.moves_allowed)) index.on = false;
}

bool neighbour_index_on() { return index.on; }

std::int32_t neighbour_candidates(std::int32_t ih, std::array<std::int32_t, MAX_LEVEL_HOLES + 1>& list) {
    std::int32_t count = 0;
    const std::int32_t cx = index.cell_x[ih];
    const std::int32_t cy = index.cell_y[ih];
    for (std::int32_t y = std::max(cy - 1, 0); y <= std::min(cy + 1, index.ny - 1); ++y) {
        for (std::int32_t x = std::max(cx - 1, 0); x <= std::min(cx + 1, index.nx - 1); ++x) {
            for (std::int32_t j = index.first[y * index.nx + x]; j != NO_COMPOSITE; j = index.next[j]) {
                if (j != ih) list[++count] = j;
            }
        }
    }
    std::sort(list.begin() + 1, list.begin() + 1 + count);
    return count;
}

}  // namespace polygons
