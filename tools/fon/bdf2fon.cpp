// The project's font converter: writes a Windows .FON file from bitmap fonts in the BDF
// text format (one font per BDF file, one size each), and a text file with the sources'
// copyright and permission notices to keep beside it.
//
//   bdf2fon --face NAME --module NAME --out FILE.FON --notice FILE.txt
//           [--version 2|3] [--license FILE] FONT.bdf...
//
// Any failure ends it with "bdf2fon: " and the reason on standard error and exit status 1.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/fon_file.h"

namespace {

// The character range a .FON font covers: the printable ISO 8859-1 codes; codes the BDF font
// lacks get a blank character.
constexpr int FIRST_CHAR = 32;
constexpr int LAST_CHAR = 255;
// Shown for a code the font does not cover.
constexpr int DEFAULT_CHAR = '?';
// The weights of the font header.
constexpr int WEIGHT_NORMAL = 400;
constexpr int WEIGHT_BOLD = 700;
// The widest character taken, in pixels: far beyond any bitmap font, small enough that a
// character's bitmap never overflows.
constexpr int MAX_WIDTH = 1024;
constexpr const char* USAGE =
    "usage: bdf2fon --face NAME --module NAME --out FILE.FON --notice FILE.txt "
    "[--version 2|3] [--license FILE] FONT.bdf...";

// One character as read from the source. The default encoding of -1 lies below FIRST_CHAR, so
// convert skips a glyph that never got a code. bbx_x and bbx_y place the lower left corner of the
// box relative to the origin on the base line, with y counted upwards.
struct BdfGlyph {
    int encoding = -1;
    int dwidth = 0;
    int bbx_w = 0, bbx_h = 0, bbx_x = 0, bbx_y = 0;
    std::vector<std::string> rows;  // hexadecimal, one per bitmap row from the top
};

// The properties of one source and its glyphs in file order. point_size is in tenths of a point,
// and the resolutions stay at 75 when the file gives none.
struct BdfFont {
    std::string path;
    std::string copyright, notice, weight_name, slant, spacing;
    int ascent = 0, descent = 0, pixel_size = 0, point_size = 0, res_x = 75, res_y = 75;
    std::vector<BdfGlyph> glyphs;
};

// Ends the conversion: `main` writes `why` and returns the failure status.
[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

// The value of a hexadecimal digit, or -1.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The file name of a path, without its folders.
std::string base_name(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Strips one outer pair of quotes. Text without a quote at both ends comes back unchanged, and
// quotes inside it are kept.
std::string unquote(const std::string& rest) {
    std::string t = rest;
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    return t;
}

BdfFont read_bdf(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail("cannot open " + path);
    BdfFont font;
    font.path = path;
    std::string line;
    int line_number = 0;
    BdfGlyph glyph;
    bool in_bitmap = false;
    while (std::getline(in, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::string rest;
        std::getline(words >> std::ws, rest);
        if (in_bitmap) {
            if (key == "ENDCHAR") {
                in_bitmap = false;
                font.glyphs.push_back(glyph);
            } else {
                if (std::any_of(key.begin(), key.end(), [](char c) { return hex_digit(c) < 0; })) {
                    fail(path + ":" + std::to_string(line_number) + ": bitmap row is not hexadecimal: " + key);
                }
                glyph.rows.push_back(key);
            }
            continue;
        }
        std::istringstream values(rest);
        if (key == "COPYRIGHT") font.copyright = unquote(rest);
        else if (key == "NOTICE") font.notice = unquote(rest);
        else if (key == "WEIGHT_NAME") font.weight_name = unquote(rest);
        else if (key == "SLANT") font.slant = unquote(rest);
        else if (key == "SPACING") font.spacing = unquote(rest);
        else if (key == "FONT_ASCENT") values >> font.ascent;
        else if (key == "FONT_DESCENT") values >> font.descent;
        else if (key == "PIXEL_SIZE") values >> font.pixel_size;
        else if (key == "POINT_SIZE") values >> font.point_size;
        else if (key == "RESOLUTION_X") values >> font.res_x;
        else if (key == "RESOLUTION_Y") values >> font.res_y;
        else if (key == "STARTCHAR") glyph = BdfGlyph{};
        else if (key == "ENCODING") values >> glyph.encoding;
        else if (key == "DWIDTH") values >> glyph.dwidth;
        else if (key == "BBX") values >> glyph.bbx_w >> glyph.bbx_h >> glyph.bbx_x >> glyph.bbx_y;
        else if (key == "BITMAP") in_bitmap = true;
    }
    const int height = font.ascent + font.descent;
    const bool widths_usable = std::all_of(font.glyphs.begin(), font.glyphs.end(), [](const BdfGlyph& g) {
        return g.dwidth >= 0 && g.dwidth <= MAX_WIDTH && g.bbx_w >= 0 && g.bbx_w <= MAX_WIDTH;
    });
    if (height <= 0 || height > graphics::fnt::MAX_PIXEL_HEIGHT || font.glyphs.empty() || !widths_usable) {
        fail(path + " is no usable BDF font");
    }
    return font;
}

// The copyright text of the font header: the first sentences of the source's notice that
// fit its 60 characters.
std::string header_copyright(const std::string& text) {
    // A longer text is cut at the limit and then back to the last full stop within it, which is
    // kept. Without a full stop the plain cut is used.
    if (text.size() <= graphics::fnt::COPYRIGHT_LENGTH) return text;
    const std::string head = text.substr(0, graphics::fnt::COPYRIGHT_LENGTH);
    const std::size_t end = head.rfind('.');
    return end == std::string::npos ? head : head.substr(0, end + 1);
}

graphics::BitmapFont convert(const BdfFont& bdf, const std::string& face, int version) {
    graphics::BitmapFont f;
    f.version = version;
    f.face = face;
    f.copyright = header_copyright(bdf.copyright);
    f.points = (bdf.point_size + 5) / 10;
    f.vertical_res = bdf.res_y;
    f.horizontal_res = bdf.res_x;
    f.ascent = bdf.ascent;
    f.pixel_height = bdf.ascent + bdf.descent;
    f.internal_leading = std::max(0, f.pixel_height - bdf.pixel_size);
    f.italic = bdf.slant == "I" || bdf.slant == "O";
    f.weight = bdf.weight_name == "Bold" ? WEIGHT_BOLD : WEIGHT_NORMAL;
    f.first_char = FIRST_CHAR;
    f.last_char = LAST_CHAR;
    f.default_char = DEFAULT_CHAR;
    f.break_char = ' ';
    const bool fixed = bdf.spacing == "M" || bdf.spacing == "C";
    int cell = 0;
    for (const BdfGlyph& g : bdf.glyphs) cell = std::max(cell, g.dwidth);
    f.pixel_width = fixed ? cell : 0;
    f.glyphs.assign(LAST_CHAR - FIRST_CHAR + 1, {});
    for (auto& g : f.glyphs) {
        g.width = fixed ? cell : 0;
        g.bits.assign(static_cast<std::size_t>(g.width * f.pixel_height), 0);
    }
    long width_sum = 0;
    int width_count = 0;
    for (const BdfGlyph& g : bdf.glyphs) {
        if (g.encoding < FIRST_CHAR || g.encoding > LAST_CHAR) continue;
        graphics::BitmapGlyph& out = f.glyphs[static_cast<std::size_t>(g.encoding - FIRST_CHAR)];
        out.width = fixed ? cell : g.dwidth;
        out.bits.assign(static_cast<std::size_t>(out.width * f.pixel_height), 0);
        width_sum += out.width;
        ++width_count;
        // The glyph's box stands on the base line at its offsets; what reaches outside the
        // character cell is cut off.
        const int top = bdf.ascent - (g.bbx_y + g.bbx_h);
        for (int r = 0; r < static_cast<int>(g.rows.size()) && r < g.bbx_h; ++r) {
            const std::string& hex = g.rows[static_cast<std::size_t>(r)];
            for (int c = 0; c < g.bbx_w; ++c) {
                const std::size_t digit = static_cast<std::size_t>(c / 4);
                if (digit >= hex.size()) break;
                const int nibble = hex_digit(hex[digit]);
                if (!((nibble >> (3 - c % 4)) & 1)) continue;
                const int x = g.bbx_x + c, y = top + r;
                if (x < 0 || x >= out.width || y < 0 || y >= f.pixel_height) continue;
                out.bits[static_cast<std::size_t>(y * out.width + x)] = 1;
            }
        }
    }
    for (auto& g : f.glyphs) {
        if (g.width == 0) {  // a proportional font's missing code: a blank of the space's width
            g.width = f.glyphs[0].width;
            g.bits.assign(static_cast<std::size_t>(g.width * f.pixel_height), 0);
        }
        f.max_width = std::max(f.max_width, g.width);
    }
    f.average_width = fixed ? cell : static_cast<int>(width_count ? width_sum / width_count : 0);
    return f;
}

// Converts the fonts that the command line names; what it cannot do ends it by `fail`.
void convert_fonts(int argc, char** argv) {
    std::string face, module, out, notice, license;
    int version = 0x0300;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto next = [&]() -> std::string {
            if (i + 1 >= argc) fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "--face") face = next();
        else if (a == "--module") module = next();
        else if (a == "--out") out = next();
        else if (a == "--notice") notice = next();
        else if (a == "--license") license = next();
        else if (a == "--version") {
            const std::string v = next();
            if (v != "2" && v != "3") fail("--version is 2 or 3, not " + v);
            version = v == "2" ? 0x0200 : 0x0300;
        } else inputs.push_back(a);
    }
    if (face.empty() || module.empty() || out.empty() || notice.empty() || inputs.empty()) fail(USAGE);
    // Opened first, so that a missing one leaves no file written.
    std::ifstream license_text;
    if (!license.empty()) {
        license_text.open(license);
        if (!license_text) fail("cannot open " + license);
    }
    std::vector<BdfFont> sources;
    std::vector<graphics::BitmapFont> fonts;
    for (const std::string& path : inputs) sources.push_back(read_bdf(path));
    // The sizes from the smallest up, as font lists show them.
    std::stable_sort(sources.begin(), sources.end(), [](const BdfFont& a, const BdfFont& b) {
        return a.ascent + a.descent < b.ascent + b.descent;
    });
    for (const BdfFont& source : sources) fonts.push_back(convert(source, face, version));
    std::ostringstream description;
    description << "FONTRES 100,96,96 : " << face;
    for (const auto& f : fonts) description << ' ' << f.points;
    std::vector<std::uint8_t> image;
    std::string error;
    if (!graphics::write_fon(fonts, module, description.str(), image, &error)) fail("cannot write " + out + ": " + error);
    std::ofstream fon(out, std::ios::binary);
    fon.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!fon) fail("cannot write " + out);

    std::ofstream text(notice);
    text << base_name(out) << " was made by the project's font converter (tools/fon) from these bitmap fonts:\n\n";
    for (std::size_t i = 0; i < sources.size(); ++i) {
        text << "  " << base_name(sources[i].path) << " (" << fonts[i].pixel_height << " pixels high)\n";
    }
    text << "\nTheir copyright and notice:\n\n  " << sources.front().copyright << "\n  " << sources.front().notice << "\n";
    if (!license.empty()) {
        text << "\nThe copyright and permission notice of the package they come from:\n\n" << license_text.rdbuf();
    }
    if (!text) fail("cannot write " + notice);
}

}  // namespace

int main(int argc, char** argv) {
    // Every failure, the converter's own and the library's (storage, say), ends here.
    try {
        convert_fonts(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "bdf2fon: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
