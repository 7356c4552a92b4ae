// PLOT_POLYGON: the fill from the vertex mean, the light grey frame and the black cross.
#include <cstdlib>
#include <vector>

#include "plot/plot_fixture.h"

namespace {

using namespace shared;
using namespace plot;

using plot_test::PlotTest;

// The window 0..1280 east, 0..960 north: 2.0 units a pixel; world x falls on pixel
// x * 639 / 1280, world y on (960 - y) * 479 / 960, rounded.
class PlotPolygon : public PlotTest {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        write_courier();
        PLOT_START(XMIN, YMIN, XMAX, YMAX);
    }
    static constexpr double XMIN = 0.0, YMIN = 0.0, XMAX = 1280.0, YMAX = 960.0;
    VertexArray XP{}, YP{};
    void square(double x1, double y1, double x2, double y2) {
        XP[1] = x1, YP[1] = y1;
        XP[2] = x1, YP[2] = y2;
        XP[3] = x2, YP[3] = y2;
        XP[4] = x2, YP[4] = y1;
    }
};

TEST_F(PlotPolygon, FillsFramesAndMarksTheComposite) {
    // Corners on pixels (160, 120) and (479, 359); the composite on (320, 240).
    square(320.0, 240.0, 960.0, 720.0);
    PLOT_POLYGON(640.0, 480.0, XP, YP, 4, 2);
    using graphics::pixel;
    EXPECT_EQ(pixel(160, 120), graphics::LIGHT_GREY);
    EXPECT_EQ(pixel(479, 359), graphics::LIGHT_GREY);
    EXPECT_EQ(pixel(300, 359), graphics::LIGHT_GREY);
    EXPECT_EQ(pixel(161, 121), graphics::GREEN);
    EXPECT_EQ(pixel(478, 358), graphics::GREEN);
    EXPECT_EQ(pixel(159, 200), graphics::BLACK);
    EXPECT_EQ(pixel(480, 200), graphics::BLACK);
    // The cross: 4 units (two pixel sizes) each way, x 636..644 on pixels 318..321, y 476..484
    // on pixels 241..238.
    for (int x = 318; x <= 321; ++x) EXPECT_EQ(pixel(x, 240), graphics::BLACK) << x;
    for (int y = 238; y <= 241; ++y) EXPECT_EQ(pixel(320, y), graphics::BLACK) << y;
    EXPECT_EQ(pixel(317, 240), graphics::GREEN);
    EXPECT_EQ(pixel(322, 240), graphics::GREEN);
    EXPECT_EQ(pixel(320, 237), graphics::GREEN);
    EXPECT_EQ(pixel(320, 242), graphics::GREEN);
    EXPECT_EQ(pixel(319, 239), graphics::GREEN);
    EXPECT_EQ(count_color(graphics::LIGHT_GREY), 2 * 320 + 2 * 238);
}

TEST_F(PlotPolygon, FrameEndsLightGreyAlsoWhereItBordersAnEarlierPolygon) {
    square(320.0, 240.0, 640.0, 720.0);
    PLOT_POLYGON(480.0, 480.0, XP, YP, 4, 2);
    square(640.0, 240.0, 960.0, 720.0);
    PLOT_POLYGON(800.0, 480.0, XP, YP, 4, 2);
    // The shared edge x = 640 on pixel 320: grey all along, both insides green.
    for (int y = 120; y <= 359; ++y) ASSERT_EQ(graphics::pixel(320, y), graphics::LIGHT_GREY) << y;
    EXPECT_EQ(graphics::pixel(319, 150), graphics::GREEN);
    EXPECT_EQ(graphics::pixel(321, 150), graphics::GREEN);
}

TEST_F(PlotPolygon, FewerThanThreeVerticesDrawNothing) {
    square(320.0, 240.0, 960.0, 720.0);
    for (const std::int32_t nv : {2, 0, -1}) {
        SCOPED_TRACE(nv);
        PLOT_POLYGON(640.0, 480.0, XP, YP, nv, 2);
        EXPECT_EQ(count_color(graphics::BLACK), 640 * 480);
    }
}

TEST_F(PlotPolygon, PolygonOnOnePixelGetsNoFill) {
    for (int i = 1; i <= 3; ++i) XP[i] = 100.0, YP[i] = 100.0;
    PLOT_POLYGON(640.0, 480.0, XP, YP, 3, 2);
    // (100, 100) falls on pixel (50, 429); a fill would have spread over the screen.
    EXPECT_EQ(graphics::pixel(50, 429), graphics::LIGHT_GREY);
    EXPECT_EQ(count_color(graphics::GREEN), 0);
    EXPECT_EQ(count_color(graphics::LIGHT_GREY), 1);
}

TEST_F(PlotPolygon, PolygonPartlyOffTheScreenIsClippedByTheLibrary) {
    // Its west part lies beyond the window's west edge: the part inside is filled up to the
    // screen's edge, and the cross stays at the composite on the edge.
    square(-320.0, 240.0, 960.0, 720.0);
    PLOT_POLYGON(0.0, 480.0, XP, YP, 4, 2);
    EXPECT_EQ(graphics::pixel(0, 200), graphics::GREEN);
    EXPECT_EQ(graphics::pixel(100, 200), graphics::GREEN);
    EXPECT_EQ(graphics::pixel(479, 200), graphics::LIGHT_GREY);
    EXPECT_EQ(graphics::pixel(0, 240), graphics::BLACK);
}

// The window 0..639 east, 0..479 north: world x falls on pixel x, world y on row 479 - y.
class PlotPolygonFill : public PlotTest {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        write_courier();
        PLOT_START(0.0, 0.0, 639.0, 479.0);
    }
};

TEST_F(PlotPolygonFill, FillsOnlyWhatTheOutlineEncloses) {
    struct Vertex {
        double x, y;
    };
    struct Case {
        const char* id;
        std::vector<Vertex> vertices;
        Vertex composite;
        int left, top, right, bottom;  // the pixels of the vertices' extent
        int cross_x, cross_y;          // the pixel of the composite: arms two pixels each way
        int green;                     // pixels filled
    } cases[] = {
        // Inside: columns 101..199, rows 280..378, less the 9 pixels of the cross.
        {"square", {{100, 100}, {100, 200}, {200, 200}, {200, 100}}, {150, 150}, 100, 279, 200, 379, 150, 329,
         99 * 99 - 9},
        // Rows 240.4, 240.41 and 241.4: the outline runs from (20, 240) to (620, 241) and
        // steps down a row at column 320; the vertex mean (220, 240.74) falls on (220, 241),
        // below the outline, which encloses nothing.
        {"flat sliver", {{20, 238.6}, {20, 238.59}, {620, 237.6}}, {220, 238.3}, 20, 240, 620, 241, 220, 241, 0},
        // The same across: columns 240.4, 240.41 and 241.4, rows 20, 20 and 460; the mean on
        // (241, 167), right of the outline, which is on column 240 down to row 240.
        {"upright sliver", {{240.4, 459}, {240.41, 459}, {241.4, 19}}, {240.7, 312.3}, 240, 20, 241, 460, 241, 167, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        graphics::clear_screen(graphics::CLEAR_VIEWPORT);
        VertexArray XP{}, YP{};
        const auto NV = static_cast<std::int32_t>(c.vertices.size());
        for (std::int32_t I = 1; I <= NV; ++I) {
            XP[I] = c.vertices[static_cast<std::size_t>(I - 1)].x;
            YP[I] = c.vertices[static_cast<std::size_t>(I - 1)].y;
        }
        PLOT_POLYGON(c.composite.x, c.composite.y, XP, YP, NV, 2);
        EXPECT_EQ(count_color(graphics::GREEN), c.green);
        const auto on_cross = [&](int x, int y) {
            return (y == c.cross_y && std::abs(x - c.cross_x) <= 2) || (x == c.cross_x && std::abs(y - c.cross_y) <= 2);
        };
        int changed_outside = 0;
        for (int y = 0; y < graphics::SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < graphics::SCREEN_WIDTH; ++x) {
                const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                if (!inside && !on_cross(x, y)) changed_outside += graphics::pixel(x, y) != graphics::BLACK;
            }
        }
        EXPECT_EQ(changed_outside, 0);
        // The outline ends light grey at the vertices' pixels.
        EXPECT_EQ(graphics::pixel(c.left, c.top), graphics::LIGHT_GREY);
        EXPECT_EQ(graphics::pixel(c.right, c.bottom), graphics::LIGHT_GREY);
    }
}

}  // namespace
