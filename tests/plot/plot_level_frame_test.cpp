// PLOT_LEVEL_FRAME: border and grid, the corner labels and the bench text at their places,
// the screen cleared after the pause.
#include "plot/plot_fixture.h"

namespace {

using namespace shared;
using namespace plot;

using plot_test::CHAR_H;
using plot_test::CHAR_W;
using plot_test::FakeClock;
using plot_test::PlotTest;

class PlotLevelFrame : public PlotTest {
protected:
    void draw_frame(double xmin, double ymin, double xmax, double ymax) {
        PLOT_START(xmin, ymin, xmax, ymax);
        // The pause ends at its second reading; the first keeps a copy of the screen.
        FakeClock::use({{10, 0, 0, 0}, {10, 0, 1, 0}});
        const double elev = 1250.0, area = 123456.7;
        const float pause = 0.5f;
        PLOT_LEVEL_FRAME(xmin, ymin, xmax, ymax, elev, area, 2, pause);
    }
};

TEST_F(PlotLevelFrame, BorderAndGridAtTheQuarters) {
    fixture::write_fon("HELV.FON", {fixture::code_font("Helv", CHAR_W, CHAR_H)});  // no Courier: no texts
    draw_frame(1000.0, 1000.0, 2000.0, 2000.0);
    // East 1250, 1500, 1750, 2000 on pixels 160, 320, 479, 639 (x 639 / 1000, rounded), the
    // west border on 0; north 1250 .. 2000 likewise on rows 359, 240, 120, 0, the south
    // border on 479.
    const auto on_column = [](int x) { return x == 0 || x == 160 || x == 320 || x == 479 || x == 639; };
    const auto on_row = [](int y) { return y == 0 || y == 120 || y == 240 || y == 359 || y == 479; };
    int wrong = 0;
    for (int y = 0; y < graphics::SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < graphics::SCREEN_WIDTH; ++x) {
            const bool grid = on_column(x) || on_row(y);
            wrong += grid != (FakeClock::at(x, y) == graphics::GREEN);
            wrong += FakeClock::at(x, y) == graphics::RED;  // no text without a font
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(count_color(graphics::BLACK), 640 * 480);  // cleared after the pause
}

TEST_F(PlotLevelFrame, CornerLabelsAndBenchTextInTheFixtureFont) {
    write_courier();
    // 1280 by 960 units: 2.0 a pixel; characters 8 by 10 pixels, so 16 by 20 units.
    draw_frame(1000.0, 500.0, 2280.0, 1460.0);
    const auto text_at = [](int x, int y, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            const int left = x + i * CHAR_W;
            bool bar = true;
            for (int dx = 0; dx < CHAR_W; ++dx) bar = bar && FakeClock::at(left + dx, y) == graphics::RED;
            int code = 0;
            for (int bit = 0; bit < 8; ++bit) code = code * 2 + (FakeClock::at(left + bit, y + 1) == graphics::RED);
            text.push_back(bar && code >= 32 && code < 127 ? static_cast<char>(code) : '#');
        }
        return text;
    };
    // South-east: x 2280 - 13 x 16 = 2072 on pixel 535; y 500 + 2.5 x 20 = 550 on row 454 and
    // 500 + 1.5 x 20 = 530 on row 464.
    EXPECT_EQ(text_at(535, 454, 12), "    2280.0E ");
    EXPECT_EQ(text_at(535, 464, 12), "     500.0N ");
    // North-west: x 1000 on pixel 0; y 1460 - 10 = 1450 on row 5 and 1460 - 30 = 1430 on row 15.
    EXPECT_EQ(text_at(0, 5, 12), "    1000.0E ");
    EXPECT_EQ(text_at(0, 15, 12), "    1460.0N ");
    // The bench text at the west edge, level with the lower south-east label.
    EXPECT_EQ(text_at(0, 464, 34), "BENCH:  1250.0 AREA:     123456.7 ");
    // Nothing red but the texts: the row above each text is free of it.
    for (int x = 0; x < 640; ++x) EXPECT_NE(FakeClock::at(x, 453), graphics::RED) << x;
}

TEST_F(PlotLevelFrame, WithoutFontTheLabelsWouldFallOnTheCorners) {
    fixture::write_fon("HELV.FON", {fixture::code_font("Helv", CHAR_W, CHAR_H)});
    draw_frame(1000.0, 500.0, 2280.0, 1460.0);
    int red = 0;
    for (int y = 0; y < graphics::SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < graphics::SCREEN_WIDTH; ++x) red += FakeClock::at(x, y) == graphics::RED;
    }
    EXPECT_EQ(red, 0);
    EXPECT_EQ(FakeClock::at(0, 479), graphics::GREEN);
}

}  // namespace
