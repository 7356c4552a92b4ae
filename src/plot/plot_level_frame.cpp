// PLOT_LEVEL_FRAME: the end of one level's plot: border and 4 x 4 grid, the corner
// coordinates and the bench text, the pause, and the clear for the next level.
#include "graphics/graphics.h"
#include "plot/plot.h"
#include "plot/plot_state.h"
#include "recio/recio.h"

namespace plot {

namespace {

// The grid divides the window into this many steps each way; a line ends every step
// (the last one on the border).
constexpr std::int32_t GRID_LINES = 4;
constexpr double GRID_STEPS = GRID_LINES;

// Draws `text` in the current font with its top left corner at (X, Y).
void draw_text_at(long double X, long double Y, std::string_view text) {
    PLOT_STATE.PLOT_LAST_POINT = graphics::move_to(static_cast<double>(X), static_cast<double>(Y));
    graphics::out_gtext(text);
}

}  // namespace

// Draws the border and grid in colour ICOL over the level's polygons, the window's corner
// coordinates and the bench elevation and area in colour 4, pauses, then clears the screen.
void PLOT_LEVEL_FRAME(const double& XMIN, const double& YMIN, const double& XMAX, const double& YMAX,
                      const double& LEVEL_ELEV, const double& LEVEL_AREA, const std::int32_t& ICOL,
                      const float& PAUSE_RATE_SEC) {
    static const recio::Format CORNER_LABEL{"(F10.1,A1)"};
    static const recio::Format BENCH_LINE{"(A7,F7.1,A7,F12.1)"};
    const auto COLOR = static_cast<std::int16_t>(ICOL);  // the low 16 bits

    graphics::set_color(COLOR);
    graphics::rectangle(graphics::RECT_BORDER, XMIN, YMAX, XMAX, YMIN);

    const double DX = static_cast<double>((static_cast<long double>(XMAX) - XMIN) / GRID_STEPS);
    const double DY = static_cast<double>((static_cast<long double>(YMAX) - YMIN) / GRID_STEPS);
    for (std::int32_t I = 1; I <= GRID_LINES; ++I) {
        const double X = static_cast<double>(XMIN + static_cast<long double>(I) * DX);
        const double Y = static_cast<double>(YMIN + static_cast<long double>(I) * DY);
        PLOT_STATE.PLOT_LAST_POINT = graphics::move_to(X, YMIN);
        graphics::line_to(X, YMAX);
        PLOT_STATE.PLOT_LAST_POINT = graphics::move_to(XMIN, Y);
        graphics::line_to(XMAX, Y);
    }

    // w and h: the character width and height of the font, 0 when none was selected.
    const long double w = PLOT_STATE.FONT_METRICS.pixel_width;
    const long double h = PLOT_STATE.FONT_METRICS.pixel_height;
    const long double px = PLOT_STATE.PIXEL_SIZE_X;
    const long double py = PLOT_STATE.PIXEL_SIZE_Y;
    graphics::set_color(graphics::RED);
    // The corner coordinates, each with its E or N, and the bench line, as drawn.
    recio::Text<12> EAST_LABEL;
    recio::Text<12> NORTH_LABEL;
    recio::Text<34> BENCH_TEXT;
    // South-east corner: the east edge's x above the south edge's y, ending one character
    // short of the east edge.
    recio::write_internal(EAST_LABEL, CORNER_LABEL, {XMAX, "E"});
    recio::write_internal(NORTH_LABEL, CORNER_LABEL, {YMIN, "N"});
    draw_text_at(XMAX - 13.0L * w * px, YMIN + 2.5L * h * py, recio::view(EAST_LABEL));
    draw_text_at(XMAX - 13.0L * w * px, YMIN + 1.5L * h * py, recio::view(NORTH_LABEL));
    // North-west corner: the west edge's x above the north edge's y.
    recio::write_internal(EAST_LABEL, CORNER_LABEL, {XMIN, "E"});
    recio::write_internal(NORTH_LABEL, CORNER_LABEL, {YMAX, "N"});
    draw_text_at(XMIN, YMAX - 0.5L * h * py, recio::view(EAST_LABEL));
    draw_text_at(XMIN, YMAX - 1.5L * h * py, recio::view(NORTH_LABEL));

    // The bench line at the west edge, level with the lower east-side label.
    recio::write_internal(BENCH_TEXT, BENCH_LINE, {"BENCH: ", LEVEL_ELEV, " AREA: ", LEVEL_AREA});
    draw_text_at(XMIN, YMIN + 1.5L * h * py, recio::view(BENCH_TEXT));

    plot_pause(PAUSE_RATE_SEC);
    graphics::clear_screen(graphics::CLEAR_VIEWPORT);
}

}  // namespace plot
