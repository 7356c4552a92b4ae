// PLOT_PAUSE: the pause between levels, by the time of day, and the clock it reads; the plot
// window stays responsive meanwhile.
#include <chrono>
#include <ctime>
#include <thread>

#include "plot/plot_state.h"
#include "recio/recio.h"

namespace {

// Seconds of a day: a reading below the start belongs to the next day.
constexpr long double SECONDS_PER_DAY = 24.0L * 3600.0L;
// Between two clock readings the window's events are handled and the processor rests.
constexpr std::chrono::milliseconds READING_INTERVAL{1};

// The time of day from the system clock, local time, to the hundredth of a second.
void READ_SYSTEM_CLOCK(std::int16_t& HOURS, std::int16_t& MINUTES, std::int16_t& SECONDS,
                       std::int16_t& HUNDREDTHS) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    HOURS = static_cast<std::int16_t>(local.tm_hour);
    MINUTES = static_cast<std::int16_t>(local.tm_min);
    // A leap second reads as the last second of its minute.
    SECONDS = static_cast<std::int16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    HUNDREDTHS = static_cast<std::int16_t>(now.tv_nsec / 10000000);
}

TimeOfDayReader PLOT_CLOCK = READ_SYSTEM_CLOCK;

// The time of day in seconds: 3600 hours + 60 minutes + hundredths / 100 + seconds.
double READ_SECONDS() {
    std::int16_t HOURS = 0, MINUTES = 0, SECONDS = 0, HUNDREDTHS = 0;
    PLOT_CLOCK(HOURS, MINUTES, SECONDS, HUNDREDTHS);
    return static_cast<double>(3600.0L * HOURS + 60.0L * MINUTES + HUNDREDTHS / 100.0L + SECONDS);
}

}  // namespace

void SET_PLOT_CLOCK(TimeOfDayReader reader) { PLOT_CLOCK = reader ? reader : READ_SYSTEM_CLOCK; }

// PAUSE_RATE_SEC of exactly 0.0 waits for Enter (one console line, its content ignored, no
// prompt). Otherwise the clock is read until a reading lies more than PAUSE_RATE_SEC
// seconds after the first one; a negative pause ends at the first reading after the start.
void PLOT_PAUSE(const float& PAUSE_RATE_SEC) {
    if (PAUSE_RATE_SEC == 0.0f) {
        recio::wait_for_enter();
        return;
    }
    const double START = READ_SECONDS();
    for (;;) {
        PLOT_KEEP_WINDOW_ALIVE();
        std::this_thread::sleep_for(READING_INTERVAL);
        long double NOW = READ_SECONDS();
        if (NOW < START) NOW += SECONDS_PER_DAY;
        if (NOW - START > PAUSE_RATE_SEC) return;
    }
}
