// The graphics layer's own state: the frame buffer, the viewport and window mapping, the
// current colour and positions, and the display that shows the frame buffer.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/graphics.h"

namespace graphics::detail {

inline constexpr int PIXEL_COUNT = SCREEN_WIDTH * SCREEN_HEIGHT;

struct Screen {
    bool active;                 // a graphics mode is set
    bool off_screen;             // MODE_BEST opens no window
    bool dirty;                  // the frame buffer changed since the display showed it
    std::array<std::uint8_t, PIXEL_COUNT> pixels;  // colour indices, row by row from the top

    // The viewport, in screen pixels, edges included.
    int view_left, view_top, view_right, view_bottom;

    // The window: world x of the viewport's left and right edge pixels, world y of its top
    // and bottom edge pixels. Without a window, world coordinates are viewport pixels.
    bool window_set;
    long double world_left, world_right, world_top, world_bottom;

    std::int16_t color;
    WorldPoint position;         // the current position, world coordinates
    int text_x, text_y;          // the text cursor, screen pixels
};
Screen& screen();

// Puts viewport, window, colour, position and text cursor back as a mode change leaves them.
void reset_drawing_state();

// A world point in viewport pixels, not yet rounded.
struct ViewPoint {
    long double x, y;
};
ViewPoint to_view(double x, double y);
WorldPoint to_world(long double view_x, long double view_y);
// The pixel a viewport coordinate falls on (nearest).
int round_pixel(long double v);

// Sets the screen pixel (x, y) to `color` when it lies in `clip` (screen pixels, edges
// included).
struct ClipBox {
    int left, top, right, bottom;
};
ClipBox viewport_box();
ClipBox screen_box();
void paint(int x, int y, std::int16_t color, const ClipBox& clip);

// The display behind the frame buffer: a window when one can be opened.
bool display_open();
void display_close();
void display_show(const std::array<std::uint8_t, PIXEL_COUNT>& pixels);
// What the user asked for in the window: to close it, or to go on (Return, or Enter on the
// keypad, pressed, not repeated by holding the key).
struct DisplayRequests {
    bool close;
    bool enter;
};
// Handles pending window events (repainting on exposure) and tells what they asked for.
DisplayRequests display_poll();
// The window's title: its name, or its name with how to go on while the program waits.
void display_show_waiting(bool waiting);

}  // namespace graphics::detail
