// LEVEL_RESERVES: the loop over bench levels from the highest down, the polygon of influence
// of every composite of a level, its area and tons, the polygon file and the level plot.
#include "polygons/level_reserves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "plot/plot.h"
#include "polygons/neighbour_index.h"
#include "polygons/polygons.h"
#include "recio/recio.h"
#include "shared/composite_record.h"

namespace {

// Partial reads of a composite record: enough to pick a level, enough to place a neighbour.
constexpr std::size_t SELECTION_BYTES = ROCK_OFFSET + 4;       // name to ROCK

// A composite on top of a neighbour moves east by this single step (0.009999999776482582),
// or by one step of single precision where the spacing of singles swallows it.
constexpr float COINCIDENCE_SHIFT = 0.01f;
// The relative margin by which a polygon must stay short of a neighbour's bisector for the
// cut to be left out: a million times the rounding of the coordinates, so the side test of
// every vertex is certain.
constexpr double CLEAR_MARGIN = 1.0E-10;
// The rock code of a bench that no assay interval overlaps.
constexpr float UNASSAYED_ROCK = 0.0f;
constexpr std::int32_t POLYGON_COLOR = 2;      // colour of the polygons and the level frame

// Stop messages of the level loop.
constexpr const char* TOO_MANY_HOLES_TEXT = "# OF HOLES EXCEED MAXIMUM FOR LEVEL";
constexpr const char* UNKNOWN_ROCK_TEXT = " # OF ROCK TYPES EXCEED MAXIMUM:";
constexpr const char* BAD_TEMPLATE_TEXT = "INVALID # OF SIDES OR RADIUS <= 0.0";

// The current composite.
recio::Text<DH_NAME_LENGTH> DH_NAME{};
float EASTING = 0.0f, NORTHING = 0.0f, MID_BEN = 0.0f, DELTA = 0.0f, ROCK = 0.0f;
std::int32_t CURRENT_REC = 0;
// Record numbers of the current level's composites, ascending, 1..LEVEL_COUNT.
std::array<std::int32_t, MAX_LEVEL_HOLES + 1> LEVEL_LIST{};
std::int32_t LEVEL_COUNT = 0;
double LEVEL_ELEV = 0.0;
double LEVEL_AREA = 0.0;
// Half a bench height: a composite belongs to the level within it.
double HALF_BENCH = 0.0;
// Whether 0.0 is a rock code of the data; when it is not, a composite of rock 0.0 is one
// that no assay interval overlapped.
bool ZERO_ROCK_FOUND = false;
std::int32_t ROCK_INDEX = 0;
// The current polygon and the copy of it that is clipped to the plot window and drawn.
VertexArray VERTEX_X{}, VERTEX_Y{};
std::int32_t NPTS = 0;
VertexArray PLOT_VERTEX_X{}, PLOT_VERTEX_Y{};
std::int32_t PLOT_NPTS = 0;
std::int32_t OUTSIDE_COUNT = 0;
// The neighbours that can cut the current composite's polygon: 1..NEIGHBOUR_COUNT, indexes
// into LEVEL_LIST in ascending order.
std::array<std::int32_t, MAX_LEVEL_HOLES + 1> NEIGHBOUR_LIST{};
std::int32_t NEIGHBOUR_COUNT = 0;
// The neighbour under test.
float NEIGHBOUR_EASTING = 0.0f, NEIGHBOUR_NORTHING = 0.0f;
double DIST_SQ = 0.0;
double BISECTOR_XA = 0.0, BISECTOR_YA = 0.0, BISECTOR_XB = 0.0, BISECTOR_YB = 0.0;
double AREA = 0.0;
double COMPOSITE_TONS = 0.0;
std::int32_t PLOT_COLOR = 0;
// Set at entry from the settings and the plot window.
double CUT_DISTANCE_SQ = 0.0, BISECTOR_HALF_LENGTH = 0.0;
double WINDOW_CENTER_X = 0.0, WINDOW_CENTER_Y = 0.0;
double EXT_XMAX = 0.0, EXT_YMAX = 0.0, EXT_XMIN = 0.0, EXT_YMIN = 0.0;

CompositeBytes record_buffer{};

// Reads the first `bytes` bytes of a composite record.
void read_composite(std::int32_t unit, std::int32_t record, std::size_t bytes) {
    recio::read_record(unit, record, std::span<std::byte>(record_buffer.data(), bytes));
}

// Whether a composite of this MID_BEN belongs to the current level: its elevation lies
// within half a bench height of the level's. Exact elevations on the level sequence belong,
// and so do those that a bench height not exact in binary moves off it.
bool on_level(float mid_ben) {
    const double distance = std::fabs(static_cast<long double>(mid_ben) - LEVEL_ELEV);
    return distance < HALF_BENCH;
}

// Picks the level's composites: every record whose MID_BEN lies on the level, except a
// composite that no assay interval overlapped (rock 0.0 while 0.0 is no rock code of the
// data), which gets no polygon and cuts no neighbour's. Keeps the coordinates of each in
// memory for the neighbour pass; read_current takes the rest of a chosen one.
void select_level(std::int32_t unit, std::int32_t NREC) {
    for (std::int32_t I = 1; I <= NREC; ++I) {
        read_composite(unit, I, SELECTION_BYTES);
        MID_BEN = record_real(record_buffer, MID_BEN_OFFSET);
        if (!on_level(MID_BEN)) continue;
        if (!ZERO_ROCK_FOUND && record_real(record_buffer, ROCK_OFFSET) == UNASSAYED_ROCK) continue;
        if (LEVEL_COUNT == MAX_LEVEL_HOLES) {
            recio::write_list(recio::CONSOLE, {TOO_MANY_HOLES_TEXT, LEVEL_ELEV});
            recio::stop(" ");
        }
        LEVEL_LIST[++LEVEL_COUNT] = I;
        polygons::LEVEL_EASTING[LEVEL_COUNT] = record_real(record_buffer, EASTING_OFFSET);
        polygons::LEVEL_NORTHING[LEVEL_COUNT] = record_real(record_buffer, NORTHING_OFFSET);
    }
}

// Reads the whole record of the current composite, its grades into GRADE_BUFFER.
void read_current(std::int32_t unit, GradeBuffer& GRADE_BUFFER) {
    read_composite(unit, CURRENT_REC, record_buffer.size());
    CompositeRecord composite{};
    unpack_composite_record(record_buffer, composite);
    DH_NAME = composite.DH_NAME;
    EASTING = composite.EASTING;
    NORTHING = composite.NORTHING;
    MID_BEN = composite.MID_BEN;
    DELTA = composite.DELTA;
    ROCK = composite.ROCK;
    GRADE_BUFFER = composite.GRADES;
}

// Writes the current composite back whole: its moved EASTING, the rest as read.
void rewrite_current(std::int32_t unit, const GradeBuffer& GRADE_BUFFER) {
    const CompositeRecord composite{DH_NAME, EASTING, NORTHING, MID_BEN, DELTA, ROCK, GRADE_BUFFER};
    pack_composite_record(composite, record_buffer);
    recio::write_record(unit, CURRENT_REC, record_buffer);
}

// The index of the current composite's rock in the found-rock table; stops the run when the
// code is not there.
void find_rock() {
    for (ROCK_INDEX = 1; ROCK_INDEX <= NUM_FOUND_ROCKS; ++ROCK_INDEX) {
        if (FOUND_ROCK[ROCK_INDEX] == ROCK) return;
    }
    recio::write_list(recio::CONSOLE, {UNKNOWN_ROCK_TEXT, MAX_ROCKS});
    recio::stop(" ");
}

// Whether the bisector with the neighbour under test (DIST_SQ away) lies clear of the
// current polygon, so that every vertex is on the composite's side of it: each vertex,
// projected on the line from the composite at (x0, y0) to the neighbour, stays short of
// the midpoint by a margin far beyond the rounding of the segment's end points and of the
// side test.
bool bisector_clear_of_polygon(double x0, double y0) {
    if (!polygons::FAST_NEIGHBOUR_PASS || !(DIST_SQ > 0.0)) return false;
    const double dx = static_cast<double>(NEIGHBOUR_EASTING) - x0;
    const double dy = static_cast<double>(NEIGHBOUR_NORTHING) - y0;
    const double margin = CLEAR_MARGIN * (1.0 + std::fabs(x0) + std::fabs(y0) + BISECTOR_HALF_LENGTH);
    // Projections times the distance: the midpoint lies at half the squared distance.
    const double limit = 0.5 * DIST_SQ - margin * std::sqrt(DIST_SQ);
    for (std::int32_t I = 1; I <= NPTS; ++I) {
        if (!((VERTEX_X[I] - x0) * dx + (VERTEX_Y[I] - y0) * dy < limit)) return false;
    }
    return true;
}

// The neighbours of composite IH to test, in ascending order: those of the level's index,
// or, where the index is off, every other composite of the level.
void gather_neighbours(std::int32_t IH) {
    if (polygons::neighbour_index_on()) {
        NEIGHBOUR_COUNT = polygons::neighbour_candidates(IH, NEIGHBOUR_LIST);
        return;
    }
    NEIGHBOUR_COUNT = 0;
    for (std::int32_t J = 1; J <= LEVEL_COUNT; ++J) {
        if (J != IH) NEIGHBOUR_LIST[++NEIGHBOUR_COUNT] = J;
    }
}

// The template around the current composite, cut by the bisector of every other composite
// of the level closer than twice the radius, in ascending record order. A composite on top
// of a neighbour first moves east by one shift, and its record is rewritten.
void build_polygon(std::int32_t unit, std::int32_t IH, const GradeBuffer& GRADE_BUFFER) {
    const double azimuth = RUN_SETTINGS.VARN_AZIMUTH;
    const double radius = RUN_SETTINGS.VARN_RADIUS;
    double x0 = EASTING;
    double y0 = NORTHING;
    if (TEMPLATE_POLYGON(RUN_SETTINGS.NVARN_SIDES, azimuth, radius, x0, y0, VERTEX_X, VERTEX_Y) == 1) {
        recio::write_list(recio::CONSOLE, {BAD_TEMPLATE_TEXT});
        recio::stop(" ");
    }
    NPTS = RUN_SETTINGS.NVARN_SIDES;
    gather_neighbours(IH);
    for (std::int32_t N = 1; N <= NEIGHBOUR_COUNT; ++N) {
        const std::int32_t J = NEIGHBOUR_LIST[N];
        NEIGHBOUR_EASTING = polygons::LEVEL_EASTING[J];
        NEIGHBOUR_NORTHING = polygons::LEVEL_NORTHING[J];
        const long double de = static_cast<long double>(EASTING) - NEIGHBOUR_EASTING;
        const long double dn = static_cast<long double>(NORTHING) - NEIGHBOUR_NORTHING;
        DIST_SQ = de * de + dn * dn;
        if (DIST_SQ <= 0.0) {
            // On top of the neighbour: the move is permanent for the rest of the level.
            const float shifted = static_cast<long double>(EASTING) + COINCIDENCE_SHIFT;
            // From |EASTING| 262144 on the shift rounds away: move by one single step instead.
            const float moved = shifted != EASTING ? shifted : std::nextafter(EASTING, HUGE_VALF);
            polygons::note_neighbour_move(static_cast<double>(moved) - EASTING);
            EASTING = moved;
            polygons::LEVEL_EASTING[IH] = EASTING;
                    rewrite_current(unit, GRADE_BUFFER);
        }
        if (DIST_SQ < CUT_DISTANCE_SQ) {
            x0 = EASTING;
            y0 = NORTHING;
            if (bisector_clear_of_polygon(x0, y0)) {
                // Every vertex lies on the composite's side: the cut keeps them all and
                // moves the last to the front.
                std::rotate(VERTEX_X.begin() + 1, VERTEX_X.begin() + NPTS, VERTEX_X.begin() + NPTS + 1);
                std::rotate(VERTEX_Y.begin() + 1, VERTEX_Y.begin() + NPTS, VERTEX_Y.begin() + NPTS + 1);
                continue;
            }
            const double x2 = NEIGHBOUR_EASTING;
            const double y2 = NEIGHBOUR_NORTHING;
            BISECTOR_SEGMENT(x0, y0, x2, y2, BISECTOR_HALF_LENGTH, BISECTOR_XA, BISECTOR_YA, BISECTOR_XB,
                             BISECTOR_YB);
            CLIP_POLYGON(VERTEX_X, VERTEX_Y, NPTS, x0, y0, BISECTOR_XA, BISECTOR_YA, BISECTOR_XB, BISECTOR_YB);
                }
    }
}

// The ends of the window-edge segments that run along one axis, from the window's edges on
// that axis (window_low, window_high), today's ends one window size beyond them
// (ext_low, ext_high) and the plot copy's extent (copy_low, copy_high). While the copy
// stays within half a window of the window, the segments keep the ends one window size
// beyond it. A copy that reaches farther (a polygon larger than the window) gets segments
// that reach one whole extent of copy and window together beyond that extent, in the same
// direction: every edge of the copy that crosses the line meets the segment well inside
// it, however large the copy is against the window.
void window_edge_ends(double window_low, double window_high, double ext_low, double ext_high,
                      double copy_low, double copy_high, double& low_end, double& high_end) {
    using Extended = long double;
    const Extended edge_low = std::min(window_low, window_high);
    const Extended edge_high = std::max(window_low, window_high);
    const Extended half_window = (edge_high - edge_low) * 0.5L;
    if (copy_low >= edge_low - half_window && copy_high <= edge_high + half_window) {
        low_end = ext_low;
        high_end = ext_high;
        return;
    }
    const Extended low = std::min<Extended>(edge_low, copy_low);
    const Extended high = std::max<Extended>(edge_high, copy_high);
    const Extended reach = high - low;
    const bool upward = ext_low <= ext_high;
    low_end = static_cast<double>(upward ? low - reach : high + reach);
    high_end = static_cast<double>(upward ? high + reach : low - reach);
}

// The copy of the polygon to draw: clipped to the plot window, edge by edge in the order
// east, north, west, south, whenever any of its vertices lies outside (a vertex on an edge
// is inside). A copy of which a cut keeps fewer than 3 vertices keeps none: nothing of it
// lies in the window, and nothing is drawn.
void make_plot_copy() {
    OUTSIDE_COUNT = 0;
    PLOT_NPTS = NPTS;
    double copy_xmin = VERTEX_X[1], copy_xmax = VERTEX_X[1];
    double copy_ymin = VERTEX_Y[1], copy_ymax = VERTEX_Y[1];
    for (std::int32_t I = 1; I <= NPTS; ++I) {
        PLOT_VERTEX_X[I] = VERTEX_X[I];
        PLOT_VERTEX_Y[I] = VERTEX_Y[I];
        if (VERTEX_X[I] > XMAX || VERTEX_X[I] < XMIN || VERTEX_Y[I] > YMAX || VERTEX_Y[I] < YMIN) {
            ++OUTSIDE_COUNT;
        }
        copy_xmin = std::min(copy_xmin, VERTEX_X[I]);
        copy_xmax = std::max(copy_xmax, VERTEX_X[I]);
        copy_ymin = std::min(copy_ymin, VERTEX_Y[I]);
        copy_ymax = std::max(copy_ymax, VERTEX_Y[I]);
    }
    if (OUTSIDE_COUNT == 0) return;
    // The east and west segments run along y, the north and south ones along x.
    double along_y_low = 0.0, along_y_high = 0.0, along_x_low = 0.0, along_x_high = 0.0;
    window_edge_ends(YMIN, YMAX, EXT_YMIN, EXT_YMAX, copy_ymin, copy_ymax, along_y_low, along_y_high);
    window_edge_ends(XMIN, XMAX, EXT_XMIN, EXT_XMAX, copy_xmin, copy_xmax, along_x_low, along_x_high);
    const std::array<std::array<double, 4>, 4> edges{{
        {XMAX, along_y_low, XMAX, along_y_high},  // east
        {along_x_low, YMAX, along_x_high, YMAX},  // north
        {XMIN, along_y_low, XMIN, along_y_high},  // west
        {along_x_low, YMIN, along_x_high, YMIN},  // south
    }};
    for (const auto& [XA, YA, XB, YB] : edges) {
        if (PLOT_NPTS < 3) break;
        CLIP_POLYGON(PLOT_VERTEX_X, PLOT_VERTEX_Y, PLOT_NPTS, WINDOW_CENTER_X, WINDOW_CENTER_Y, XA, YA, XB, YB);
    }
    if (PLOT_NPTS < 3) PLOT_NPTS = 0;
}

// The composite's header line and its polygon's vertex lines in the polygon file.
void write_polygon_lines(std::int32_t unit, const GradeBuffer& GRADE_BUFFER) {
    static const recio::Format POLYGON_HEADER_LINE{"(1X,A12,3F12.2,F8.3,F4.0,F12.0,I4,5F9.3)"};
    static const recio::Format VERTEX_LINE{"(1X,2F12.2)"};
    constexpr std::size_t HEADER_ITEMS = 8 + MAX_LABELS;
    recio::OutItems<HEADER_ITEMS> header{DH_NAME, EASTING, NORTHING, MID_BEN, DELTA, ROCK, AREA, NPTS};
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        header.add(GRADE_BUFFER[J]);
    }
    recio::write(unit, POLYGON_HEADER_LINE, header.list());
    for (std::int32_t I = 1; I <= NPTS; ++I) {
        recio::write(unit, VERTEX_LINE, {VERTEX_X[I], VERTEX_Y[I]});
    }
}

// One composite of the level: its polygon, area, tons, sums, polygon lines and drawing.
void process_composite(std::int32_t unit, std::int32_t POLYGON_OUT_UNIT, std::int32_t IH,
                       GradeBuffer& GRADE_BUFFER) {
    CURRENT_REC = LEVEL_LIST[IH];
    read_current(unit, GRADE_BUFFER);
    find_rock();
    build_polygon(unit, IH, GRADE_BUFFER);
    if (RUN_SETTINGS.SCREEN_PLOT) make_plot_copy();
    const double x0 = EASTING;
    const double y0 = NORTHING;
    POLYGON_AREA(VERTEX_X, x0, VERTEX_Y, y0, NPTS, AREA);
    LEVEL_AREA = static_cast<long double>(LEVEL_AREA) + AREA;
    COMPOSITE_TONS = static_cast<long double>(DELTA) * AREA / FOUND_TONNAGE_FACT[ROCK_INDEX];
    ADD_COMPOSITE_TONS(COMPOSITE_TONS, ROCK_INDEX, GRADE_BUFFER);
    if (POLYGON_OUT_UNIT > 0) write_polygon_lines(POLYGON_OUT_UNIT, GRADE_BUFFER);
    if (RUN_SETTINGS.SCREEN_PLOT) PLOT_POLYGON(x0, y0, PLOT_VERTEX_X, PLOT_VERTEX_Y, PLOT_NPTS, PLOT_COLOR);
}

}  // namespace

// Reads every composite record once per level and, for each composite of the level, the
// first bytes of the others; rewrites the record of a composite that lies on a neighbour.
// Writes the polygon file (POLYGON_OUT_UNIT > 0), the report on REPORT_UNIT, the progress
// line or the plot. Stops the run at a level of more than MAX_LEVEL_HOLES composites, at a
// rock code not in the found-rock table and at a template the settings cannot build.
void LEVEL_RESERVES(std::int32_t& COMPOSITE_SCRATCH_UNIT, std::int32_t& POLYGON_OUT_UNIT,
                    std::int32_t& REPORT_UNIT, std::int32_t& NREC, float& ZMAX, float& ZMIN,
                    GradeBuffer& GRADE_BUFFER) {
    static const recio::Format LEVEL_PROGRESS_LINE{"(1X,'PROCESSED ',I8,' DRILL HOLES FOR LEVEL: ',F7.1)"};
    using Extended = long double;
    PLOT_COLOR = POLYGON_COLOR;
    LEVEL_AREA = 0.0;
    const Extended cut_distance = static_cast<Extended>(RUN_SETTINGS.VARN_RADIUS) * 2.0L;
    CUT_DISTANCE_SQ = cut_distance * cut_distance;
    BISECTOR_HALF_LENGTH = static_cast<Extended>(RUN_SETTINGS.VARN_RADIUS) * 2.0L + 0.5L;
    WINDOW_CENTER_X = (static_cast<Extended>(XMAX) + XMIN) * 0.5L;
    WINDOW_CENTER_Y = (static_cast<Extended>(YMAX) + YMIN) * 0.5L;
    EXT_XMAX = (static_cast<Extended>(XMAX) - XMIN) + XMAX;
    EXT_YMAX = (static_cast<Extended>(YMAX) - YMIN) + YMAX;
    EXT_XMIN = XMIN - (static_cast<Extended>(XMAX) - XMIN);
    EXT_YMIN = YMIN - (static_cast<Extended>(YMAX) - YMIN);
    HALF_BENCH = static_cast<Extended>(RUN_SETTINGS.BENCH_HEIGHT) * 0.5L;
    ZERO_ROCK_FOUND = false;
    for (std::int32_t K = 1; K <= NUM_FOUND_ROCKS; ++K) {
        if (FOUND_ROCK[K] == UNASSAYED_ROCK) ZERO_ROCK_FOUND = true;
    }
    // The lowest level is the one within half a bench of ZMIN, even when the repeated
    // subtraction passes just below ZMIN.
    const double lowest_level_bound = static_cast<Extended>(ZMIN) - HALF_BENCH;

    WRITE_REPORT_HEAD(REPORT_UNIT);
    CLEAR_TOTALS();
    if (RUN_SETTINGS.SCREEN_PLOT) PLOT_START(XMIN, YMIN, XMAX, YMAX);

    LEVEL_ELEV = ZMAX;
    while (LEVEL_ELEV > lowest_level_bound) {
        CLEAR_LEVEL_SUMS();
        LEVEL_COUNT = 0;
        select_level(COMPOSITE_SCRATCH_UNIT, NREC);
        polygons::build_neighbour_index(LEVEL_COUNT, static_cast<double>(cut_distance));
        for (std::int32_t IH = 1; IH <= LEVEL_COUNT; ++IH) {
            process_composite(COMPOSITE_SCRATCH_UNIT, POLYGON_OUT_UNIT, IH, GRADE_BUFFER);
        }
        if (LEVEL_COUNT > 0) {
            if (RUN_SETTINGS.SCREEN_PLOT) {
                PLOT_LEVEL_FRAME(XMIN, YMIN, XMAX, YMAX, LEVEL_ELEV, LEVEL_AREA, POLYGON_COLOR,
                                 RUN_SETTINGS.PAUSE_RATE_SEC);
            }
            LEVEL_AREA = 0.0;
            if (!RUN_SETTINGS.SCREEN_PLOT) {
                recio::write(recio::CONSOLE, LEVEL_PROGRESS_LINE, {LEVEL_COUNT, LEVEL_ELEV});
            }
            WRITE_LEVEL_ROWS(REPORT_UNIT, LEVEL_ELEV);
        }
        const double next_level = static_cast<Extended>(LEVEL_ELEV) - RUN_SETTINGS.BENCH_HEIGHT;
        // A bench height below the spacing of doubles at this elevation cannot lower the
        // level: every level there is has been walked, so the loop ends instead of
        // repeating this one for ever.
        if (!(next_level < LEVEL_ELEV)) break;
        LEVEL_ELEV = next_level;
    }

    if (RUN_SETTINGS.SCREEN_PLOT) PLOT_END();
    WRITE_REPORT_TOTALS(REPORT_UNIT);
}
