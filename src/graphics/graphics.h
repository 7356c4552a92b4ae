// The graphics services: a 16-colour frame buffer shown in a window, world coordinates
// with y upward, lines, rectangles, flood fill and text in Windows .FON bitmap fonts.
// It stands in for the DOS graphics library and knows nothing of drill holes or reserves.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace graphics {

// ---------------------------------------------------------------------------------------
// Video modes and the screen.

// The mode of highest resolution we offer (640 x 480, 16 colours) and the start-up mode.
inline constexpr std::int16_t MODE_BEST = -3;
inline constexpr std::int16_t MODE_START = -1;

// The best mode's size and colour count.
inline constexpr std::int16_t SCREEN_WIDTH = 640;
inline constexpr std::int16_t SCREEN_HEIGHT = 480;
inline constexpr std::int16_t COLOR_COUNT = 16;

// The standard 16-colour palette of the EGA and VGA adapters, as red, green, blue.
struct Rgb {
    std::uint8_t red, green, blue;
};
extern const std::array<Rgb, COLOR_COUNT> PALETTE;

// Palette indices the plot uses by name.
inline constexpr std::int16_t BLACK = 0;
inline constexpr std::int16_t GREEN = 2;
inline constexpr std::int16_t RED = 4;
inline constexpr std::int16_t LIGHT_GREY = 7;
inline constexpr std::int16_t WHITE = 15;

// Enters `mode`: MODE_BEST opens the display (a window, or the off-screen frame buffer when
// selected) and returns a non-zero value (the text rows of the mode); 0 when no graphics
// mode can be had. MODE_START closes the display and returns the start-up mode's text rows.
std::int16_t set_video_mode(std::int16_t mode);

// The video configuration: eleven 16-bit fields in this order.
struct VideoConfig {
    std::int16_t x_pixels;
    std::int16_t y_pixels;
    std::int16_t text_columns;
    std::int16_t text_rows;
    std::int16_t colors;
    std::int16_t bits_per_pixel;
    std::int16_t video_pages;
    std::int16_t mode;
    std::int16_t adapter;
    std::int16_t monitor;
    std::int16_t memory_kb;
};
void get_video_config(VideoConfig& config);

// Tests and tools: MODE_BEST then opens a frame buffer without any window (true), or the
// real display again (false).
void use_off_screen(bool off_screen);

// While the program waits: shows the frame buffer again when it changed and handles the
// window's events. True once the user asked to close the window.
bool handle_events();

// True when Return, or Enter on the keypad, was pressed in the window since the last call
// (handle_events gathers the presses); the press is forgotten.
bool take_enter_key();

// While the program waits for the user's Enter (`waiting`), the window's title says so and
// how to go on; afterwards it is the window's name again.
void show_enter_wait(bool waiting);

// The colour of the screen pixel (x, y), counted from the top left; -1 outside the screen
// or when no graphics mode is set.
std::int16_t pixel(int x, int y);

// ---------------------------------------------------------------------------------------
// Viewport, window and drawing.

// Drawing and clipping confined to the pixels from (left, top) to (right, bottom).
void set_viewport(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);

// Maps the world rectangle with corners (x1, y1) and (x2, y2), in either order, onto the
// whole viewport, its edges on the edge pixels, y upward when `y_upward`. Returns 0 (and
// changes nothing) when x1 = x2 or y1 = y2, else non-zero.
std::int16_t set_window(bool y_upward, double x1, double y1, double x2, double y2);

// The current colour of lines, fills and text; returns the previous one.
std::int16_t set_color(std::int16_t color);

// A position in world coordinates.
struct WorldPoint {
    double x, y;
};

// (x, y) becomes the current position; the previous one is returned.
WorldPoint move_to(double x, double y);
// A line in the current colour from the current position to (x, y), clipped to the
// viewport; (x, y) becomes current. Non-zero when anything was drawn.
std::int16_t line_to(double x, double y);

// The border of the rectangle with corners (x1, y1) and (x2, y2) in the current colour,
// clipped to the viewport; `control` is RECT_BORDER, the only kind the program draws.
// Non-zero when anything was drawn.
inline constexpr std::int16_t RECT_BORDER = 2;
std::int16_t rectangle(std::int16_t control, double x1, double y1, double x2, double y2);

// The current colour spreads from (x, y) to every pixel reached without crossing a pixel of
// `boundary`. Nothing (result 0) when the point is outside the viewport or has that colour.
std::int16_t flood_fill(double x, double y, std::int16_t boundary);
// The same fill, but only when every pixel it would reach lies within the pixel box of the
// world rectangle with corners (x1, y1) and (x2, y2) (the pixels its corners fall on
// included): a region that reaches past the box is not enclosed there, and nothing changes
// (result 0).
std::int16_t flood_fill_within(double x, double y, std::int16_t boundary, double x1, double y1, double x2,
                               double y2);

inline constexpr std::int16_t CLEAR_SCREEN = 0;
inline constexpr std::int16_t CLEAR_VIEWPORT = 1;
// The viewport (or the whole screen) cleared to colour 0.
void clear_screen(std::int16_t area);

// ---------------------------------------------------------------------------------------
// Fonts and text.

// Registers every Windows font file whose name matches `pattern` (a folder, then "*" and
// "?" wildcards; the name matched without regard to case). The number of fonts registered,
// or -1 when no file matches, -2 when a matching file is no readable font file.
std::int16_t register_fonts(std::string_view pattern);

// Makes current the registered font that the option text asks for: t'face' (case ignored),
// hN the height and wN the width in pixels, b the best fit (the font of that face nearest in
// height plus width); blanks are skipped. 0 when a font is current afterwards, else -1.
std::int16_t select_font(std::string_view options);

// The current font's description: five 16-bit fields, then its file and face names.
struct FontInfo {
    std::int16_t type;           // 0 fixed-pitch bitmap, 2 proportional bitmap
    std::int16_t ascent;         // pixels from the top of the cell to the base line
    std::int16_t pixel_width;    // the character width (0 for a proportional font)
    std::int16_t pixel_height;   // the character height
    std::int16_t average_width;  // the average character width
    std::array<char, 81> file_name;
    std::array<char, 32> face_name;
};
// 0 with `info` filled for the current font; -1 when no font is current.
std::int16_t get_font_info(FontInfo& info);

// The text at the text cursor (top left after a mode change), in the first registered
// font and the current colour; the cursor moves on past it. The display keeps no text-mode
// font of its own, so nothing shows while no font is registered.
void out_text(std::string_view text);

// The text in the current font and colour, the first character's top left corner at the
// current position, the rest rightwards; only set pixels are painted; the current position
// moves on past the text. Nothing when no font is current.
void out_gtext(std::string_view text);

// Releases every registered font; no font is current afterwards.
void unregister_fonts();

}  // namespace graphics
