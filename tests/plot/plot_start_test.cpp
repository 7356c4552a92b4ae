// PLOT_START and PLOT_END: the pixel sizes, the font, and the stops when the graphics mode
// or the font file is missing.
#include <cstdlib>

#include "plot/plot_fixture.h"

namespace {

using namespace shared;
using namespace plot;

using plot_test::PlotTest;
using recio::testing::ends_run;

class PlotStart : public PlotTest {};

// PLOT_START divides each side of the window by the full pixel count, 640 or 480, not by one less.
// A width of 1000 gives 1000 / 640 = 1.5625. The sign is kept, so xmin 1280 with xmax 0 gives -2.
TEST_F(PlotStart, PixelSizesUseThePixelCountsThemselves) {
    write_courier();
    struct Case {
        const char* id;
        double xmin, ymin, xmax, ymax;
        double size_x, size_y;
    } cases[] = {
        {"1280 over 640", 0.0, 0.0, 1280.0, 960.0, 2.0, 2.0},
        {"not 1280 over 639", 1000.0, 500.0, 2000.0, 1300.0, 1.5625, 800.0 / 480.0},
        {"west above east", 1280.0, 0.0, 0.0, 960.0, -2.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PLOT_START(c.xmin, c.ymin, c.xmax, c.ymax);
        EXPECT_EQ(PLOT_STATE.PIXEL_SIZE_X, c.size_x);
        EXPECT_EQ(PLOT_STATE.PIXEL_SIZE_Y, c.size_y);
        EXPECT_EQ(PLOT_STATE.SCREEN_CONFIG.x_pixels, 640);
        EXPECT_EQ(PLOT_STATE.SCREEN_CONFIG.y_pixels, 480);
        // Ends the plot in each pass, so that the next PLOT_START does not begin inside an open
        // one.
        PLOT_END();
    }
}

TEST_F(PlotStart, ReversedWindowShowsTheSameRectangle) {
    write_courier();
    const double xmin = 1280.0, ymin = 960.0, xmax = 0.0, ymax = 0.0;
    PLOT_START(xmin, ymin, xmax, ymax);
    graphics::set_color(graphics::GREEN);
    graphics::move_to(1280.0, 960.0);
    // A line of no length still sets its one pixel, here the window's north-east corner. Row 0 is
    // the top row, so the corner shows at (639, 0).
    graphics::line_to(1280.0, 960.0);
    EXPECT_EQ(graphics::pixel(639, 0), graphics::GREEN);  // x rightward, y upward all the same
}

TEST_F(PlotStart, SelectsTheNearestCourierAndKeepsItsMetrics) {
    // The 12 x 20 face stands between the other two, so taking simply the first or the last face
    // would fail here.
    fixture::write_fon("COURB.FON", {fixture::code_font("Courier", 8, 10), fixture::code_font("Courier", 12, 20),
                                     fixture::code_font("Courier", 9, 16)});
    PLOT_START(0.0, 0.0, 640.0, 480.0);
    EXPECT_EQ(PLOT_STATE.FONT_METRICS.pixel_width, 12);
    EXPECT_EQ(PLOT_STATE.FONT_METRICS.pixel_height, 20);
    EXPECT_STREQ(PLOT_STATE.FONT_METRICS.face_name.data(), "Courier");
    EXPECT_STREQ(PLOT_STATE.FONT_METRICS.file_name.data(), "COURB.FON");
}

TEST_F(PlotStart, WithoutCourierThePlotGoesOnWithoutMetrics) {
    // A readable font file with no Courier face only costs the metrics, while having no readable
    // font file ends the run.
    fixture::write_fon("HELV.FON", {fixture::code_font("Helv", 8, 10)});
    PLOT_START(0.0, 0.0, 640.0, 480.0);
    EXPECT_EQ(PLOT_STATE.FONT_METRICS.pixel_width, 0);
    EXPECT_EQ(PLOT_STATE.FONT_METRICS.pixel_height, 0);
    EXPECT_EQ(PLOT_STATE.FONT_METRICS.face_name[0], '\0');
    // The message at the text cursor, top left, in the start-up colour.
    EXPECT_EQ(fixture::read_text(0, 0, 23, 8, graphics::WHITE), "Error:  cannot set font");
}

TEST_F(PlotStart, StopsWithoutAGraphicsMode) {
    // The font file is present, so only the missing graphics mode can cause the stop.
    write_courier();
    graphics::use_off_screen(false);
    // Without these variables SDL is pointed to neither an X nor a Wayland display, nor to a
    // driver chosen by name.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_TRUE(ends_run([] { PLOT_START(0.0, 0.0, 640.0, 480.0); }, 0,
                         "Error:  cannot set graphics mode; Use -v option"));
}

TEST_F(PlotStart, StopsWithoutAReadableFontFile) {
    EXPECT_TRUE(ends_run([] { PLOT_START(0.0, 0.0, 640.0, 480.0); }, 0, "Error:  cannot find font file: COURB.FON"));
    // Ten bytes of plain text under the font's name in lower case: an unreadable file gives the
    // same message as a missing one.
    fixture::write_file("courb.fon", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
    EXPECT_TRUE(ends_run([] { PLOT_START(0.0, 0.0, 640.0, 480.0); }, 0, "Error:  cannot find font file: COURB.FON"));
}

TEST_F(PlotStart, EndReleasesTheFontsAndLeavesTheGraphicsMode) {
    write_courier();
    PLOT_START(0.0, 0.0, 640.0, 480.0);
    PLOT_END();
    // After PLOT_END a pixel reads as -1, which is no palette colour, and the font query below
    // reports failure by a nonzero result.
    EXPECT_EQ(graphics::pixel(0, 0), -1);
    graphics::FontInfo info{};
    EXPECT_NE(graphics::get_font_info(info), 0);
}

}  // namespace
