// The clip of a polygon by the line through a segment, and the edge-segment meeting point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "polygons/polygons.h"
#include "recio/recio.h"

namespace {

using namespace shared;
using namespace polygons;

struct Point {
    double x, y;
};

struct Polygon {
    VertexArray x{}, y{};
    std::int32_t n = 0;
};

Polygon make(const std::vector<Point>& points) {
    Polygon p;
    for (const auto& v : points) {
        ++p.n;
        p.x[p.n] = v.x;
        p.y[p.n] = v.y;
    }
    return p;
}

void expect_vertices(const Polygon& p, const std::vector<Point>& want) {
    ASSERT_EQ(p.n, static_cast<std::int32_t>(want.size()));
    for (std::int32_t i = 1; i <= p.n; ++i) {
        EXPECT_EQ(p.x[i], want[i - 1].x) << "vertex " << i;
        EXPECT_EQ(p.y[i], want[i - 1].y) << "vertex " << i;
    }
}

void clip(Polygon& p, Point ref, Point a, Point b) {
    CLIP_POLYGON(p.x, p.y, p.n, ref.x, ref.y, a.x, a.y, b.x, b.y);
}

const std::vector<Point> SQUARE = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // clockwise

struct ClipCase {
    const char* id;
    Point ref, a, b;
    std::vector<Point> want;
};

TEST(ClipPolygon, CutsTheSquareAndKeepsTheReferenceSide) {
    const ClipCase cases[] = {
        {"reference left of the cut", {0, 0}, {0.5, -5}, {0.5, 5},
         {{-1, 0}, {0, 1}, {0.5, 0.5}, {0.5, -0.5}, {0, -1}}},
        {"meeting point on the closing edge first", {0, 0}, {-0.5, 5}, {-0.5, -5},
         {{-0.5, 0.5}, {0, 1}, {1, 0}, {0, -1}, {-0.5, -0.5}}},
        {"wholly kept: last vertex first", {0, 0}, {5, -5}, {5, 5}, {{-1, 0}, {0, 1}, {1, 0}, {0, -1}}},
        {"through a vertex, reference on the left", {0, 0}, {1, -5}, {1, 5},
         {{-1, 0}, {0, 1}, {1, 0}, {0, -1}}},
        {"through a vertex, reference on the right", {0, 0}, {1, 5}, {1, -5},
         {{-1, 0}, {0, 1}, {1, 0}, {1, 0}, {0, -1}}},
        {"segment of length 0", {0, 0}, {0.3, 0.2}, {0.3, 0.2}, {{-1, 0}, {0, 1}, {1, 0}, {0, -1}}},
        // The segment ends short of both edges that cross its line: the part on the
        // reference's side of the crossing edges that it reaches (none) is kept whole.
        {"too short to reach the crossing edges", {0, 0}, {0.5, -0.2}, {0.5, 0.2},
         {{-1, 0}, {0, 1}, {0, -1}}},
        {"through two vertices, reference on the left", {0, 0.5}, {-5, 0}, {5, 0},
         {{-1, 0}, {0, 1}, {1, 0}, {1, 0}, {-1, 0}}},
        // The vertices on the line count as beyond it; the edges that only touch the line
        // there give each of them once.
        {"through two vertices, reference on the right", {0, 0.5}, {5, 0}, {-5, 0},
         {{-1, 0}, {0, 1}, {1, 0}}},
        // x + 3y = 1 - 2^-24: (1, 0) lies just beyond within the tolerance, (0, 1) far beyond.
        // The edge between them touches the segment at (1, 0) but adds nothing; the closing
        // edge crosses at (-0.5 - 2^-26, 0.5 - 2^-26).
        {"vertex just beyond within the tolerance", {0, 0}, {-2 - 0x1p-24, 1}, {4 - 0x1p-24, -1},
         {{-1, 0}, {-0.5 - 0x1p-26, 0.5 - 0x1p-26}, {1, 0}, {0, -1}}},
        // Nothing on the kept side and no edge meeting the segment: an empty polygon.
        {"nothing kept", {10, 0}, {5, -5}, {5, 5}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Polygon p = make(SQUARE);
        clip(p, c.ref, c.a, c.b);
        expect_vertices(p, c.want);
    }
}

TEST(ClipPolygon, UpperHalfOfTheSquareHasAreaOne) {
    for (const auto& [a, b] : {std::pair<Point, Point>{{-5, 0}, {5, 0}}, {{5, 0}, {-5, 0}}}) {
        Polygon p = make(SQUARE);
        clip(p, {0, 0.5}, a, b);
        double area = 0.0;
        POLYGON_AREA(p.x, 0.0, p.y, 0.5, p.n, area);
        EXPECT_EQ(area, 1.0);
    }
}

TEST(ClipPolygon, EmptyPolygonStaysEmpty) {
    Polygon p;
    clip(p, {0, 0}, {0.5, -5}, {0.5, 5});
    EXPECT_EQ(p.n, 0);
}

TEST(ClipPolygon, VertexOnTheLineAfterEarlierCuts) {
    struct Case {
        const char* id;
        std::vector<Point> polygon;
        std::vector<Point> want;
    };
    // The 1.5 x 1.5 cell left by two cuts, its corner (0.5, -0.5) on the bisector x - y = 1 of
    // the diagonal neighbour (1, -1): the cut keeps the cell whole, the corner given by both
    // of its edges. Whichever vertex comes first, the area stays 2.25.
    const Case cases[] = {
        {"corner in the middle", {{-1, 1}, {0.5, 1}, {0.5, -0.5}, {-1, -0.5}},
         {{-1, -0.5}, {-1, 1}, {0.5, 1}, {0.5, -0.5}, {0.5, -0.5}}},
        {"corner first", {{0.5, -0.5}, {-1, -0.5}, {-1, 1}, {0.5, 1}},
         {{0.5, 1}, {0.5, -0.5}, {0.5, -0.5}, {-1, -0.5}, {-1, 1}}},
        {"corner last", {{-1, -0.5}, {-1, 1}, {0.5, 1}, {0.5, -0.5}},
         {{0.5, -0.5}, {-1, -0.5}, {-1, 1}, {0.5, 1}, {0.5, -0.5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Polygon p = make(c.polygon);
        clip(p, {0, 0}, {2.5, 1.5}, {-1.5, -2.5});
        expect_vertices(p, c.want);
        double area = 0.0;
        POLYGON_AREA(p.x, 0.0, p.y, 0.0, p.n, area);
        EXPECT_EQ(area, 2.25);
    }
}

TEST(ClipPolygon, EdgeAlongTheLineWithinTheToleranceAddsNothing) {
    // The polygon leaves on the line at (0.5, 0.5) and its next edge runs along the line
    // within the tolerance back to the kept side.
    const double nearly = 0.5 - 1e-7;
    Polygon p = make({{0, -1}, {-1, 0}, {0, 1}, {0.5, 0.5}, {nearly, -0.5}});
    clip(p, {0, 0}, {0.5, 5}, {0.5, -5});
    expect_vertices(p, {{nearly, -0.5}, {0, -1}, {-1, 0}, {0, 1}, {0.5, 0.5}});
}

TEST(ClipPolygon, StopsWhenTheResultWouldPassTheVertexArrays) {
    // A full polygon touching the cut at one vertex, the reference on the cut's right: the
    // touching vertex enters the result twice, one more than the arrays hold.
    recio::reset_for_tests();
    Polygon p;
    p.n = MAX_VERTICES;
    p.x[1] = 1.0;
    p.y[1] = 0.0;
    for (std::int32_t i = 2; i <= MAX_VERTICES; ++i) {
        const double angle = -2.0 * M_PI * (i - 1) / MAX_VERTICES;  // clockwise
        p.x[i] = std::cos(angle);
        p.y[i] = std::sin(angle);
    }
    try {
        clip(p, {0, 0}, {1, 5}, {1, -5});
        FAIL() << "the clip did not stop the run";
    } catch (const recio::RunEnd& end) {
        EXPECT_EQ(end.status, 0);
        EXPECT_EQ(end.text, " ");
        EXPECT_FALSE(end.diagnostic);
    }
    EXPECT_EQ(recio::take_console_output(), "# OF POLYGON VERTICES EXCEEDS MAXIMUM        244");
    recio::reset_for_tests();
}

TEST(SegmentIntersect, MeetsWithinTheToleranceAndSnapsToEndPoints) {
    struct Case {
        const char* id;
        Point p1, p2, a, b;
        std::int32_t result;
        Point at;
    };
    const Case cases[] = {
        {"crossing", {0, 0}, {2, 0}, {1, -1}, {1, 1}, 0, {1, 0}},
        {"just past the edge's end: P2", {0, 0}, {1, 0}, {1.000005, -1}, {1.000005, 1}, 0, {1, 0}},
        {"beyond the tolerance", {0, 0}, {1, 0}, {1.00002, -1}, {1.00002, 1}, 1, {}},
        {"parallel apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, 1, {}},
        {"shared stretch", {0, 0}, {2, 0}, {1, 0}, {3, 0}, 1, {}},
        {"end to end on one line", {0, 0}, {1, 0}, {1, 0}, {2, 0}, 0, {1, 0}},
        {"both segment ends at the edge's end", {0, 0}, {1, 0}, {1, 0}, {1, 0}, 1, {}},
        {"point edge on the segment", {0, 0}, {0, 0}, {-1, 0}, {1, 0}, 0, {0, 0}},
        {"point edge off the segment", {0, 1}, {0, 1}, {-1, 0}, {1, 0}, 1, {}},
        // Near P2 and near A at once: A, tested last, decides.
        {"snap order", {0, 0}, {1, 0}, {1.000005, 0}, {1.000005, 1}, 0, {1.000005, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        double xi = -77.0, yi = -77.0;
        EXPECT_EQ(SEGMENT_INTERSECT(c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.a.x, c.a.y, c.b.x, c.b.y, xi, yi), c.result);
        if (c.result == 0) {
            EXPECT_EQ(xi, c.at.x);
            EXPECT_EQ(yi, c.at.y);
        }
    }
}

}  // namespace
