// The template polygon, the bisector segment and the polygon area.
#include <gtest/gtest.h>

#include <vector>

#include "polygons/polygons.h"

namespace {

using namespace shared;
using namespace polygons;

constexpr double FOUR_DECIMALS = 5e-5;  // the worked examples are given to four decimals

struct Corner {
    double x, y;
};

struct TemplateCase {
    const char* id;
    std::int32_t sides;
    // The radius is the distance from the centre to a side, not to a corner: a corner lies at
    // radius / cos(180 / sides) degrees, so the square's 10 becomes 14.1421.
    double azimuth, radius, x0, y0;
    // Listed in the order built, starting at the azimuth clockwise from north. For the hexagon
    // that is 30 degrees at 11.5470 from (100, 200), giving (105.7735, 210).
    std::vector<Corner> corners;
    double area;
};

TEST(TemplatePolygon, BuildsClockwiseCornersAroundTheCentre) {
    const TemplateCase cases[] = {
        {"square", 4, 0.0, 10.0, 0.0, 0.0,
         {{0, 14.1421}, {14.1421, 0}, {0, -14.1421}, {-14.1421, 0}}, 400.0},
        {"hexagon", 6, 30.0, 10.0, 100.0, 200.0,
         {{105.7735, 210.0}, {111.5470, 200.0}, {105.7735, 190.0}, {94.2265, 190.0}, {88.4530, 200.0},
          {94.2265, 210.0}},
         346.4102},
        // A triangle's corners lie twice the side distance from the centre.
        {"triangle", 3, 0.0, 10.0, 0.0, 0.0, {{0, 20.0}, {17.3205, -10.0}, {-17.3205, -10.0}}, 519.6152},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        VertexArray xp{}, yp{};
        ASSERT_EQ(TEMPLATE_POLYGON(c.sides, c.azimuth, c.radius, c.x0, c.y0, xp, yp), 0);
        // Vertex arrays hold their first corner in slot 1, hence the shift from the list's index.
        for (std::size_t i = 0; i < c.corners.size(); ++i) {
            EXPECT_NEAR(xp[i + 1], c.corners[i].x, FOUR_DECIMALS) << "corner " << i + 1;
            EXPECT_NEAR(yp[i + 1], c.corners[i].y, FOUR_DECIMALS) << "corner " << i + 1;
        }
        double area = 0.0;
        POLYGON_AREA(xp, c.x0, yp, c.y0, c.sides, area);
        EXPECT_NEAR(area, c.area, FOUR_DECIMALS);
    }
}

TEST(TemplatePolygon, TurnsBySinglePrecisionDegrees) {
    // The single value of pi/180 makes half a turn 2.43E-8 short of pi: the square's corners
    // miss the axes by RC x sin(that), far more than a double pi/180 would.
    VertexArray xp{}, yp{};
    ASSERT_EQ(TEMPLATE_POLYGON(4, 0.0, 10.0, 0.0, 0.0, xp, yp), 0);
    EXPECT_EQ(xp[1], 0.0);
    // These tolerances sit far below the effect tested: the second corner is a quarter turn on,
    // about 1.22E-8 short, and 14.1421 times that gives the 1.72E-7 expected next; the half turn
    // doubles it.
    EXPECT_NEAR(yp[1], 14.14213553769044934, 1e-14);  // 10 / cos(45 single degrees)
    EXPECT_NEAR(yp[2], 1.720810028241897848e-7, 1e-20);
    EXPECT_NEAR(xp[3], 3.441620056483795441e-7, 1e-20);
}

TEST(TemplatePolygon, RefusesTooFewSidesOrNoRadius) {
    struct Refusal {
        const char* id;
        std::int32_t sides;
        double radius;
    };
    const Refusal cases[] = {{"two sides", 2, 10.0}, {"radius 0", 4, 0.0}, {"radius -1", 4, -1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        VertexArray xp, yp;
        // The fill value shows up a write: a refusal must return 1 and leave the whole of both
        // arrays, slot 0 included, as the caller had them.
        xp.fill(7.0);
        yp.fill(7.0);
        EXPECT_EQ(TEMPLATE_POLYGON(c.sides, 0.0, c.radius, 1.0, 2.0, xp, yp), 1);
        for (std::size_t i = 0; i < xp.size(); ++i) {
            ASSERT_EQ(xp[i], 7.0);
            ASSERT_EQ(yp[i], 7.0);
        }
    }
}

TEST(BisectorSegment, LiesOnThePerpendicularBisectorWithTheFirstPointOnItsRight) {
    struct Case {
        const char* id;
        // half is the segment's length on each side of the midpoint. In the oblique case the
        // midpoint is (3, 4) and the unit normal (-0.8, 0.6), so 20.5 along it ends at (-13.4,
        // 16.3). Equal points have no direction, and both ends fall on the point itself.
        double x1, y1, x2, y2, half;
        double xa, ya, xb, yb;
    };
    const Case cases[] = {
        {"east-west", 0, 0, 10, 0, 20.5, 5, 20.5, 5, -20.5},
        {"oblique", 0, 0, 6, 8, 20.5, -13.4, 16.3, 19.4, -8.3},
        {"equal points", 3, 4, 3, 4, 20.5, 3, 4, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        double xa = 0, ya = 0, xb = 0, yb = 0;
        BISECTOR_SEGMENT(c.x1, c.y1, c.x2, c.y2, c.half, xa, ya, xb, yb);
        EXPECT_NEAR(xa, c.xa, 1e-12);
        EXPECT_NEAR(ya, c.ya, 1e-12);
        EXPECT_NEAR(xb, c.xb, 1e-12);
        EXPECT_NEAR(yb, c.yb, 1e-12);
    }
}

TEST(PolygonArea, IsSignedByTheVertexOrder) {
    VertexArray xp{}, yp{};
    const double cw[][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int i = 0; i < 4; ++i) {
        // The small diamond is moved far from the origin, so the area about its centre and about
        // (0, 0) use very different terms. All are whole numbers that a double holds exactly,
        // which allows EXPECT_EQ.
        xp[i + 1] = cw[i][0] + 1000.0;
        yp[i + 1] = cw[i][1] + 2000.0;
    }
    // Starts at a wrong value, so a call that leaves area unset fails.
    double area = -1.0;
    POLYGON_AREA(xp, 1000.0, yp, 2000.0, 4, area);
    EXPECT_EQ(area, 2.0);
    // About a point off the polygon the sum is the same.
    POLYGON_AREA(xp, 0.0, yp, 0.0, 4, area);
    EXPECT_EQ(area, 2.0);

    VertexArray rx{}, ry{};
    for (int i = 1; i <= 4; ++i) {
        // Slot 1 takes the old corner 4 and slot 4 the old corner 1; the same shape run
        // anticlockwise must give -2.
        rx[i] = xp[5 - i];
        ry[i] = yp[5 - i];
    }
    POLYGON_AREA(rx, 1000.0, ry, 2000.0, 4, area);
    EXPECT_EQ(area, -2.0);

    // Fewer than three vertices enclose nothing. The result must be set to 0, not left at the -2
    // of the call before.
    POLYGON_AREA(xp, 1000.0, yp, 2000.0, 2, area);
    EXPECT_EQ(area, 0.0);
    POLYGON_AREA(xp, 1000.0, yp, 2000.0, 0, area);
    EXPECT_EQ(area, 0.0);
}

}  // namespace
