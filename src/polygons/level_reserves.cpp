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

namespace polygons {

// The shared limits, types and tables that this file uses.
using shared::MAX_LABELS, shared::BLANK_STOP_TEXT, shared::MAX_ROCKS, shared::MAX_LEVEL_HOLES,
      shared::VertexArray, shared::GradeBuffer, shared::DH_NAME_LENGTH, shared::EASTING_OFFSET,
      shared::NORTHING_OFFSET, shared::MID_BEN_OFFSET, shared::ROCK_OFFSET, shared::CompositeBytes,
      shared::CompositeRecord, shared::record_real, shared::pack_composite_record,
      shared::unpack_composite_record, shared::labels_in_use, shared::RUN_SETTINGS, shared::NUM_FOUND_ROCKS,
      shared::FOUND_ROCK, shared::FOUND_TONNAGE_FACT, shared::XMIN, shared::YMIN, shared::XMAX, shared::YMAX;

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

// Values set once at the routine's entry from the settings and the plot window.
struct EntryValues {
    std::int32_t scratch_unit;       // the COMPOSITE_SCRATCH unit
    std::int32_t polygon_out_unit;   // the POLYGON_FILE's unit, switched off when not above 0
    double CUT_DISTANCE_SQ;          // (2 x VARN_RADIUS) squared
    double BISECTOR_HALF_LENGTH;     // 2 x VARN_RADIUS + 0.5
    double WINDOW_CENTER_X, WINDOW_CENTER_Y;
    double EXT_XMAX, EXT_YMAX, EXT_XMIN, EXT_YMIN;  // one window size beyond each edge
    double HALF_BENCH;               // a composite belongs to the level within half a bench
    // Whether 0.0 is a rock code of the data; when it is not, a composite of rock 0.0 is one
    // that no assay interval overlapped.
    bool ZERO_ROCK_FOUND;
    std::int32_t PLOT_COLOR;
};

// The current level: its elevation, its composites' record numbers in ascending order
// (1..LEVEL_COUNT) and the sum of their areas for the plot.
struct Level {
    double LEVEL_ELEV;
    double LEVEL_AREA;
    std::int32_t LEVEL_COUNT;
    std::array<std::int32_t, MAX_LEVEL_HOLES + 1> LEVEL_LIST;
    // The neighbours to test for the composite being processed: 1..NEIGHBOUR_COUNT,
    // indexes into LEVEL_LIST in ascending order.
    std::int32_t NEIGHBOUR_COUNT;
    std::array<std::int32_t, MAX_LEVEL_HOLES + 1> NEIGHBOUR_LIST;
};

// The composite being processed, its polygon, area and tons, and the copy of the polygon
// that is clipped to the plot window and drawn.
struct Composite {
    std::int32_t CURRENT_REC;
    recio::Text<DH_NAME_LENGTH> DH_NAME;
    float EASTING, NORTHING, MID_BEN, DELTA, ROCK;
    std::int32_t ROCK_INDEX;
    VertexArray VERTEX_X, VERTEX_Y;
    std::int32_t NPTS;
    double AREA;
    double COMPOSITE_TONS;
    VertexArray PLOT_VERTEX_X, PLOT_VERTEX_Y;
    std::int32_t PLOT_NPTS;
};

// The neighbour under test: its coordinates and its squared distance from the composite.
struct Neighbour {
    float NEIGHBOUR_EASTING, NEIGHBOUR_NORTHING;
    double DIST_SQ;
};

// Reads the first `bytes` bytes of a composite record into `buffer`.
void read_composite(std::int32_t unit, std::int32_t record, CompositeBytes& buffer, std::size_t bytes) {
    recio::read_record(unit, record, std::span<std::byte>(buffer.data(), bytes));
}

// Whether a composite of this MID_BEN belongs to the level: its elevation lies within half a
// bench height of the level's. Exact elevations on the level sequence belong, and so do
// those that a bench height not exact in binary moves off it.
bool on_level(float MID_BEN, const Level& level, const EntryValues& entry) {
    const double distance = std::fabs(static_cast<long double>(MID_BEN) - level.LEVEL_ELEV);
    return distance < entry.HALF_BENCH;
}

// The records' mid-bench elevations, read once at entry: a record's MID_BEN and ROCK never
// change during the levels (a coincidence rewrite moves only EASTING), so the selection pass
// of every level tests them in memory and reads only the records of its level. A run of
// more records than the table holds reads every record at every level instead.
constexpr std::int32_t MAX_KEPT_RECORDS = 1 << 20;
struct RecordElevations {
    std::int32_t count;  // records 1..count held, 0 when the run has more than the table holds
    std::array<float, MAX_KEPT_RECORDS + 1> MID_BEN;
    std::array<bool, MAX_KEPT_RECORDS + 1> takes_part;  // see takes_part() below
};
RecordElevations record_elevations{};

// Whether the record read into `buffer` takes part in the levels: every composite but one
// that no assay interval overlapped (rock 0.0 while 0.0 is no rock code of the data), which
// gets no polygon and cuts no neighbour's.
bool takes_part(const CompositeBytes& buffer, const EntryValues& entry) {
    return entry.ZERO_ROCK_FOUND || record_real(buffer, ROCK_OFFSET) != UNASSAYED_ROCK;
}

void keep_record_elevations(std::int32_t NREC, const EntryValues& entry) {
    record_elevations.count = 0;
    if (!polygons::FAST_NEIGHBOUR_PASS || NREC > MAX_KEPT_RECORDS) return;
    CompositeBytes buffer{};
    for (std::int32_t I = 1; I <= NREC; ++I) {
        read_composite(entry.scratch_unit, I, buffer, SELECTION_BYTES);
        record_elevations.MID_BEN[I] = record_real(buffer, MID_BEN_OFFSET);
        record_elevations.takes_part[I] = takes_part(buffer, entry);
    }
    record_elevations.count = NREC;
}

// Picks the level's composites: every record that takes part in the levels and whose
// MID_BEN lies on the level. Keeps the coordinates of each in memory for the neighbour
// pass; read_current takes the rest of a chosen one.
void select_level(std::int32_t NREC, Level& level, const EntryValues& entry) {
    CompositeBytes buffer{};
    const bool kept = record_elevations.count == NREC;
    level.LEVEL_COUNT = 0;
    for (std::int32_t I = 1; I <= NREC; ++I) {
        if (kept) {
            if (!on_level(record_elevations.MID_BEN[I], level, entry) || !record_elevations.takes_part[I]) continue;
            read_composite(entry.scratch_unit, I, buffer, SELECTION_BYTES);
        } else {
            read_composite(entry.scratch_unit, I, buffer, SELECTION_BYTES);
            if (!on_level(record_real(buffer, MID_BEN_OFFSET), level, entry) || !takes_part(buffer, entry)) continue;
        }
        if (level.LEVEL_COUNT == MAX_LEVEL_HOLES) {
            recio::write_list(recio::CONSOLE, {TOO_MANY_HOLES_TEXT, level.LEVEL_ELEV});
            recio::stop(BLANK_STOP_TEXT);
        }
        level.LEVEL_LIST[++level.LEVEL_COUNT] = I;
        LEVEL_EASTING[level.LEVEL_COUNT] = record_real(buffer, EASTING_OFFSET);
        LEVEL_NORTHING[level.LEVEL_COUNT] = record_real(buffer, NORTHING_OFFSET);
    }
}

// Reads the whole record of the current composite, its grades into GRADE_BUFFER.
void read_current(std::int32_t unit, Composite& c, GradeBuffer& GRADE_BUFFER) {
    CompositeBytes buffer{};
    read_composite(unit, c.CURRENT_REC, buffer, buffer.size());
    CompositeRecord record{};
    unpack_composite_record(buffer, record);
    c.DH_NAME = record.DH_NAME;
    c.EASTING = record.EASTING;
    c.NORTHING = record.NORTHING;
    c.MID_BEN = record.MID_BEN;
    c.DELTA = record.DELTA;
    c.ROCK = record.ROCK;
    GRADE_BUFFER = record.GRADES;
}

// Writes the current composite back whole: its moved EASTING, the rest as read.
void rewrite_current(std::int32_t unit, const Composite& c, const GradeBuffer& GRADE_BUFFER) {
    const CompositeRecord record{c.DH_NAME, c.EASTING, c.NORTHING, c.MID_BEN, c.DELTA, c.ROCK, GRADE_BUFFER};
    CompositeBytes buffer{};
    pack_composite_record(record, buffer);
    recio::write_record(unit, c.CURRENT_REC, buffer);
}

// The index of the current composite's rock in the found-rock table; stops the run when the
// code is not there.
void find_rock(Composite& c) {
    for (c.ROCK_INDEX = 1; c.ROCK_INDEX <= NUM_FOUND_ROCKS; ++c.ROCK_INDEX) {
        if (FOUND_ROCK[c.ROCK_INDEX] == c.ROCK) return;
    }
    recio::write_list(recio::CONSOLE, {UNKNOWN_ROCK_TEXT, MAX_ROCKS});
    recio::stop(BLANK_STOP_TEXT);
}

// Whether the bisector with the neighbour lies clear of the current polygon, so that every
// vertex is on the composite's side of it: each vertex, projected on the line from the
// composite at (x0, y0) to the neighbour, stays short of the midpoint by a margin far beyond
// the rounding of the segment's end points and of the side test.
bool bisector_clear_of_polygon(const Composite& c, const Neighbour& n, double x0, double y0,
                               const EntryValues& entry) {
    if (!FAST_NEIGHBOUR_PASS || !(n.DIST_SQ > 0.0)) return false;
    const double dx = static_cast<double>(n.NEIGHBOUR_EASTING) - x0;
    const double dy = static_cast<double>(n.NEIGHBOUR_NORTHING) - y0;
    const double margin = CLEAR_MARGIN * (1.0 + std::fabs(x0) + std::fabs(y0) + entry.BISECTOR_HALF_LENGTH);
    // Projections times the distance: the midpoint lies at half the squared distance.
    const double limit = 0.5 * n.DIST_SQ - margin * std::sqrt(n.DIST_SQ);
    for (std::int32_t I = 1; I <= c.NPTS; ++I) {
        if (!((c.VERTEX_X[I] - x0) * dx + (c.VERTEX_Y[I] - y0) * dy < limit)) return false;
    }
    return true;
}

// The neighbours of composite IH to test, in ascending order: those of the level's index,
// or, where the index is off, every other composite of the level.
void gather_neighbours(std::int32_t IH, Level& level) {
    if (neighbour_index_on()) {
        level.NEIGHBOUR_COUNT = neighbour_candidates(IH, level.NEIGHBOUR_LIST);
        return;
    }
    level.NEIGHBOUR_COUNT = 0;
    for (std::int32_t J = 1; J <= level.LEVEL_COUNT; ++J) {
        if (J != IH) level.NEIGHBOUR_LIST[++level.NEIGHBOUR_COUNT] = J;
    }
}

// The template around the current composite, cut by the bisector of every other composite
// of the level closer than twice the radius, in ascending record order. A composite on top
// of a neighbour first moves east by one shift, and its record is rewritten.
void build_polygon(std::int32_t IH, Level& level, Composite& c, const GradeBuffer& GRADE_BUFFER,
                   const EntryValues& entry) {
    const double azimuth = RUN_SETTINGS.VARN_AZIMUTH;
    const double radius = RUN_SETTINGS.VARN_RADIUS;
    double x0 = c.EASTING;
    double y0 = c.NORTHING;
    if (TEMPLATE_POLYGON(RUN_SETTINGS.NVARN_SIDES, azimuth, radius, x0, y0, c.VERTEX_X, c.VERTEX_Y) == 1) {
        recio::write_list(recio::CONSOLE, {BAD_TEMPLATE_TEXT});
        recio::stop(BLANK_STOP_TEXT);
    }
    c.NPTS = RUN_SETTINGS.NVARN_SIDES;
    gather_neighbours(IH, level);
    for (std::int32_t N = 1; N <= level.NEIGHBOUR_COUNT; ++N) {
        const std::int32_t J = level.NEIGHBOUR_LIST[N];
        Neighbour n{LEVEL_EASTING[J], LEVEL_NORTHING[J], 0.0};
        const long double de = static_cast<long double>(c.EASTING) - n.NEIGHBOUR_EASTING;
        const long double dn = static_cast<long double>(c.NORTHING) - n.NEIGHBOUR_NORTHING;
        n.DIST_SQ = de * de + dn * dn;
        if (n.DIST_SQ <= 0.0) {
            // On top of the neighbour: the move is permanent for the rest of the level.
            const float shifted = static_cast<long double>(c.EASTING) + COINCIDENCE_SHIFT;
            // From |EASTING| 262144 on the shift rounds away: move by one single step instead.
            const float moved = shifted != c.EASTING ? shifted : std::nextafter(c.EASTING, HUGE_VALF);
            note_neighbour_move(static_cast<double>(moved) - c.EASTING);
            c.EASTING = moved;
            LEVEL_EASTING[IH] = c.EASTING;
            rewrite_current(entry.scratch_unit, c, GRADE_BUFFER);
        }
        if (!(n.DIST_SQ < entry.CUT_DISTANCE_SQ)) continue;
        x0 = c.EASTING;
        y0 = c.NORTHING;
        if (bisector_clear_of_polygon(c, n, x0, y0, entry)) {
            // Every vertex lies on the composite's side: the cut keeps them all and moves
            // the last to the front.
            std::rotate(c.VERTEX_X.begin() + 1, c.VERTEX_X.begin() + c.NPTS, c.VERTEX_X.begin() + c.NPTS + 1);
            std::rotate(c.VERTEX_Y.begin() + 1, c.VERTEX_Y.begin() + c.NPTS, c.VERTEX_Y.begin() + c.NPTS + 1);
            continue;
        }
        const double x2 = n.NEIGHBOUR_EASTING;
        const double y2 = n.NEIGHBOUR_NORTHING;
        double BISECTOR_XA = 0.0, BISECTOR_YA = 0.0, BISECTOR_XB = 0.0, BISECTOR_YB = 0.0;
        BISECTOR_SEGMENT(x0, y0, x2, y2, entry.BISECTOR_HALF_LENGTH, BISECTOR_XA, BISECTOR_YA, BISECTOR_XB,
                         BISECTOR_YB);
        CLIP_POLYGON(c.VERTEX_X, c.VERTEX_Y, c.NPTS, x0, y0, BISECTOR_XA, BISECTOR_YA, BISECTOR_XB, BISECTOR_YB);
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
void make_plot_copy(Composite& c, const EntryValues& entry) {
    std::int32_t OUTSIDE_COUNT = 0;
    c.PLOT_NPTS = c.NPTS;
    double copy_xmin = c.VERTEX_X[1], copy_xmax = c.VERTEX_X[1];
    double copy_ymin = c.VERTEX_Y[1], copy_ymax = c.VERTEX_Y[1];
    for (std::int32_t I = 1; I <= c.NPTS; ++I) {
        const double x = c.VERTEX_X[I];
        const double y = c.VERTEX_Y[I];
        c.PLOT_VERTEX_X[I] = x;
        c.PLOT_VERTEX_Y[I] = y;
        if (x > XMAX || x < XMIN || y > YMAX || y < YMIN) ++OUTSIDE_COUNT;
        copy_xmin = std::min(copy_xmin, x);
        copy_xmax = std::max(copy_xmax, x);
        copy_ymin = std::min(copy_ymin, y);
        copy_ymax = std::max(copy_ymax, y);
    }
    if (OUTSIDE_COUNT == 0) return;
    // The east and west segments run along y, the north and south ones along x.
    double along_y_low = 0.0, along_y_high = 0.0, along_x_low = 0.0, along_x_high = 0.0;
    window_edge_ends(YMIN, YMAX, entry.EXT_YMIN, entry.EXT_YMAX, copy_ymin, copy_ymax, along_y_low, along_y_high);
    window_edge_ends(XMIN, XMAX, entry.EXT_XMIN, entry.EXT_XMAX, copy_xmin, copy_xmax, along_x_low, along_x_high);
    const std::array<std::array<double, 4>, 4> edges{{
        {XMAX, along_y_low, XMAX, along_y_high},  // east
        {along_x_low, YMAX, along_x_high, YMAX},  // north
        {XMIN, along_y_low, XMIN, along_y_high},  // west
        {along_x_low, YMIN, along_x_high, YMIN},  // south
    }};
    for (const auto& [XA, YA, XB, YB] : edges) {
        if (c.PLOT_NPTS < 3) break;
        CLIP_POLYGON(c.PLOT_VERTEX_X, c.PLOT_VERTEX_Y, c.PLOT_NPTS, entry.WINDOW_CENTER_X, entry.WINDOW_CENTER_Y,
                     XA, YA, XB, YB);
    }
    if (c.PLOT_NPTS < 3) c.PLOT_NPTS = 0;
}

// The composite's header line and its polygon's vertex lines in the polygon file.
void write_polygon_lines(std::int32_t unit, const Composite& c, const GradeBuffer& GRADE_BUFFER) {
    static const recio::Format POLYGON_HEADER_LINE{"(1X,A12,3F12.2,F8.3,F4.0,F12.0,I4,5F9.3)"};
    static const recio::Format VERTEX_LINE{"(1X,2F12.2)"};
    constexpr std::size_t HEADER_ITEMS = 8 + MAX_LABELS;
    recio::OutItems<HEADER_ITEMS> header{c.DH_NAME, c.EASTING, c.NORTHING, c.MID_BEN, c.DELTA, c.ROCK, c.AREA, c.NPTS};
    for (std::int32_t J = 1; J <= labels_in_use(); ++J) {
        header.add(GRADE_BUFFER[J]);
    }
    recio::write(unit, POLYGON_HEADER_LINE, header.list());
    for (std::int32_t I = 1; I <= c.NPTS; ++I) {
        recio::write(unit, VERTEX_LINE, {c.VERTEX_X[I], c.VERTEX_Y[I]});
    }
}

// One composite of the level: its polygon, area, tons, sums, polygon lines and drawing.
void process_composite(std::int32_t IH, Level& level, Composite& c, GradeBuffer& GRADE_BUFFER,
                       const EntryValues& entry) {
    c.CURRENT_REC = level.LEVEL_LIST[IH];
    read_current(entry.scratch_unit, c, GRADE_BUFFER);
    find_rock(c);
    build_polygon(IH, level, c, GRADE_BUFFER, entry);
    if (RUN_SETTINGS.SCREEN_PLOT) make_plot_copy(c, entry);
    const double x0 = c.EASTING;
    const double y0 = c.NORTHING;
    POLYGON_AREA(c.VERTEX_X, x0, c.VERTEX_Y, y0, c.NPTS, c.AREA);
    level.LEVEL_AREA = static_cast<long double>(level.LEVEL_AREA) + c.AREA;
    c.COMPOSITE_TONS = static_cast<long double>(c.DELTA) * c.AREA / FOUND_TONNAGE_FACT[c.ROCK_INDEX];
    ADD_COMPOSITE_TONS(c.COMPOSITE_TONS, c.ROCK_INDEX, GRADE_BUFFER);
    if (entry.polygon_out_unit > 0) write_polygon_lines(entry.polygon_out_unit, c, GRADE_BUFFER);
    if (RUN_SETTINGS.SCREEN_PLOT) {
        plot::PLOT_POLYGON(x0, y0, c.PLOT_VERTEX_X, c.PLOT_VERTEX_Y, c.PLOT_NPTS, entry.PLOT_COLOR);
    }
}

}  // namespace

// Reads every composite record once per level and the whole record of each composite of the
// level; rewrites the record of a composite that lies on a neighbour.
// Writes the polygon file (POLYGON_OUT_UNIT > 0), the report on REPORT_UNIT, the progress
// line or the plot. Stops the run at a level of more than MAX_LEVEL_HOLES composites, at a
// rock code not in the found-rock table and at a template the settings cannot build.
void LEVEL_RESERVES(std::int32_t& COMPOSITE_SCRATCH_UNIT, std::int32_t& POLYGON_OUT_UNIT,
                    std::int32_t& REPORT_UNIT, std::int32_t& NREC, float& ZMAX, float& ZMIN,
                    GradeBuffer& GRADE_BUFFER) {
    static const recio::Format LEVEL_PROGRESS_LINE{"(1X,'PROCESSED ',I8,' DRILL HOLES FOR LEVEL: ',F7.1)"};
    using Extended = long double;
    EntryValues entry{};
    entry.scratch_unit = COMPOSITE_SCRATCH_UNIT;
    entry.polygon_out_unit = POLYGON_OUT_UNIT;
    entry.PLOT_COLOR = POLYGON_COLOR;
    const Extended cut_distance = static_cast<Extended>(RUN_SETTINGS.VARN_RADIUS) * 2.0L;
    entry.CUT_DISTANCE_SQ = cut_distance * cut_distance;
    entry.BISECTOR_HALF_LENGTH = static_cast<Extended>(RUN_SETTINGS.VARN_RADIUS) * 2.0L + 0.5L;
    entry.WINDOW_CENTER_X = (static_cast<Extended>(XMAX) + XMIN) * 0.5L;
    entry.WINDOW_CENTER_Y = (static_cast<Extended>(YMAX) + YMIN) * 0.5L;
    entry.EXT_XMAX = (static_cast<Extended>(XMAX) - XMIN) + XMAX;
    entry.EXT_YMAX = (static_cast<Extended>(YMAX) - YMIN) + YMAX;
    entry.EXT_XMIN = XMIN - (static_cast<Extended>(XMAX) - XMIN);
    entry.EXT_YMIN = YMIN - (static_cast<Extended>(YMAX) - YMIN);
    entry.HALF_BENCH = static_cast<Extended>(RUN_SETTINGS.BENCH_HEIGHT) * 0.5L;
    entry.ZERO_ROCK_FOUND = false;
    for (std::int32_t K = 1; K <= NUM_FOUND_ROCKS; ++K) {
        if (FOUND_ROCK[K] == UNASSAYED_ROCK) entry.ZERO_ROCK_FOUND = true;
    }
    // The lowest level is the one within half a bench of ZMIN, even when the repeated
    // subtraction passes just below ZMIN.
    const double lowest_level_bound = static_cast<Extended>(ZMIN) - entry.HALF_BENCH;

    WRITE_REPORT_HEAD(REPORT_UNIT);
    CLEAR_TOTALS();
    if (RUN_SETTINGS.SCREEN_PLOT) plot::PLOT_START(XMIN, YMIN, XMAX, YMAX);

    keep_record_elevations(NREC, entry);
    Level level{};
    Composite composite{};
    level.LEVEL_ELEV = ZMAX;
    while (level.LEVEL_ELEV > lowest_level_bound) {
        CLEAR_LEVEL_SUMS();
        select_level(NREC, level, entry);
        build_neighbour_index(level.LEVEL_COUNT, static_cast<double>(cut_distance));
        for (std::int32_t IH = 1; IH <= level.LEVEL_COUNT; ++IH) {
            process_composite(IH, level, composite, GRADE_BUFFER, entry);
        }
        if (level.LEVEL_COUNT > 0) {
            if (RUN_SETTINGS.SCREEN_PLOT) {
                plot::PLOT_LEVEL_FRAME(XMIN, YMIN, XMAX, YMAX, level.LEVEL_ELEV, level.LEVEL_AREA, POLYGON_COLOR,
                                 RUN_SETTINGS.PAUSE_RATE_SEC);
            }
            level.LEVEL_AREA = 0.0;
            if (!RUN_SETTINGS.SCREEN_PLOT) {
                recio::write(recio::CONSOLE, LEVEL_PROGRESS_LINE, {level.LEVEL_COUNT, level.LEVEL_ELEV});
            }
            WRITE_LEVEL_ROWS(REPORT_UNIT, level.LEVEL_ELEV);
        }
        const double next_level = static_cast<Extended>(level.LEVEL_ELEV) - RUN_SETTINGS.BENCH_HEIGHT;
        // A bench height below the spacing of doubles at this elevation cannot lower the
        // level: every level there is has been walked, so the loop ends instead of
        // repeating this one for ever.
        if (!(next_level < level.LEVEL_ELEV)) break;
        level.LEVEL_ELEV = next_level;
    }

    if (RUN_SETTINGS.SCREEN_PLOT) plot::PLOT_END();
    WRITE_REPORT_TOTALS(REPORT_UNIT);
}

}  // namespace polygons
