// Drawing on the frame buffer: viewport, window mapping with y upward, colour, move, line
// (clipped to the viewport), rectangle, flood fill and clear.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "graphics/screen.h"

namespace graphics {

namespace detail {

namespace {

int view_width() { return screen().view_right - screen().view_left + 1; }
int view_height() { return screen().view_bottom - screen().view_top + 1; }

}  // namespace

int round_pixel(long double v) {
    // Far outside the screen every pixel is as good as another; keep within int range.
    constexpr long double FAR_OUTSIDE = 1.0e9L;
    v = std::clamp(v, -FAR_OUTSIDE, FAR_OUTSIDE);
    return static_cast<int>(std::floor(v + 0.5L));
}

ViewPoint to_view(double x, double y) {
    const Screen& s = screen();
    if (!s.window_set) return {x, y};
    // The window's edges fall on the edge pixels: width - 1 pixel steps across.
    const long double vx = (x - s.world_left) * (view_width() - 1) / (s.world_right - s.world_left);
    const long double vy = (s.world_top - y) * (view_height() - 1) / (s.world_top - s.world_bottom);
    return {vx, vy};
}

WorldPoint to_world(long double view_x, long double view_y) {
    const Screen& s = screen();
    if (!s.window_set) return {static_cast<double>(view_x), static_cast<double>(view_y)};
    WorldPoint p = s.position;
    if (view_width() > 1) {
        p.x = static_cast<double>(s.world_left +
                                  view_x * (s.world_right - s.world_left) / (view_width() - 1));
    }
    if (view_height() > 1) {
        p.y = static_cast<double>(s.world_top -
                                  view_y * (s.world_top - s.world_bottom) / (view_height() - 1));
    }
    return p;
}

ClipBox viewport_box() {
    const Screen& s = screen();
    return {s.view_left, s.view_top, s.view_right, s.view_bottom};
}

ClipBox screen_box() { return {0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}; }

void paint(int x, int y, std::int16_t color, const ClipBox& clip) {
    if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) return;
    Screen& s = screen();
    s.pixels[static_cast<std::size_t>(y) * SCREEN_WIDTH + static_cast<std::size_t>(x)] =
        static_cast<std::uint8_t>(color);
    s.dirty = true;
}

}  // namespace detail

namespace {

using detail::ViewPoint;

// Cuts the segment a-b to the viewport's pixel area (each pixel reaching half a pixel
// beyond its centre). False when nothing of it is inside. Each cut sets the crossing's
// coordinate on the edge itself and works the other out from the slope, so that a line
// from far outside keeps its place to the pixel.
bool clip_segment(ViewPoint& a, ViewPoint& b) {
    const long double x_low = -0.5L, y_low = -0.5L;
    const long double x_high = (detail::screen().view_right - detail::screen().view_left) + 0.5L;
    const long double y_high = (detail::screen().view_bottom - detail::screen().view_top) + 0.5L;
    enum : unsigned { LEFT = 1, RIGHT = 2, ABOVE = 4, BELOW = 8 };
    const auto outside = [&](const ViewPoint& p) {
        return (p.x < x_low ? LEFT : p.x > x_high ? RIGHT : 0U) |
               (p.y < y_low ? ABOVE : p.y > y_high ? BELOW : 0U);
    };
    unsigned code_a = outside(a), code_b = outside(b);
    // Each pass moves one end onto an edge line; four passes per end at most.
    constexpr int MAX_CUTS = 8;
    for (int cut = 0; cut < MAX_CUTS; ++cut) {
        if ((code_a | code_b) == 0) return true;  // wholly inside
        if (code_a & code_b) return false;        // wholly beyond one edge
        const bool move_a = code_a != 0;
        ViewPoint& p = move_a ? a : b;
        const ViewPoint& q = move_a ? b : a;
        const unsigned code = move_a ? code_a : code_b;
        if (code & (LEFT | RIGHT)) {
            const long double x = (code & LEFT) ? x_low : x_high;
            p = {x, p.y + (x - p.x) * ((q.y - p.y) / (q.x - p.x))};
        } else {
            const long double y = (code & ABOVE) ? y_low : y_high;
            p = {p.x + (y - p.y) * ((q.x - p.x) / (q.y - p.y)), y};
        }
        (move_a ? code_a : code_b) = outside(p);
    }
    return (code_a | code_b) == 0;
}

// The line between two points in viewport pixels, clipped, in the current colour.
bool draw_segment(ViewPoint a, ViewPoint b) {
    if (!clip_segment(a, b)) return false;
    const detail::Screen& s = detail::screen();
    const detail::ClipBox clip = detail::viewport_box();
    int x0 = detail::round_pixel(a.x), y0 = detail::round_pixel(a.y);
    const int x1 = detail::round_pixel(b.x), y1 = detail::round_pixel(b.y);
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        detail::paint(x0 + s.view_left, y0 + s.view_top, s.color, clip);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    return true;
}

}  // namespace

void set_viewport(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    detail::Screen& s = detail::screen();
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    s.view_left = std::clamp<int>(left, 0, SCREEN_WIDTH - 1);
    s.view_right = std::clamp<int>(right, 0, SCREEN_WIDTH - 1);
    s.view_top = std::clamp<int>(top, 0, SCREEN_HEIGHT - 1);
    s.view_bottom = std::clamp<int>(bottom, 0, SCREEN_HEIGHT - 1);
    s.position = {0.0, 0.0};
}

std::int16_t set_window(bool y_upward, double x1, double y1, double x2, double y2) {
    if (x1 == x2 || y1 == y2) return 0;
    detail::Screen& s = detail::screen();
    s.window_set = true;
    s.world_left = std::min(x1, x2);
    s.world_right = std::max(x1, x2);
    // y upward: the larger y is at the top edge; otherwise y grows downward as pixels do.
    s.world_top = y_upward ? std::max(y1, y2) : std::min(y1, y2);
    s.world_bottom = y_upward ? std::min(y1, y2) : std::max(y1, y2);
    return 1;
}

std::int16_t set_color(std::int16_t color) {
    detail::Screen& s = detail::screen();
    const std::int16_t previous = s.color;
    s.color = static_cast<std::int16_t>(color & (COLOR_COUNT - 1));
    return previous;
}

WorldPoint move_to(double x, double y) {
    detail::Screen& s = detail::screen();
    const WorldPoint previous = s.position;
    s.position = {x, y};
    return previous;
}

std::int16_t line_to(double x, double y) {
    detail::Screen& s = detail::screen();
    const bool drawn = s.active && draw_segment(detail::to_view(s.position.x, s.position.y),
                                                detail::to_view(x, y));
    s.position = {x, y};
    return drawn ? 1 : 0;
}

std::int16_t rectangle(std::int16_t, double x1, double y1, double x2, double y2) {
    if (!detail::screen().active) return 0;
    const ViewPoint a = detail::to_view(x1, y1), b = detail::to_view(x2, y2);
    bool drawn = draw_segment(a, {b.x, a.y});
    drawn = draw_segment({b.x, a.y}, b) || drawn;
    drawn = draw_segment(b, {a.x, b.y}) || drawn;
    drawn = draw_segment({a.x, b.y}, a) || drawn;
    return drawn ? 1 : 0;
}

namespace {

// The pixels of the viewport, counted from its top left corner, that a fill may reach.
struct ViewBox {
    int left, top, right, bottom;
};

// Spreads the current colour from the world point (x, y) over the pixels 4-connected to it
// that do not have the colour `boundary`, when all of them lie within `limit`; otherwise
// nothing changes. 0 when nothing was filled.
std::int16_t fill_region(double x, double y, std::int16_t boundary, const ViewBox& limit) {
    detail::Screen& s = detail::screen();
    if (!s.active) return 0;
    const ViewPoint seed = detail::to_view(x, y);
    const int width = detail::view_width();
    const int height = detail::view_height();
    const int sx = detail::round_pixel(seed.x), sy = detail::round_pixel(seed.y);
    if (sx < 0 || sy < 0 || sx >= width || sy >= height) return 0;
    if (sx < limit.left || sx > limit.right || sy < limit.top || sy > limit.bottom) return 0;
    const auto at = [&](int vx, int vy) -> std::uint8_t& {
        return s.pixels[static_cast<std::size_t>(vy + s.view_top) * SCREEN_WIDTH +
                        static_cast<std::size_t>(vx + s.view_left)];
    };
    const std::uint8_t stop = static_cast<std::uint8_t>(boundary & (COLOR_COUNT - 1));
    if (at(sx, sy) == stop) return 0;
    // Scan-line search over the pixels 4-connected to the start point; `seen` keeps it from
    // coming back to a pixel. The runs found are painted only once the whole region is known
    // to lie within the limit.
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const auto mark = [&](int vx, int vy) -> std::uint8_t& {
        return seen[static_cast<std::size_t>(vy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(vx)];
    };
    const auto open = [&](int vx, int vy) { return !mark(vx, vy) && at(vx, vy) != stop; };
    struct Run {
        int y, left, right;
    };
    std::vector<Run> runs;
    std::vector<std::pair<int, int>> pending{{sx, sy}};
    while (!pending.empty()) {
        auto [px, py] = pending.back();
        pending.pop_back();
        if (!open(px, py)) continue;
        int left = px, right = px;
        while (left > 0 && open(left - 1, py)) --left;
        while (right < width - 1 && open(right + 1, py)) ++right;
        // The region reaches past the limit: it is not enclosed there.
        if (left < limit.left || right > limit.right || py < limit.top || py > limit.bottom) return 0;
        for (int vx = left; vx <= right; ++vx) mark(vx, py) = 1;
        runs.push_back({py, left, right});
        for (const int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= height) continue;
            for (int vx = left; vx <= right; ++vx) {
                // One seed per run of open pixels on the neighbouring line.
                if (open(vx, ny) && (vx == left || !open(vx - 1, ny))) pending.emplace_back(vx, ny);
            }
        }
    }
    for (const Run& run : runs) {
        for (int vx = run.left; vx <= run.right; ++vx) at(vx, run.y) = static_cast<std::uint8_t>(s.color);
    }
    s.dirty = true;
    return 1;
}

}  // namespace

std::int16_t flood_fill(double x, double y, std::int16_t boundary) {
    return fill_region(x, y, boundary, {0, 0, detail::view_width() - 1, detail::view_height() - 1});
}

std::int16_t flood_fill_within(double x, double y, std::int16_t boundary, double x1, double y1, double x2,
                               double y2) {
    const ViewPoint a = detail::to_view(x1, y1), b = detail::to_view(x2, y2);
    // The pixels the corners fall on, as a line drawn to them rounds them.
    const ViewBox limit{detail::round_pixel(std::min(a.x, b.x)), detail::round_pixel(std::min(a.y, b.y)),
                        detail::round_pixel(std::max(a.x, b.x)), detail::round_pixel(std::max(a.y, b.y))};
    return fill_region(x, y, boundary, limit);
}

void clear_screen(std::int16_t area) {
    detail::Screen& s = detail::screen();
    if (!s.active) return;
    const detail::ClipBox box = area == CLEAR_VIEWPORT ? detail::viewport_box() : detail::screen_box();
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) detail::paint(x, y, BLACK, box);
    }
    s.dirty = true;
}

}  // namespace graphics
