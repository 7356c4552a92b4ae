// Fixture fonts for the graphics and plot tests: each character cell has a full bar on its
// top row and its character code in binary on the second row, so that text on the frame
// buffer can be read back character by character at an exact pixel position.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/fon_file.h"
#include "graphics/graphics.h"

namespace fixture {

// A fixed-pitch font of `width` (at least 8) by `height` (at least 2) pixels, characters
// 32 to 126, default character '?'.
inline graphics::BitmapFont code_font(const std::string& face, int width, int height, int version = 0x0300) {
    graphics::BitmapFont f;
    f.version = version;
    f.face = face;
    f.copyright = "Test fixture";
    f.ascent = height - 2;
    f.pixel_width = width;
    f.pixel_height = height;
    f.average_width = width;
    f.max_width = width;
    f.first_char = 32;
    f.last_char = 126;
    f.default_char = '?';
    f.break_char = ' ';
    for (int c = f.first_char; c <= f.last_char; ++c) {
        graphics::BitmapGlyph g;
        g.width = width;
        g.bits.assign(static_cast<std::size_t>(width * height), 0);
        for (int x = 0; x < width; ++x) g.bits[static_cast<std::size_t>(x)] = 1;
        for (int bit = 0; bit < 8; ++bit) {
            g.bits[static_cast<std::size_t>(width + bit)] = static_cast<std::uint8_t>((c >> (7 - bit)) & 1);
        }
        f.glyphs.push_back(g);
    }
    return f;
}

inline void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The image of a .FON file holding `fonts`, which must be writable.
inline std::vector<std::uint8_t> fon_image(const std::vector<graphics::BitmapFont>& fonts) {
    std::vector<std::uint8_t> image;
    std::string error;
    if (!graphics::write_fon(fonts, "FIXTURE", "FONTRES 100,96,96 : fixture", image, &error)) {
        std::fprintf(stderr, "fixture font not written: %s\n", error.c_str());
        std::abort();
    }
    return image;
}

inline void write_fon(const std::string& path, const std::vector<graphics::BitmapFont>& fonts) {
    write_file(path, fon_image(fonts));
}

// The `count` characters of a code font of cell `width` whose text has its top left corner
// at screen pixel (x, y) in `color`; a cell that does not show a character reads as '#'.
inline std::string read_text(int x, int y, int count, int width, std::int16_t color) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int left = x + i * width;
        bool bar = true;
        for (int dx = 0; dx < width; ++dx) bar = bar && graphics::pixel(left + dx, y) == color;
        int code = 0;
        for (int bit = 0; bit < 8; ++bit) code = code * 2 + (graphics::pixel(left + bit, y + 1) == color ? 1 : 0);
        text.push_back(bar && code >= 32 && code <= 126 ? static_cast<char>(code) : '#');
    }
    return text;
}

// A fresh empty directory made the current one for the life of the object.
class TempDir {
public:
    TempDir() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "varn-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace fixture
