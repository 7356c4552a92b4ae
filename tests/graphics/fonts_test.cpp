// Font registration from the current directory, selection by option text, the font
// information, and text drawn at the text cursor and at the current position.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/fixture_font.h"

namespace {

// Registered fonts outlive a single test, so they are dropped both before and after each one. The
// directory member is created before SetUp and removed after TearDown, so every test starts in an
// empty current directory and its fonts are unregistered while their files still exist.
class Fonts : public ::testing::Test {
protected:
    void SetUp() override {
        graphics::unregister_fonts();
        graphics::use_off_screen(true);
        ASSERT_NE(graphics::set_video_mode(graphics::MODE_BEST), 0);
    }
    void TearDown() override {
        graphics::unregister_fonts();
        graphics::set_video_mode(graphics::MODE_START);
    }
    fixture::TempDir dir;
};

// The Courier sizes (height x width) of the fixture, in two files.
void write_courier_sizes() {
    // code_font takes the width first, so these are Courier 10 x 8 and 13 x 9, then 18 x 11 and
    // Helv 30 x 8. The second file differs in the case of its extension and mixes font versions.
    fixture::write_fon("COURB.FON", {fixture::code_font("Courier", 8, 10), fixture::code_font("Courier", 9, 13)});
    fixture::write_fon("more.fon", {fixture::code_font("Courier", 11, 18, 0x0200),
                                    fixture::code_font("Helv", 8, 30)});
}

TEST_F(Fonts, RegistersEveryFontFileWhateverTheCaseOfItsExtension) {
    write_courier_sizes();
    fixture::write_file("notes.txt", {'x'});
    // The result counts fonts, not files: two from each file. The text file must not match the
    // pattern, as a matching file that is no font makes registration fail.
    EXPECT_EQ(graphics::register_fonts("*.FON"), 4);
}

TEST_F(Fonts, RegistrationFailsWithoutFilesOrOnAFileThatIsNoFont) {
    EXPECT_EQ(graphics::register_fonts("*.FON"), -1);
    write_courier_sizes();
    fixture::write_file("BROKEN.FON", {'M', 'Z', 0, 0});
    // One unreadable file fails the whole call, although four good fonts lie beside it.
    EXPECT_LT(graphics::register_fonts("*.FON"), 0);
}

TEST_F(Fonts, SelectionByFaceHeightWidthAndBestFit) {
    write_courier_sizes();
    ASSERT_EQ(graphics::register_fonts("*.FON"), 4);
    // The cases run in order on one current font: a failed selection leaves the font of the case
    // before, hence height 10 after "no such size" and 30 after "unknown face". Best fit stays
    // within the face asked for: for h30w24 Helv would be nearer (0 + 16) than Courier 18 x 11 (12
    // + 13), yet Courier is taken.
    struct Case {
        const char* id;
        const char* options;
        int result;
        int height;  // of the font current afterwards
    } cases[] = {
        {"plot's own options", "t'courier'h30w24b   ", 0, 18},  // 18 x 11 is nearest: 12 + 13
        {"face case ignored", "t'COURIER'h10w8", 0, 10},
        {"exact size", "t'courier'h13w9", 0, 13},
        {"blanks skipped", " t'courier' h13 w9 ", 0, 13},
        {"best fit small", "t'courier'h1w1b", 0, 10},
        {"no such size", "t'courier'h12w9", -1, 10},
        {"other face", "t'helv'b", 0, 30},
        {"unknown face", "t'times'h10w8b", -1, 30},
        {"unknown option", "t'courier'x3", -1, 30},
        {"any face", "h30", 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(graphics::select_font(c.options), c.result);
        graphics::FontInfo info{};
        ASSERT_EQ(graphics::get_font_info(info), 0);
        EXPECT_EQ(info.pixel_height, c.height);
    }
}

TEST_F(Fonts, InformationOfTheCurrentFont) {
    graphics::FontInfo info{};
    EXPECT_NE(graphics::get_font_info(info), 0);
    write_courier_sizes();
    graphics::register_fonts("*.FON");
    ASSERT_EQ(graphics::select_font("t'courier'h13w9"), 0);
    ASSERT_EQ(graphics::get_font_info(info), 0);
    EXPECT_EQ(info.type, 0);
    // code_font sets the ascent to the height less 2, here 13 - 2.
    EXPECT_EQ(info.ascent, 11);
    EXPECT_EQ(info.pixel_width, 9);
    EXPECT_EQ(info.pixel_height, 13);
    EXPECT_EQ(info.average_width, 9);
    EXPECT_STREQ(info.file_name.data(), "COURB.FON");
    EXPECT_STREQ(info.face_name.data(), "Courier");
    // Unregistering also drops the current font, so the information call fails again as it did at
    // the start.
    graphics::unregister_fonts();
    EXPECT_NE(graphics::get_font_info(info), 0);
}

TEST_F(Fonts, TextPaintsOnlySetPixelsFromTheCurrentPosition) {
    write_courier_sizes();
    graphics::register_fonts("*.FON");
    ASSERT_EQ(graphics::select_font("t'courier'h10w8"), 0);
    graphics::set_color(graphics::WHITE);
    graphics::flood_fill(0, 0, graphics::RED);  // the whole screen white: no pixel stops the fill
    ASSERT_NE(graphics::set_window(true, 0.0, 0.0, 639.0, 479.0), 0);  // world = pixels, y upward
    graphics::set_color(graphics::RED);
    graphics::move_to(100.0, 479.0 - 200.0);
    graphics::out_gtext("A\x7f~");  // DEL is outside the font: its default character '?'
    EXPECT_EQ(fixture::read_text(100, 200, 3, 8, graphics::RED), "A?~");
    EXPECT_EQ(graphics::pixel(100, 202), graphics::WHITE);  // a clear pixel keeps what was there
    EXPECT_EQ(graphics::pixel(99, 200), graphics::WHITE);
    // The position moved on past the text: the next text follows it.
    graphics::out_gtext("B");
    EXPECT_EQ(fixture::read_text(124, 200, 1, 8, graphics::RED), "B");
}

TEST_F(Fonts, TextAtTheTextCursorStartsTopLeft) {
    write_courier_sizes();
    graphics::register_fonts("*.FON");
    graphics::set_color(graphics::WHITE);
    graphics::out_text("Hi");
    // No font was selected: out_text makes do with a registered one. Reading in cells of 8 also
    // shows that COURB.FON came first, since more.fon starts with an 11 wide font.
    EXPECT_EQ(fixture::read_text(0, 0, 2, 8, graphics::WHITE), "Hi");  // the first registered font
}

TEST_F(Fonts, NoTextWithoutACurrentFont) {
    write_courier_sizes();
    graphics::register_fonts("*.FON");
    graphics::set_color(graphics::RED);
    graphics::move_to(10, 10);
    // Unlike out_text, out_gtext needs a selected font; registering is not enough. The area
    // scanned below would hold the three characters in any of the fixture's fonts, at most 33
    // pixels wide and 30 high from (10, 10).
    graphics::out_gtext("ABC");
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) ASSERT_EQ(graphics::pixel(x, y), graphics::BLACK);
    }
}

}  // namespace
