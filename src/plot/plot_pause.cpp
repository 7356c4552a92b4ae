// The pause between levels, by the time of day or until Enter, and the clock it reads; the
// plot window stays responsive meanwhile, and Return in it ends the wait for Enter.
#include <chrono>
#include <ctime>
#include <thread>

#include "graphics/graphics.h"
#include "plot/plot_state.h"
#include "recio/recio.h"

namespace plot {

namespace {

// Seconds of a day: a reading below the start belongs to the next day.
constexpr long double SECONDS_PER_DAY = 24.0L * 3600.0L;
// Between two clock readings the window's events are handled and the processor rests.
constexpr std::chrono::milliseconds READING_INTERVAL{1};

// The time of day from the system clock, local time, to the hundredth of a second.
void read_system_clock(std::int16_t& hours, std::int16_t& minutes, std::int16_t& seconds,
                       std::int16_t& hundredths) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    hours = static_cast<std::int16_t>(local.tm_hour);
    minutes = static_cast<std::int16_t>(local.tm_min);
    // A leap second reads as the last second of its minute.
    seconds = static_cast<std::int16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    hundredths = static_cast<std::int16_t>(now.tv_nsec / 10000000);
}

TimeOfDayReader plot_clock = read_system_clock;

// Return pressed in the plot window during the wait for Enter: it ends the console's wait
// from inside, before a line is taken, so the console's lines stay for later reads.
struct EnterInWindow {};

// While the console waits for Enter: the window kept alive, and Return in it goes on.
void wait_in_window() {
    keep_window_alive();
    if (graphics::take_enter_key()) throw EnterInWindow{};
}

// For the length of the wait for Enter: the window's title says how to go on, and the
// console's wait watches the window's keys. Return presses made before the wait do not count.
class EnterWait {
public:
    EnterWait() {
        keep_window_alive();
        graphics::take_enter_key();
        graphics::show_enter_wait(true);
        recio::set_console_wait_hook(wait_in_window);
    }
    ~EnterWait() {
        recio::set_console_wait_hook(keep_window_alive);
        graphics::show_enter_wait(false);
    }
    EnterWait(const EnterWait&) = delete;
    EnterWait& operator=(const EnterWait&) = delete;
};

// The time of day in seconds: 3600 hours + 60 minutes + hundredths / 100 + seconds.
double read_seconds() {
    std::int16_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
    plot_clock(hours, minutes, seconds, hundredths);
    return static_cast<double>(3600.0L * hours + 60.0L * minutes + hundredths / 100.0L + seconds);
}

}  // namespace

void set_plot_clock(TimeOfDayReader reader) { plot_clock = reader ? reader : read_system_clock; }

// PAUSE_RATE_SEC of exactly 0.0 waits for Enter (one console line, its content ignored, no
// prompt), or for Return in the plot window, which takes no console line. Otherwise the
// clock is read until a reading lies more than PAUSE_RATE_SEC seconds after the first one;
// a negative pause ends at the first reading after the start.
void plot_pause(const float& PAUSE_RATE_SEC) {
    if (PAUSE_RATE_SEC == 0.0f) {
        const EnterWait waiting;
        try {
            recio::wait_for_enter();
        } catch (const EnterInWindow&) {
            // Return in the plot window: the wait is over.
        }
        return;
    }
    const double start_time = read_seconds();
    for (;;) {
        keep_window_alive();
        std::this_thread::sleep_for(READING_INTERVAL);
        long double reading = read_seconds();
        if (reading < start_time) reading += SECONDS_PER_DAY;
        if (reading - start_time > PAUSE_RATE_SEC) return;
    }
}

}  // namespace plot
