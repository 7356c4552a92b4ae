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
        const std::vector<std::uint8_t> image = graphics::write_fon(fonts, "FIXTURE", "fixture");
        std::vector<graphics::BitmapFont> read;
        std::string error;
        ASSERT_TRUE(graphics::read_fon(image, read, &error)) << error;
        // Fewer fonts or characters than written must end the test at once, here and at the glyph
        // count below, since the loops index the read side by the written side's sizes.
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

// Where the first font resource of a file from our writer starts (alignment shift 4): the
// second resource record, after the font directory's.
std::size_t first_font_at(const std::vector<std::uint8_t>& image) {
    // The word at 0x24 of the NE header, low byte first, holds the resource table's offset from
    // that header, which our writer puts at 0x40. Nothing here checks the image's length, so it
    // must be a complete one.
    const std::size_t table = 0x40 + (image[0x40 + 0x24] | (image[0x40 + 0x25] << 8));
    // Skips the shift word (2), the directory's type block (8) with its single record (12), and
    // the fonts' type block (8).
    const std::size_t record = table + 2 + 8 + 12 + 8;
    // A record starts with its resource's offset in units of 16 bytes: a word of 0x0012 means byte
    // 0x120.
    return std::size_t(image[record] | (image[record + 1] << 8)) << 4;
}

TEST(FonFile, FilesThatAreNoFontFilesAreRefused) {
    const std::vector<std::uint8_t> good =
        graphics::write_fon(std::vector{fixture::code_font("Courier", 8, 10)}, "FIXTURE", "fixture");
    // Changes one byte in a copy of the good image, so that each such case differs from a readable
    // file in that byte alone.
    const auto with = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bad = good;
        bad[at] = value;
        return bad;
    };
    const std::string text = "This is a settings file, not a font.\r\n";
    const std::size_t table = 0x40 + (good[0x40 + 0x24] | (good[0x40 + 0x25] << 8));
    const std::size_t font_at = first_font_at(good);
    // The truncated image ends at 0x50, before the header's field at 0x64 that leads to the
    // resource table. The version is stored low byte first, so font_at + 1 turns 0x0300 into
    // 0x0100. The last case keeps 200 bytes of a font whose 95 bitmaps of 10 bytes alone need 950.
    struct Case {
        const char* id;
        std::vector<std::uint8_t> image;
    } cases[] = {
        {"empty", {}},
        {"text", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + 0x50)},
        {"no NE header", with(0x40, 'P')},
        {"font version 1", with(font_at + 1, 0x01)},
        {"vector font", with(font_at + graphics::fnt::TYPE, 0x01)},
        {"no font resource", with(table + 2 + 8 + 12, 0x09)},  // the fonts' type made another
        {"cut inside a font", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(font_at) + 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<graphics::BitmapFont> fonts;
        std::string error;
        EXPECT_FALSE(graphics::read_fon(c.image, fonts, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(FonFile, FileWhoseCharactersDecodeToHugeBitmapsIsRefused) {
    // A font 1024 pixels high whose first 40 characters are made 512 pixels wide, all on the
    // bitmap of the first: 40 x 512 x 1024 pixels from a file of about 100 KB.
    std::vector<std::uint8_t> image =
        graphics::write_fon(std::vector{fixture::code_font("Courier", 8, 1024)}, "FIXTURE", "fixture");
    // The character table follows the font header; an entry is a 2 byte width and then a 4 byte
    // bitmap offset, hence the + 2 for the first bitmap's offset.
    const std::size_t table = first_font_at(image) + graphics::fnt::HEADER_V3;
    const std::size_t first_bitmap = table + 2;
    // One bitmap of 512 by 1024 pixels takes 64 x 1024 = 65536 bytes, and the 95 original bitmaps
    // hold 97280, so the shared bitmap still ends inside the file. What is excessive is the sum,
    // some 21 million pixels.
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

}  // namespace
