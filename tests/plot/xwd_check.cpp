// Checks pixels of a window dump (X window dump format, as xwd writes it) against the plot's
// palette. Each line of the check file is one check, in the plot's 640 x 480 pixels (a dump
// of a window shown larger is scaled back):
//   pixel X Y COLOUR              the pixel has that palette colour
//   some X1 Y1 X2 Y2 COLOUR       at least one pixel of the box has it
//   none X1 Y1 X2 Y2 COLOUR       no pixel of the box has it
// Lines starting with '#' are comments. Exit status 0 when every check holds.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/graphics.h"

namespace {

// The dump header: 25 big-endian 32-bit fields, then the window name.
constexpr int HEADER_FIELDS = 25;
constexpr int F_HEADER_SIZE = 0, F_WIDTH = 4, F_HEIGHT = 5, F_BYTE_ORDER = 7, F_BITS_PER_PIXEL = 11,
              F_BYTES_PER_LINE = 12, F_RED_MASK = 14, F_GREEN_MASK = 15, F_BLUE_MASK = 16, F_NCOLORS = 19;
constexpr int COLOR_ENTRY_SIZE = 12;

struct Dump {
    std::vector<std::uint8_t> bytes;
    std::uint32_t field[HEADER_FIELDS] = {};
    std::size_t data = 0;

    bool load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes.size() < HEADER_FIELDS * 4) return false;
        for (int i = 0; i < HEADER_FIELDS; ++i) {
            const std::uint8_t* p = &bytes[static_cast<std::size_t>(i) * 4];
            field[i] = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
        }
        data = field[F_HEADER_SIZE] + field[F_NCOLORS] * COLOR_ENTRY_SIZE;
        return field[F_BITS_PER_PIXEL] == 32 || field[F_BITS_PER_PIXEL] == 24;
    }
    static int channel(std::uint32_t value, std::uint32_t mask) {
        if (mask == 0) return 0;
        while (!(mask & 1)) {
            mask >>= 1;
            value >>= 1;
        }
        return static_cast<int>((value & mask) * 255 / mask);
    }
    // The palette index of the colour at plot pixel (x, y), or -1 for a colour not in it.
    int color(int x, int y) const {
        const std::size_t dx = static_cast<std::size_t>(x) * field[F_WIDTH] / graphics::SCREEN_WIDTH;
        const std::size_t dy = static_cast<std::size_t>(y) * field[F_HEIGHT] / graphics::SCREEN_HEIGHT;
        const std::size_t step = field[F_BITS_PER_PIXEL] / 8;
        const std::size_t at = data + dy * field[F_BYTES_PER_LINE] + dx * step;
        if (at + step > bytes.size()) return -1;
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < step; ++i) {
            const std::size_t k = field[F_BYTE_ORDER] == 0 ? step - 1 - i : i;  // 0: least significant first
            v = (v << 8) | bytes[at + k];
        }
        const int r = channel(v, field[F_RED_MASK]), g = channel(v, field[F_GREEN_MASK]), b = channel(v, field[F_BLUE_MASK]);
        for (int i = 0; i < graphics::COLOR_COUNT; ++i) {
            const graphics::Rgb& c = graphics::PALETTE[static_cast<std::size_t>(i)];
            if (c.red == r && c.green == g && c.blue == b) return i;
        }
        return -1;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: xwd_check DUMP.xwd CHECKS\n";
        return 2;
    }
    Dump dump;
    if (!dump.load(argv[1])) {
        std::cerr << "xwd_check: " << argv[1] << " is no 24- or 32-bit window dump\n";
        return 2;
    }
    std::ifstream checks(argv[2]);
    std::string line;
    int failed = 0;
    while (std::getline(checks, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string kind;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0, color = 0;
        in >> kind >> x1 >> y1;
        if (kind == "pixel") {
            in >> color;
            x2 = x1, y2 = y1;
        } else {
            in >> x2 >> y2 >> color;
        }
        int found = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) found += dump.color(x, y) == color;
        }
        const bool ok = kind == "none" ? found == 0 : found > 0;
        if (!ok) {
            std::cerr << "check failed: " << line << " (colour at " << x1 << "," << y1 << ": "
                      << dump.color(x1, y1) << ")\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
