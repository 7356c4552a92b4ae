// Fuzz target for the .FON reader: any bytes, read as a font file found in the user's
// directory, must end in fonts fit to draw from or a refusal with its reason, never a crash,
// a hang or a runaway allocation.
// Seeds: files that tools/fon/bdf2fon writes (scripts/fuzz.sh makes them from tests/fon/tiny.bdf).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/fon_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<graphics::BitmapFont> fonts;
    std::string error;
    const bool read = graphics::read_fon(std::span<const std::uint8_t>(data, size), fonts, &error);
    // A refusal gives its reason and no font; a file read gives at least one.
    if (read == fonts.empty() || read != error.empty()) __builtin_trap();
    // Text drawing indexes the characters by code and each bitmap by row and column.
    for (const graphics::BitmapFont& f : fonts) {
        if (f.pixel_height <= 0 || f.pixel_height > graphics::fnt::MAX_PIXEL_HEIGHT) __builtin_trap();
        if (f.last_char < f.first_char || f.glyphs.size() != std::size_t(f.last_char - f.first_char + 1)) {
            __builtin_trap();
        }
        for (const graphics::BitmapGlyph& g : f.glyphs) {
            if (g.width < 0 || g.bits.size() != std::size_t(g.width) * std::size_t(f.pixel_height)) __builtin_trap();
        }
    }
    return 0;
}
