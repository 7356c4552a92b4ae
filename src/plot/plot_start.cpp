// PLOT_START and PLOT_END: the graphics screen of the level plot, its font, viewport and
// window, and the world size of one pixel; the window kept alive while the program waits.
#include <string_view>

#include "graphics/graphics.h"
#include "plot/plot.h"
#include "plot/plot_state.h"
#include "recio/recio.h"

namespace plot {

PlotState PLOT_STATE{};

namespace {

constexpr const char* NO_GRAPHICS_TEXT = "Error:  cannot set graphics mode; Use -v option";
constexpr const char* NO_FONT_FILE_TEXT = "Error:  cannot find font file: COURB.FON";
constexpr const char* NO_FONT_TEXT = "Error:  cannot set font";
constexpr const char* NO_FONT_INFO_TEXT = "Error:  cannot get font info";
// The font files looked for in the current directory.
constexpr const char* FONT_FILE_PATTERN = "*.FON";

// The option text of the font selection: face courier, 30 pixels high, 24 wide, best fit.
constexpr std::string_view FONT_OPTIONS = "t'courier'" "h30w24b";

}  // namespace

void keep_window_alive() {
    if (graphics::handle_events()) recio::stop(WINDOW_CLOSED_TEXT);
}

// Enters the best graphics mode, registers the fonts of the current directory, selects the
// plot's font and maps the plot window onto the whole screen. Stops the run when no
// graphics mode can be set, no font file is found, or the font information is missing.
void PLOT_START(const double& XMIN, const double& YMIN, const double& XMAX, const double& YMAX) {
    // The selection reads the options as a blank-padded text of 20 characters.
    recio::Text<20> options;
    recio::assign(options, FONT_OPTIONS);

    if (graphics::set_video_mode(graphics::MODE_BEST) == 0) recio::stop(NO_GRAPHICS_TEXT);
    recio::set_console_wait_hook(keep_window_alive);
    graphics::get_video_config(PLOT_STATE.SCREEN_CONFIG);

    if (graphics::register_fonts(FONT_FILE_PATTERN) < 0) recio::stop(NO_FONT_FILE_TEXT);
    if (graphics::select_font(recio::view(options)) != 0) {
        // The plot goes on without texts: FONT_METRICS keeps its zeros.
        graphics::out_text(NO_FONT_TEXT);
    } else if (graphics::get_font_info(PLOT_STATE.FONT_METRICS) != 0) {
        graphics::out_text(NO_FONT_INFO_TEXT);
        recio::stop(shared::BLANK_STOP_TEXT);
    }

    const graphics::VideoConfig& config = PLOT_STATE.SCREEN_CONFIG;
    graphics::set_viewport(0, 0, static_cast<std::int16_t>(config.x_pixels - 1),
                           static_cast<std::int16_t>(config.y_pixels - 1));
    // A window with equal edges is refused; the plot then draws in viewport pixels.
    graphics::set_window(true, XMIN, YMAX, XMAX, YMIN);

    // The pixel counts themselves, not the counts minus one.
    PLOT_STATE.PIXEL_SIZE_X =
        static_cast<double>((static_cast<long double>(XMAX) - XMIN) / config.x_pixels);
    PLOT_STATE.PIXEL_SIZE_Y =
        static_cast<double>((static_cast<long double>(YMAX) - YMIN) / config.y_pixels);
}

// Releases the fonts and gives the screen back in the mode of program start.
void PLOT_END() {
    graphics::unregister_fonts();
    graphics::set_video_mode(graphics::MODE_START);
    recio::set_console_wait_hook(nullptr);
}

}  // namespace plot
