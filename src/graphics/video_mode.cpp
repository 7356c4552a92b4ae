// Video modes: the best mode's frame buffer and its display, the video configuration, the
// palette, and the event handling that keeps the window alive while the program waits.
#include "graphics/screen.h"

namespace graphics {

const std::array<Rgb, COLOR_COUNT> PALETTE{{
    {0x00, 0x00, 0x00},  //  0 black
    {0x00, 0x00, 0xAA},  //  1 blue
    {0x00, 0xAA, 0x00},  //  2 green
    {0x00, 0xAA, 0xAA},  //  3 cyan
    {0xAA, 0x00, 0x00},  //  4 red
    {0xAA, 0x00, 0xAA},  //  5 magenta
    {0xAA, 0x55, 0x00},  //  6 brown
    {0xAA, 0xAA, 0xAA},  //  7 light grey
    {0x55, 0x55, 0x55},  //  8 dark grey
    {0x55, 0x55, 0xFF},  //  9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

namespace {

// The best mode: VGA mode 12h, 640 x 480 in 16 colours, 80 x 30 text cells of 8 x 16.
constexpr std::int16_t BEST_TEXT_COLUMNS = 80;
constexpr std::int16_t BEST_TEXT_ROWS = 30;
constexpr std::int16_t BEST_BITS_PER_PIXEL = 4;
constexpr std::int16_t BEST_MODE_NUMBER = 0x12;
// The start-up mode: colour text, 80 x 25.
constexpr std::int16_t START_TEXT_ROWS = 25;
constexpr std::int16_t START_MODE_NUMBER = 0x03;
// The adapter and monitor we report: a VGA with an analogue colour monitor, 256 KB.
constexpr std::int16_t ADAPTER_VGA = 0x0008;
constexpr std::int16_t MONITOR_ANALOG_COLOR = 0x0010;
constexpr std::int16_t ADAPTER_MEMORY_KB = 256;

bool close_asked = false;
bool enter_pressed = false;

}  // namespace

namespace detail {

Screen& screen() {
    static Screen state{};
    return state;
}

void reset_drawing_state() {
    Screen& s = screen();
    s.view_left = 0;
    s.view_top = 0;
    s.view_right = SCREEN_WIDTH - 1;
    s.view_bottom = SCREEN_HEIGHT - 1;
    s.window_set = false;
    s.color = WHITE;
    s.position = {0.0, 0.0};
    s.text_x = 0;
    s.text_y = 0;
}

}  // namespace detail

std::int16_t set_video_mode(std::int16_t mode) {
    detail::Screen& s = detail::screen();
    if (mode == MODE_BEST) {
        if (!s.active && !s.off_screen && !detail::display_open()) return 0;
        s.active = true;
        s.pixels.fill(BLACK);
        s.dirty = true;
        detail::reset_drawing_state();
        return BEST_TEXT_ROWS;
    }
    if (mode == MODE_START) {
        if (s.active && !s.off_screen) detail::display_close();
        s.active = false;
        detail::reset_drawing_state();
        return START_TEXT_ROWS;
    }
    return 0;  // no other mode is offered
}

void get_video_config(VideoConfig& config) {
    const detail::Screen& s = detail::screen();
    if (s.active) {
        config = {SCREEN_WIDTH, SCREEN_HEIGHT, BEST_TEXT_COLUMNS, BEST_TEXT_ROWS, COLOR_COUNT,
                  BEST_BITS_PER_PIXEL, 1, BEST_MODE_NUMBER, ADAPTER_VGA, MONITOR_ANALOG_COLOR,
                  ADAPTER_MEMORY_KB};
    } else {
        config = {0, 0, BEST_TEXT_COLUMNS, START_TEXT_ROWS, COLOR_COUNT, 0, 1, START_MODE_NUMBER,
                  ADAPTER_VGA, MONITOR_ANALOG_COLOR, ADAPTER_MEMORY_KB};
    }
}

void use_off_screen(bool off_screen) {
    detail::Screen& s = detail::screen();
    if (s.active) set_video_mode(MODE_START);
    s.off_screen = off_screen;
    close_asked = false;
    enter_pressed = false;
}

bool handle_events() {
    detail::Screen& s = detail::screen();
    if (!s.active || s.off_screen) return close_asked;
    if (s.dirty) {
        detail::display_show(s.pixels);
        s.dirty = false;
    }
    const detail::DisplayRequests asked = detail::display_poll();
    if (asked.close) close_asked = true;
    if (asked.enter) enter_pressed = true;
    return close_asked;
}

bool take_enter_key() {
    const bool pressed = enter_pressed;
    enter_pressed = false;
    return pressed;
}

void show_enter_wait(bool waiting) {
    const detail::Screen& s = detail::screen();
    if (s.active && !s.off_screen) detail::display_show_waiting(waiting);
}

std::int16_t pixel(int x, int y) {
    const detail::Screen& s = detail::screen();
    if (!s.active || x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return -1;
    return s.pixels[static_cast<std::size_t>(y) * SCREEN_WIDTH + static_cast<std::size_t>(x)];
}

}  // namespace graphics
