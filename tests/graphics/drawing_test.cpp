// The frame buffer's drawing: window mapping, clipped lines, rectangles, flood fill, clear.
#include <gtest/gtest.h>

#include "graphics/graphics.h"

namespace {

using graphics::pixel;

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        graphics::use_off_screen(true);
        ASSERT_NE(graphics::set_video_mode(graphics::MODE_BEST), 0);
    }
    void TearDown() override { graphics::set_video_mode(graphics::MODE_START); }

    // Paints the single pixel that world point (x, y) falls on.
    static void dot(double x, double y) {
        graphics::move_to(x, y);
        graphics::line_to(x, y);
    }
    static int count_color(std::int16_t color) {
        int n = 0;
        for (int y = 0; y < graphics::SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < graphics::SCREEN_WIDTH; ++x) n += pixel(x, y) == color;
        }
        return n;
    }
};

TEST_F(Drawing, BestModeIs640By480In16Colours) {
    graphics::VideoConfig config{};
    graphics::get_video_config(config);
    EXPECT_EQ(config.x_pixels, 640);
    EXPECT_EQ(config.y_pixels, 480);
    EXPECT_EQ(config.colors, 16);
    EXPECT_EQ(count_color(graphics::BLACK), 640 * 480);
}

TEST_F(Drawing, WindowSpreadsOverTheViewportWithYUpward) {
    // A window 1000..2000 east, 500..1300 north; its edges on the edge pixels 0 and 639,
    // 0 and 479, in whichever order its corners are given.
    struct Case {
        const char* id;
        double x1, y1, x2, y2;
    } cases[] = {
        {"nw-se", 1000, 1300, 2000, 500},
        {"sw-ne", 1000, 500, 2000, 1300},
        {"se-nw", 2000, 500, 1000, 1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        graphics::clear_screen(graphics::CLEAR_SCREEN);
        ASSERT_NE(graphics::set_window(true, c.x1, c.y1, c.x2, c.y2), 0);
        graphics::set_color(graphics::GREEN);
        dot(1000, 1300);
        dot(2000, 500);
        dot(1250, 900);  // 250 of 1000 across 639 steps: 159.75; 400 of 800 down 479: 239.5
        EXPECT_EQ(pixel(0, 0), graphics::GREEN);
        EXPECT_EQ(pixel(639, 479), graphics::GREEN);
        EXPECT_EQ(pixel(160, 240), graphics::GREEN);
        EXPECT_EQ(count_color(graphics::GREEN), 3);
    }
}

TEST_F(Drawing, WindowWithEqualEdgesIsRefusedAndKeepsThePreviousOne) {
    ASSERT_NE(graphics::set_window(true, 0, 0, 640, 480), 0);
    EXPECT_EQ(graphics::set_window(true, 5, 0, 5, 480), 0);
    EXPECT_EQ(graphics::set_window(true, 0, 7, 640, 7), 0);
    graphics::set_color(graphics::GREEN);
    dot(640, 480);  // still the first window: its top right corner
    EXPECT_EQ(pixel(639, 0), graphics::GREEN);
}

TEST_F(Drawing, MoveReturnsThePreviousPosition) {
    graphics::move_to(1.5, -2.5);
    const graphics::WorldPoint previous = graphics::move_to(3.0, 4.0);
    EXPECT_EQ(previous.x, 1.5);
    EXPECT_EQ(previous.y, -2.5);
}

TEST_F(Drawing, LinesAreClippedToTheViewport) {
    graphics::set_viewport(100, 50, 199, 149);
    ASSERT_NE(graphics::set_window(true, 0.0, 0.0, 99.0, 99.0), 0);  // one unit per pixel
    graphics::set_color(graphics::RED);
    // Across the whole viewport and far beyond it on both sides, at its middle row.
    EXPECT_NE(graphics::line_to(0.0, 0.0), 0);
    graphics::move_to(-1.0e30, 49.0);
    EXPECT_NE(graphics::line_to(1.0e30, 49.0), 0);
    for (int x = 100; x <= 199; ++x) EXPECT_EQ(pixel(x, 100), graphics::RED) << x;
    EXPECT_EQ(pixel(99, 100), graphics::BLACK);
    EXPECT_EQ(pixel(200, 100), graphics::BLACK);
    // A diagonal entering from outside the corner: clipped at the viewport's top left.
    graphics::move_to(-50.0, 149.0);
    graphics::line_to(49.0, 50.0);
    EXPECT_EQ(pixel(100, 50), graphics::RED);
    EXPECT_EQ(pixel(149, 99), graphics::RED);
    // Wholly outside: nothing.
    graphics::move_to(200.0, 0.0);
    EXPECT_EQ(graphics::line_to(300.0, 99.0), 0);
    EXPECT_EQ(count_color(graphics::RED), 1 + 100 + 50);  // the first dot, the row, the diagonal
}

TEST_F(Drawing, RectangleBorderLeavesTheInsideUntouched) {
    graphics::set_color(graphics::GREEN);
    EXPECT_NE(graphics::rectangle(graphics::RECT_BORDER, 10, 20, 19, 29), 0);
    EXPECT_EQ(count_color(graphics::GREEN), 36);
    EXPECT_EQ(pixel(10, 20), graphics::GREEN);
    EXPECT_EQ(pixel(19, 29), graphics::GREEN);
    EXPECT_EQ(pixel(15, 25), graphics::BLACK);
}

TEST_F(Drawing, FloodFillStopsAtTheBoundaryColour) {
    graphics::set_color(graphics::GREEN);
    graphics::rectangle(graphics::RECT_BORDER, 10, 10, 30, 20);
    // A stroke of the fill colour across the inside: the fill goes on past it.
    graphics::set_color(5);
    graphics::move_to(20, 11);
    graphics::line_to(20, 19);
    EXPECT_NE(graphics::flood_fill(12, 12, graphics::GREEN), 0);
    EXPECT_EQ(count_color(5), 19 * 9);
    EXPECT_EQ(pixel(29, 19), 5);
    EXPECT_EQ(pixel(10, 10), graphics::GREEN);
    EXPECT_EQ(pixel(31, 15), graphics::BLACK);
    EXPECT_EQ(pixel(9, 15), graphics::BLACK);
}

TEST_F(Drawing, FloodFillDoesNothingFromABoundaryPixelOrOutsideTheViewport) {
    graphics::set_color(graphics::GREEN);
    graphics::rectangle(graphics::RECT_BORDER, 10, 10, 30, 20);
    graphics::set_color(5);
    EXPECT_EQ(graphics::flood_fill(10, 15, graphics::GREEN), 0);
    graphics::set_viewport(0, 0, 99, 99);
    EXPECT_EQ(graphics::flood_fill(150, 150, graphics::GREEN), 0);
    EXPECT_EQ(count_color(5), 0);
    // Without any pixel of the boundary colour the fill covers the viewport and no more.
    EXPECT_NE(graphics::flood_fill(50, 50, 14), 0);
    EXPECT_EQ(count_color(5), 100 * 100);
    EXPECT_EQ(pixel(100, 50), graphics::BLACK);
}

TEST_F(Drawing, FloodFillWithinFillsOnlyARegionInsideTheBox) {
    struct Case {
        const char* id;
        bool closed;       // all four sides of the border drawn, or the east one left out
        double x, y;       // where the fill starts
        int filled;        // pixels of the fill colour afterwards
    } cases[] = {
        {"enclosed", true, 12, 12, 19 * 9},
        {"start outside the box", true, 40, 40, 0},
        {"gap in the outline", false, 12, 12, 0},
        {"start on the outline", true, 10, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        graphics::clear_screen(graphics::CLEAR_SCREEN);
        graphics::set_color(graphics::GREEN);
        graphics::move_to(30, 10);
        graphics::line_to(10, 10);
        graphics::line_to(10, 20);
        graphics::line_to(30, 20);
        if (c.closed) graphics::line_to(30, 10);
        const int outline = count_color(graphics::GREEN);
        graphics::set_color(5);
        EXPECT_EQ(graphics::flood_fill_within(c.x, c.y, graphics::GREEN, 30, 20, 10, 10) != 0, c.filled > 0);
        EXPECT_EQ(count_color(5), c.filled);
        EXPECT_EQ(count_color(graphics::BLACK), 640 * 480 - outline - c.filled);
    }
}

TEST_F(Drawing, ClearViewportClearsOnlyTheViewport) {
    graphics::set_color(graphics::WHITE);
    // The whole screen white: a fill that meets no pixel of its boundary colour.
    graphics::flood_fill(0, 0, graphics::RED);
    ASSERT_EQ(count_color(graphics::WHITE), 640 * 480);
    graphics::set_viewport(10, 10, 19, 19);
    graphics::clear_screen(graphics::CLEAR_VIEWPORT);
    EXPECT_EQ(count_color(graphics::BLACK), 100);
    EXPECT_EQ(pixel(10, 10), graphics::BLACK);
    EXPECT_EQ(pixel(9, 10), graphics::WHITE);
}

TEST(DrawingWithoutMode, NoDisplayWithinReachMeansNoGraphicsMode) {
    struct Case {
        const char* id;
        const char* display;          // DISPLAY, or nullptr for unset
        const char* wayland_display;  // WAYLAND_DISPLAY
        const char* driver;           // SDL_VIDEODRIVER
    } cases[] = {
        {"no display", nullptr, nullptr, nullptr},
        {"no X server of that number", ":987", nullptr, nullptr},
        {"no Wayland compositor of that name", nullptr, "varn-no-compositor", nullptr},
        {"the driver chosen cannot start", nullptr, nullptr, "wayland"},
        {"the driver chosen is empty", ":987", nullptr, ""},
    };
    const auto set = [](const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    graphics::use_off_screen(false);
    // Without a run-time folder the Wayland library complains on standard error.
    unsetenv("XDG_RUNTIME_DIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland_display);
        set("SDL_VIDEODRIVER", c.driver);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(graphics::set_video_mode(graphics::MODE_BEST), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(pixel(0, 0), -1);
    }
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
