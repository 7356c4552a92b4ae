// The level plot's own state, shared by plot start, polygon drawing and the level frame,
// and the pause's clock.
#pragma once

#include <cstdint>

#include "graphics/graphics.h"

namespace plot {

// Written by PLOT_START (but for PLOT_LAST_POINT, which every move writes); zero at
// program start.
struct PlotState {
    double PIXEL_SIZE_X;                 // world units per pixel across
    double PIXEL_SIZE_Y;                 // world units per pixel upward
    graphics::WorldPoint PLOT_LAST_POINT;  // the position before the latest move
    graphics::VideoConfig SCREEN_CONFIG;   // only the pixel counts are read
    graphics::FontInfo FONT_METRICS;       // only the character width and height are read
};
extern PlotState PLOT_STATE;

// The stop text when the user closes the plot window.
inline constexpr const char* WINDOW_CLOSED_TEXT = "Plot window closed: run stopped";

// Handles the plot window's events while the program waits; a close request on the window
// stops the run with WINDOW_CLOSED_TEXT.
void keep_window_alive();

// The time of day as the system clock gives it: hours, minutes, seconds and hundredths.
using TimeOfDayReader = void (*)(std::int16_t& hours, std::int16_t& minutes, std::int16_t& seconds,
                                 std::int16_t& hundredths);
// The clock the pause reads; tests set their own (nullptr: the system clock again).
void set_plot_clock(TimeOfDayReader reader);

// The pause between levels: PAUSE_RATE_SEC of 0.0 waits for Enter at the console or Return
// in the plot window, any other value polls the time of day until more than that many
// seconds have passed.
void plot_pause(const float& PAUSE_RATE_SEC);

}  // namespace plot
