// The plot tests' setting: an off-screen frame buffer, a fresh current directory holding a
// fixture Courier font, the record layer and the plot state reset; and a clock for the pause
// that hands out a list of readings and keeps a copy of the screen at its first reading.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "graphics/fixture_font.h"
#include "graphics/graphics.h"
#include "plot/plot.h"
#include "plot/plot_state.h"
#include "recio/recio.h"
#include "recio/run_end_check.h"

namespace plot_test {

using namespace plot;

// The fixture font's cell: 8 pixels wide, 10 high.
inline constexpr int CHAR_W = 8;
inline constexpr int CHAR_H = 10;

struct Reading {
    std::int16_t hours, minutes, seconds, hundredths;
};

// The pause's clock: the readings in turn (the last one again when they run out).
struct FakeClock {
    static inline std::vector<Reading> readings;
    static inline std::size_t taken = 0;
    static inline std::array<std::int16_t, graphics::SCREEN_WIDTH * graphics::SCREEN_HEIGHT> screen{};

    static void read(std::int16_t& h, std::int16_t& m, std::int16_t& s, std::int16_t& c) {
        if (taken == 0) {
            for (int y = 0; y < graphics::SCREEN_HEIGHT; ++y) {
                for (int x = 0; x < graphics::SCREEN_WIDTH; ++x) {
                    screen[static_cast<std::size_t>(y * graphics::SCREEN_WIDTH + x)] = graphics::pixel(x, y);
                }
            }
        }
        const Reading& r = readings[std::min(taken, readings.size() - 1)];
        ++taken;
        h = r.hours;
        m = r.minutes;
        s = r.seconds;
        c = r.hundredths;
    }
    static void use(std::vector<Reading> list) {
        readings = std::move(list);
        taken = 0;
        set_plot_clock(read);
    }
    // A pixel of the screen as the pause found it.
    static std::int16_t at(int x, int y) { return screen[static_cast<std::size_t>(y * graphics::SCREEN_WIDTH + x)]; }
};

class PlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        recio::reset_for_tests();
        graphics::unregister_fonts();
        graphics::use_off_screen(true);
        PLOT_STATE = {};
    }
    void TearDown() override {
        PLOT_END();
        set_plot_clock(nullptr);
        graphics::use_off_screen(false);
        recio::reset_for_tests();
    }
    static void write_courier() {
        fixture::write_fon("COURB.FON", {fixture::code_font("Courier", CHAR_W, CHAR_H)});
    }
    static int count_color(std::int16_t color) {
        int n = 0;
        for (int y = 0; y < graphics::SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < graphics::SCREEN_WIDTH; ++x) n += graphics::pixel(x, y) == color;
        }
        return n;
    }
    fixture::TempDir dir;
};

}  // namespace plot_test
