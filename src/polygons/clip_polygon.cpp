// The cut of a polygon by the line through a segment (one clipping pass that keeps the side
// of a reference point) and the meeting point of a polygon edge with that segment.
#include "polygons/polygons.h"

#include <cmath>

#include "recio/recio.h"

namespace polygons {

// The shared limits, types and tables that this file uses.
using shared::MAX_VERTICES, shared::BLANK_STOP_TEXT, shared::VertexArray;

namespace {

// Relative tolerance of a meeting point: 1E-5 as a single held as a double,
// 9.999999747378752E-06 exactly. It bounds the parameters along both segments and the
// sine of the angle between them.
constexpr double INTERSECT_TOLERANCE = 1.0E-5f;
constexpr double KEPT_LEFT = 1.0;    // side of a point on or to the left of A-B
constexpr double KEPT_RIGHT = -1.0;  // side of a point to the right of A-B

// The message of the stop when a clip's result would not fit the vertex arrays.
constexpr const char* TOO_MANY_VERTICES_TEXT = "# OF POLYGON VERTICES EXCEEDS MAXIMUM";

// Which side of the line from A to B the point Q lies on: -1 to the right, +1 to the left
// or exactly on the line.
double side_of(double QX, double QY, double XA, double YA, double XB, double YB) {
    const long double cross = (static_cast<long double>(QY) - YA) * (static_cast<long double>(XB) - XA) -
                              (static_cast<long double>(QX) - XA) * (static_cast<long double>(YB) - YA);
    return cross < 0.0L ? KEPT_RIGHT : KEPT_LEFT;
}

// Whether |value| is within the tolerance of zero (strict).
bool near_zero(double value) { return std::fabs(value) < INTERSECT_TOLERANCE; }

// Whether a parameter along a segment lies outside its inclusive, tolerant range 0 to 1.
bool off_segment(double t) { return t > 1.0 + INTERSECT_TOLERANCE || t < -INTERSECT_TOLERANCE; }

// The work list of one clip: entries 1..written receive the result before it is copied back.
struct WorkList {
    VertexArray x;
    VertexArray y;
    std::int32_t written;
};

// Appends a vertex to the work list. A result that would pass the vertex arrays stops the run.
void append_vertex(WorkList& work_list, double x, double y) {
    if (work_list.written == MAX_VERTICES) {
        recio::write_list(recio::CONSOLE, {TOO_MANY_VERTICES_TEXT, MAX_VERTICES});
        recio::stop(BLANK_STOP_TEXT);
    }
    ++work_list.written;
    work_list.x[work_list.written] = x;
    work_list.y[work_list.written] = y;
}

// The cutting segment of one clip: its end points, its direction and its length, the same
// for every edge that the clip meets with it.
struct CutSegment {
    double AX, AY, BX, BY;
    double DX2, DY2;  // B - A
    double L2;        // its length, 1.0 for a segment of length 0
};

CutSegment cut_segment(double AX, double AY, double BX, double BY) {
    using Extended = long double;
    CutSegment s{AX, AY, BX, BY, 0.0, 0.0, 0.0};
    s.DX2 = static_cast<Extended>(BX) - AX;
    s.DY2 = static_cast<Extended>(BY) - AY;
    s.L2 = std::sqrt(static_cast<Extended>(s.DX2) * s.DX2 + static_cast<Extended>(s.DY2) * s.DY2);
    if (!(s.L2 > 0.0)) s.L2 = 1.0;
    return s;
}

// Where the edge P1-P2 meets the segment: SEGMENT_INTERSECT's rule with the segment's values
// worked out once for the clip.
std::int32_t meet_segment(double P1X, double P1Y, double P2X, double P2Y, const CutSegment& s, double& XI,
                          double& YI) {
    using Extended = long double;
    constexpr double TOL = INTERSECT_TOLERANCE;
    const double AX = s.AX, AY = s.AY, BX = s.BX, BY = s.BY, DX2 = s.DX2, DY2 = s.DY2, L2 = s.L2;
    double DX1 = static_cast<Extended>(P2X) - P1X;
    double DY1 = static_cast<Extended>(P2Y) - P1Y;
    const double DXA = static_cast<Extended>(AX) - P1X;
    const double DYA = static_cast<Extended>(AY) - P1Y;
    const double DXB = static_cast<Extended>(BX) - P1X;
    const double DYB = static_cast<Extended>(BY) - P1Y;
    double L1 = std::sqrt(static_cast<Extended>(DX1) * DX1 + static_cast<Extended>(DY1) * DY1);
    if (!(L1 > 0.0)) {
        // A point edge: given a tiny direction so that a segment through it can meet it.
        DX1 = TOL;
        DY1 = TOL;
        L1 = TOL;
    }
    const double DEN = static_cast<Extended>(DX1) * DY2 - static_cast<Extended>(DX2) * DY1;
    double T = 0.0;
    double U = 0.0;
    if (std::fabs(DEN / (static_cast<Extended>(L1) * L2)) > TOL) {
        // Not parallel.
        T = (static_cast<Extended>(DXA) * DY2 - static_cast<Extended>(DYA) * DX2) / DEN;
        U = (static_cast<Extended>(DY1) * DXA - static_cast<Extended>(DX1) * DYA) / DEN;
        if (off_segment(T) || off_segment(U)) return 1;
    } else {
        // Parallel: on different lines they never meet.
        if (std::fabs(static_cast<Extended>(DX1) * DYB - static_cast<Extended>(DY1) * DXB) /
                (static_cast<Extended>(L1) * L2) > TOL) {
            return 1;
        }
        const Extended L1_SQ = static_cast<Extended>(L1) * L1;
        double TA = (static_cast<Extended>(DX1) * DXA + static_cast<Extended>(DY1) * DYA) / L1_SQ;
        double TB = (static_cast<Extended>(DX1) * DXB + static_cast<Extended>(DY1) * DYB) / L1_SQ;
        // Both ends of the segment at one end of the edge.
        if ((near_zero(TA - 1.0) && near_zero(TB - 1.0)) || (near_zero(TB) && near_zero(TA))) return 1;
        TA = TA > 1.0 ? 1.0 : (TA < 0.0 ? 0.0 : TA);
        TB = TB > 1.0 ? 1.0 : (TB < 0.0 ? 0.0 : TB);
        // A shared stretch rather than a point.
        if (std::fabs(static_cast<Extended>(TA) - TB) > TOL) return 1;
        T = TA;
        const double QX = (static_cast<Extended>(P1X) - AX) + static_cast<Extended>(TA) * DX1;
        const double QY = (static_cast<Extended>(P1Y) - AY) + static_cast<Extended>(TA) * DY1;
        U = (static_cast<Extended>(QX) * DX2 + static_cast<Extended>(QY) * DY2) /
            (static_cast<Extended>(L2) * L2);
    }
    double X = P1X + static_cast<Extended>(T) * DX1;
    double Y = P1Y + static_cast<Extended>(T) * DY1;
    if (near_zero(T - 1.0)) { X = P2X; Y = P2Y; }
    if (near_zero(T)) { X = P1X; Y = P1Y; }
    if (near_zero(U - 1.0)) { X = BX; Y = BY; }
    if (near_zero(U)) { X = AX; Y = AY; }
    XI = X;
    YI = Y;
    return 0;
}

}  // namespace

// Reads and rewrites vertices 1 to NV. Walking the edges from the closing edge (vertex NV to
// vertex 1) on, every edge contributes its start vertex when that lies on the kept side, then
// its meeting point with the segment when its two ends lie on different sides and they meet.
// So the result stays clockwise, a vertex on the line or beyond it within the tolerance never
// drags a far vertex along, and a polygon with nothing on the kept side comes back empty.
void CLIP_POLYGON(VertexArray& XP, VertexArray& YP, std::int32_t& NV, const double& XR,
                  const double& YR, const double& XA, const double& YA, const double& XB,
                  const double& YB) {
    if (NV < 1) return;  // an empty plot copy stays empty
    const double SR = side_of(XR, YR, XA, YA, XB, YB);
    const CutSegment segment = cut_segment(XA, YA, XB, YB);
    double PX = XP[NV];
    double PY = YP[NV];
    double SP = side_of(PX, PY, XA, YA, XB, YB);
    // Only entries 1..written are ever read: the vertex arrays are left uninitialised, as
    // clearing them would cost more than the clip of a small polygon.
    WorkList work_list;
    work_list.written = 0;
    for (std::int32_t i = 1; i <= NV; ++i) {
        const double VX = XP[i];
        const double VY = YP[i];
        const double SV = side_of(VX, VY, XA, YA, XB, YB);
        if (SP == SR) append_vertex(work_list, PX, PY);
        double X = 0.0;
        double Y = 0.0;
        // The edge crosses the line here: it leaves or enters the kept side.
        if (SP != SV && meet_segment(PX, PY, VX, VY, segment, X, Y) == 0) append_vertex(work_list, X, Y);
        PX = VX;
        PY = VY;
        SP = SV;
    }
    NV = work_list.written;
    for (std::int32_t i = 1; i <= NV; ++i) {
        XP[i] = work_list.x[i];
        YP[i] = work_list.y[i];
    }
}

// Reads only its arguments. Not parallel: the parameters T along the edge and U along the
// segment, each within the tolerant range. Parallel: only a segment on the edge's line that
// touches it at one point meets it. The meeting point then snaps to an end point within
// the tolerance, the last test that holds deciding: P2, P1, B, A.
std::int32_t SEGMENT_INTERSECT(const double& P1X, const double& P1Y, const double& P2X,
                               const double& P2Y, const double& AX, const double& AY,
                               const double& BX, const double& BY, double& XI, double& YI) {
    return meet_segment(P1X, P1Y, P2X, P2Y, cut_segment(AX, AY, BX, BY), XI, YI);
}

}  // namespace polygons
