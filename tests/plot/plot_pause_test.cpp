// plot_pause: the wait for Enter, the clock readings that end the pause, the day wrap.
#include "plot/plot_fixture.h"

namespace {

using namespace shared;
using namespace plot;

using plot_test::FakeClock;
using plot_test::PlotTest;

class PlotPause : public PlotTest {};

TEST_F(PlotPause, EndsAtTheFirstReadingMoreThanThePauseAfterTheStart) {
    struct Case {
        const char* id;
        float pause;
        std::vector<plot_test::Reading> readings;  // the start, then the readings that follow
        std::size_t taken;                          // readings until the pause ends
    } cases[] = {
        // The single 0.01 lies just below a hundredth: one hundredth later is more than it.
        {"a hundredth", 0.01f, {{10, 0, 0, 0}, {10, 0, 0, 0}, {10, 0, 0, 1}, {10, 0, 0, 2}}, 3},
        {"a second", 1.0f, {{10, 0, 0, 0}, {10, 0, 0, 50}, {10, 0, 1, 0}, {10, 0, 1, 1}}, 4},
        {"over midnight", 1.0f, {{23, 59, 59, 50}, {23, 59, 59, 90}, {0, 0, 0, 40}, {0, 0, 0, 50}, {0, 0, 0, 51}}, 5},
        {"negative", -5.0f, {{10, 0, 0, 0}, {10, 0, 0, 0}}, 2},
        {"over an hour boundary", 2.5f, {{10, 59, 59, 0}, {11, 0, 1, 50}, {11, 0, 1, 51}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FakeClock::use(c.readings);
        plot_pause(c.pause);
        EXPECT_EQ(FakeClock::taken, c.taken);
    }
}

TEST_F(PlotPause, ZeroWaitsForEnterWithoutReadingTheClock) {
    recio::reset_for_tests("\nnext line\n");
    FakeClock::use({{10, 0, 0, 0}});
    plot_pause(0.0f);
    EXPECT_EQ(FakeClock::taken, 0u);
    EXPECT_EQ(recio::take_console_output(), "");  // no prompt
}

}  // namespace
