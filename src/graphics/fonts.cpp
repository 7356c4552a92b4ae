// Fonts: registration of the .FON files matching a pattern, selection by the option text
// (face, height, width, best fit), the current font's information, and text drawing.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/fon_file.h"
#include "graphics/screen.h"

namespace graphics {

namespace {

// Results of the registration.
constexpr std::int16_t NO_FILE_MATCHES = -1;
constexpr std::int16_t NOT_A_FONT_FILE = -2;
// Result of a selection or information request that finds no font.
constexpr std::int16_t NO_FONT = -1;
// The font type of a bitmap font: fixed pitch 0, proportional 2.
constexpr std::int16_t TYPE_PROPORTIONAL = 2;
// The largest height or width an option may ask for.
constexpr int MAX_OPTION_VALUE = 9999;

struct RegisteredFont {
    std::string file_name;
    BitmapFont font;
};

std::vector<RegisteredFont> registered;
int current = -1;  // index into `registered`, -1 when no font is current

bool same_text_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// A file name against a pattern of "*" (any run) and "?" (any one character), case ignored.
bool name_matches(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip) {
            if (name_matches(name.substr(skip), pattern.substr(1))) return true;
        }
        return false;
    }
    if (name.empty()) return false;
    if (pattern.front() != '?' && !same_text_ignoring_case(name.substr(0, 1), pattern.substr(0, 1))) return false;
    return name_matches(name.substr(1), pattern.substr(1));
}

// The width a font is measured by: its character width, or the average for a proportional one.
int font_width(const BitmapFont& f) { return f.pixel_width != 0 ? f.pixel_width : f.average_width; }

// What an option text asks for; a dimension of -1 was not given.
struct FontRequest {
    bool has_face = false;
    std::string face;
    int height = -1;
    int width = -1;
    bool best_fit = false;
};

bool parse_number(std::string_view options, std::size_t& at, int& value) {
    const std::size_t start = at;
    value = 0;
    while (at < options.size() && std::isdigit(static_cast<unsigned char>(options[at]))) {
        value = std::min(value * 10 + (options[at] - '0'), MAX_OPTION_VALUE);
        ++at;
    }
    return at > start;
}

bool parse_options(std::string_view options, FontRequest& request) {
    std::size_t at = 0;
    while (at < options.size()) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(options[at++])));
        if (c == ' ') continue;
        if (c == 't') {
            if (at >= options.size() || options[at] != '\'') return false;
            const std::size_t close = options.find('\'', at + 1);
            if (close == std::string_view::npos) return false;
            request.has_face = true;
            request.face = std::string(options.substr(at + 1, close - at - 1));
            at = close + 1;
        } else if (c == 'h') {
            if (!parse_number(options, at, request.height)) return false;
        } else if (c == 'w') {
            if (!parse_number(options, at, request.width)) return false;
        } else if (c == 'b') {
            request.best_fit = true;
        } else {
            return false;
        }
    }
    return true;
}

// How far a font is from the asked height and width: the sum of the two differences.
int distance(const BitmapFont& f, const FontRequest& request) {
    int d = 0;
    if (request.height >= 0) d += std::abs(f.pixel_height - request.height);
    if (request.width >= 0) d += std::abs(font_width(f) - request.width);
    return d;
}

const BitmapFont* current_font() {
    return current >= 0 ? &registered[static_cast<std::size_t>(current)].font : nullptr;
}

// Draws `text` in `font` with its top left corner at screen pixel (x, y), clipped to `clip`;
// returns the width drawn.
int draw_text(const BitmapFont& font, std::string_view text, int x, int y, const detail::ClipBox& clip) {
    const std::int16_t color = detail::screen().color;
    const int height = font.pixel_height;
    int advance = 0;
    for (const char ch : text) {
        int code = static_cast<unsigned char>(ch);
        if (code < font.first_char || code > font.last_char) code = font.default_char;
        if (code < font.first_char || code > font.last_char) code = font.first_char;
        const BitmapGlyph& g = font.glyphs[static_cast<std::size_t>(code - font.first_char)];
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < g.width; ++col) {
                if (g.bits[static_cast<std::size_t>(row * g.width + col)]) {
                    detail::paint(x + advance + col, y + row, color, clip);
                }
            }
        }
        advance += g.width;
    }
    return advance;
}

}  // namespace

std::int16_t register_fonts(std::string_view pattern) {
    namespace fs = std::filesystem;
    const std::size_t slash = pattern.find_last_of('/');
    const std::string folder = slash == std::string_view::npos ? "." : std::string(pattern.substr(0, slash + 1));
    const std::string_view name_pattern = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file(ec) && name_matches(name, name_pattern)) names.push_back(name);
    }
    if (names.empty()) return NO_FILE_MATCHES;
    std::sort(names.begin(), names.end());  // the same order on every system
    int count = 0;
    for (const std::string& name : names) {
        const std::string path = slash == std::string_view::npos ? name : folder + name;
        std::vector<BitmapFont> fonts;
        if (!read_fon_file(path, fonts, nullptr)) return NOT_A_FONT_FILE;
        for (BitmapFont& f : fonts) {
            registered.push_back({path, std::move(f)});
            ++count;
        }
    }
    return static_cast<std::int16_t>(std::min(count, static_cast<int>(INT16_MAX)));
}

std::int16_t select_font(std::string_view options) {
    FontRequest request;
    if (!parse_options(options, request)) return NO_FONT;
    int chosen = -1;
    for (std::size_t i = 0; i < registered.size(); ++i) {
        const BitmapFont& f = registered[i].font;
        if (request.has_face && !same_text_ignoring_case(f.face, request.face)) continue;
        if (request.best_fit) {
            // The nearest font; of equally near ones the first registered.
            if (chosen < 0 || distance(f, request) < distance(registered[static_cast<std::size_t>(chosen)].font, request)) {
                chosen = static_cast<int>(i);
            }
        } else if (distance(f, request) == 0) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    if (chosen < 0) return NO_FONT;
    current = chosen;
    return 0;
}

std::int16_t get_font_info(FontInfo& info) {
    const BitmapFont* f = current_font();
    if (!f) return NO_FONT;
    info = {};
    info.type = f->pixel_width == 0 ? TYPE_PROPORTIONAL : 0;
    info.ascent = static_cast<std::int16_t>(f->ascent);
    info.pixel_width = static_cast<std::int16_t>(f->pixel_width);
    info.pixel_height = static_cast<std::int16_t>(f->pixel_height);
    info.average_width = static_cast<std::int16_t>(f->average_width);
    const std::string& file = registered[static_cast<std::size_t>(current)].file_name;
    std::copy_n(file.begin(), std::min(file.size(), info.file_name.size() - 1), info.file_name.begin());
    std::copy_n(f->face.begin(), std::min(f->face.size(), info.face_name.size() - 1), info.face_name.begin());
    return 0;
}

void out_text(std::string_view text) {
    detail::Screen& s = detail::screen();
    if (!s.active || registered.empty()) return;
    s.text_x += draw_text(registered.front().font, text, s.text_x, s.text_y, detail::screen_box());
}

void out_gtext(std::string_view text) {
    detail::Screen& s = detail::screen();
    const BitmapFont* f = current_font();
    if (!s.active || !f) return;
    const detail::ViewPoint at = detail::to_view(s.position.x, s.position.y);
    const int x = detail::round_pixel(at.x), y = detail::round_pixel(at.y);
    const int width = draw_text(*f, text, x + s.view_left, y + s.view_top, detail::viewport_box());
    s.position = detail::to_world(static_cast<long double>(x) + width, static_cast<long double>(y));
}

void unregister_fonts() {
    registered.clear();
    current = -1;
}

}  // namespace graphics
