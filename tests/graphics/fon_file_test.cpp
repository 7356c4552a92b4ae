// The .FON writer and reader: fonts of versions 2 and 3 read back as written, and files
// that are no font files refused.
#include <gtest/gtest.h>

#include "graphics/fixture_font.h"

namespace {

// A small proportional font with characters of different widths and a bitmap wider than
// one byte column.
graphics::BitmapFont proportional_font(int version) {
    // The caller picks the version, so the same characters go through both file layouts.
    // pixel_width is not set here, since the characters share no width, and the reader must give
    // back that same unset value.
    graphics::BitmapFont f;
    f.version = version;
    f.face = "Helv";
    f.copyright = "Fixture";
    f.points = 10;
    f.ascent = 4;
    f.pixel_height = 5;
    f.first_char = 'A';
    f.last_char = 'C';
    f.default_char = 'B';
    f.break_char = 'A';
    const int widths[] = {3, 12, 1};
    for (int w : widths) {
        graphics::BitmapGlyph g;
        g.width = w;
        // As 7 leaves 1 when divided by 3, a pixel is set where i + w is a multiple of 3: column 0
        // of the 3 wide character, columns 0, 3, 6 and 9 of the 12 wide one, and only row 2 of the
        // 1 wide one. Bits shifted by one pixel no longer match.
        for (int i = 0; i < w * 5; ++i) g.bits.push_back(static_cast<std::uint8_t>((i * 7 + w) % 3 == 0));
        f.glyphs.push_back(g);
        f.max_width = std::max(f.max_width, w);
    }
    f.average_width = 5;
    return f;
}

TEST(FonFile, FontsReadBackAsWrittenInBothVersions) {
    for (const int version : {0x0200, 0x0300}) {
        SCOPED_TRACE(version);
        const std::vector<graphics::BitmapFont> fonts{fixture::code_font("Courier", 8, 10, version),
                                                      proportional_font(version)};
        const std::vector<std::uint8_t> image = fixture::fon_image(fonts);
        std::vector<graphics::BitmapFont> read;
        std::string error;
        ASSERT_TRUE(graphics::read_fon(image, read, &error)) << error;
        ASSERT_EQ(read.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const graphics::BitmapFont& a = fonts[i];
            const graphics::BitmapFont& b = read[i];
            EXPECT_EQ(b.version, version);
            EXPECT_EQ(b.face, a.face);
            EXPECT_EQ(b.copyright, a.copyright);
            EXPECT_EQ(b.ascent, a.ascent);
            EXPECT_EQ(b.pixel_width, a.pixel_width);
            EXPECT_EQ(b.pixel_height, a.pixel_height);
            EXPECT_EQ(b.average_width, a.average_width);
            EXPECT_EQ(b.first_char, a.first_char);
            EXPECT_EQ(b.last_char, a.last_char);
            EXPECT_EQ(b.default_char, a.default_char);
            ASSERT_EQ(b.glyphs.size(), a.glyphs.size());
            for (std::size_t g = 0; g < a.glyphs.size(); ++g) {
                EXPECT_EQ(b.glyphs[g].width, a.glyphs[g].width);
                EXPECT_EQ(b.glyphs[g].bits, a.glyphs[g].bits) << "character " << a.first_char + int(g);
            }
        }
    }
}

// Where font resource `index` of a file from our writer starts (alignment shift 4): its
// record follows the font directory's and those of the fonts before it.
std::size_t font_at(const std::vector<std::uint8_t>& image, std::size_t index = 0) {
    const std::size_t table = 0x40 + (image[0x40 + 0x24] | (image[0x40 + 0x25] << 8));
    const std::size_t record = table + 2 + 8 + 12 + 8 + 12 * index;
    return std::size_t(image[record] | (image[record + 1] << 8)) << 4;
}

TEST(FonFile, FilesThatAreNoFontFilesAreRefused) {
    const std::vector<std::uint8_t> good = fixture::fon_image({fixture::code_font("Courier", 8, 10)});
    const std::vector<std::uint8_t> two =
        fixture::fon_image({fixture::code_font("Courier", 8, 10), fixture::code_font("Courier", 8, 12)});
    const auto with = [](std::vector<std::uint8_t> bad, std::size_t at, std::uint8_t value) {
        bad[at] = value;
        return bad;
    };
    const std::string text = "This is a settings file, not a font.\r\n";
    const std::size_t table = 0x40 + (good[0x40 + 0x24] | (good[0x40 + 0x25] << 8));
    const std::size_t first_font = font_at(good);
    struct Case {
        const char* id;
        std::vector<std::uint8_t> image;
    } cases[] = {
        {"empty", {}},
        {"text", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + 0x50)},
        {"no NE header", with(good, 0x40, 'P')},
        {"font version 1", with(good, first_font + 1, 0x01)},
        {"vector font", with(good, first_font + graphics::fnt::TYPE, 0x01)},
        {"no font resource", with(good, table + 2 + 8 + 12, 0x09)},  // the fonts' type made another
        {"cut inside a font", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(first_font) + 200)},
        // The first font is sound: the file is still refused whole.
        {"second font version 1", with(two, font_at(two, 1) + 1, 0x01)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<graphics::BitmapFont> fonts{fixture::code_font("Courier", 8, 10)};
        std::string error;
        EXPECT_FALSE(graphics::read_fon(c.image, fonts, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(fonts.empty());
    }
}

TEST(FonFile, FileWhoseCharactersDecodeToHugeBitmapsIsRefused) {
    // A font 1024 pixels high whose first 40 characters are made 512 pixels wide, all on the
    // bitmap of the first: 40 x 512 x 1024 pixels from a file of about 100 KB.
    std::vector<std::uint8_t> image = fixture::fon_image({fixture::code_font("Courier", 8, 1024)});
    const std::size_t table = font_at(image) + graphics::fnt::HEADER_V3;
    const std::size_t first_bitmap = table + 2;
    for (std::size_t i = 0; i < 40; ++i) {
        const std::size_t entry = table + i * graphics::fnt::ENTRY_V3;
        image[entry] = 0x00;  // width 512
        image[entry + 1] = 0x02;
        std::copy_n(image.begin() + static_cast<long>(first_bitmap), 4, image.begin() + static_cast<long>(entry + 2));
    }
    std::vector<graphics::BitmapFont> fonts;
    std::string error;
    EXPECT_FALSE(graphics::read_fon(image, fonts, &error));
    EXPECT_FALSE(error.empty());
}

TEST(FonFile, FontsThatCannotBeWrittenAreRefused) {
    const graphics::BitmapFont good = fixture::code_font("Courier", 8, 10);  // characters 32 to 126
    const auto with = [&](auto change) {
        std::vector<graphics::BitmapFont> fonts{good, good};
        change(fonts.back());  // the first font is sound: nothing is written all the same
        return fonts;
    };
    struct Case {
        const char* id;
        std::vector<graphics::BitmapFont> fonts;
        const char* error;
    } cases[] = {
        {"no font", {}, "no font to write"},
        {"version 1", with([](auto& f) { f.version = 0x0100; }), "font format is not version 2 or 3"},
        {"height 0", with([](auto& f) { f.pixel_height = 0; }), "font has no usable character height"},
        {"height 1025", with([](auto& f) { f.pixel_height = 1025; }), "font has no usable character height"},
        {"first char -1", with([](auto& f) { f.first_char = -1; }), "character codes outside 0 to 255"},
        {"last char 256", with([](auto& f) { f.last_char = 256; }), "character codes outside 0 to 255"},
        {"last below first", with([](auto& f) { f.last_char = 31; }), "font has no characters"},
        {"one character short", with([](auto& f) { f.glyphs.pop_back(); }),
         "character count differs from the font's character range"},
        {"default char 127", with([](auto& f) { f.default_char = 127; }),
         "default or break character outside the font's characters"},
        {"break char 31", with([](auto& f) { f.break_char = 31; }),
         "default or break character outside the font's characters"},
        {"bitmap one short", with([](auto& f) { f.glyphs[5].bits.pop_back(); }),
         "character bitmap differs from its width and the font's height"},
        {"width -1", with([](auto& f) { f.glyphs[0].width = -1; }),
         "character bitmap differs from its width and the font's height"},
        // Version 2, 8 pixels wide: a 118-byte header, 96 table entries of 4 bytes, 95
        // characters and the absolute space of one byte column each, and "Courier" with its
        // NUL take 510 + 96 x height bytes: 65598 at 678 pixels, past the 65535 its offsets reach.
        {"version 2 height 678", {fixture::code_font("Courier", 8, 678, 0x0200)}, "font too large for version 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<std::uint8_t> image{1, 2, 3};
        std::string error;
        EXPECT_FALSE(graphics::write_fon(c.fonts, "FIXTURE", "fixture", image, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(image.empty());
    }
}

TEST(FonFile, LargestVersion2FontIsWritten) {
    // 510 + 96 x 677 = 65502 bytes: the last height whose offsets fit in 16 bits (see above);
    // version 3 has 32-bit offsets and takes the next height too.
    const struct {
        const char* id;
        int height;
        int version;
    } cases[] = {{"version 2 height 677", 677, 0x0200}, {"version 3 height 678", 678, 0x0300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<std::uint8_t> image;
        std::string error;
        ASSERT_TRUE(graphics::write_fon(std::vector{fixture::code_font("Courier", 8, c.height, c.version)}, "FIXTURE",
                                        "fixture", image, &error))
            << error;
        std::vector<graphics::BitmapFont> fonts;
        ASSERT_TRUE(graphics::read_fon(image, fonts, &error)) << error;
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_EQ(fonts[0].pixel_height, c.height);
    }
}

}  // namespace
