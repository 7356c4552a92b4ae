// show_settings_summary: the screen that lists the run's settings before the run's files
// are opened, in batch runs and after every pass of the dialogue.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "control/control.h"

namespace control {

// The shared limits, types and tables that this file uses.
using shared::MAX_LABELS, shared::labels_in_use, shared::RUN_SETTINGS;

namespace {

// The longest pause between plotted levels, in seconds.
constexpr float MAX_PAUSE_SEC = 60.0f;

// The summary's items before the label lines, and three per label line.
constexpr std::size_t SETTING_ITEMS = 15;
constexpr std::size_t ITEMS_PER_LABEL = 3;

// The carriage-control character that begins each label line.
constexpr std::string_view LABEL_LINE_START = " ";

}  // namespace

// Caps PAUSE_RATE_SEC at 60 seconds (for the rest of the run), clears the screen and
// writes the settings summary: one line per setting, then one line per label up to
// NUMBER_OF_LABELS (none when it is 0 or less). The cut-offs, the rock list and SCREEN_PLOT
// are not shown.
void show_settings_summary() {
    static const recio::Format CLEAR_BELOW{"(/,/,A)"};
    static const recio::Format SETTINGS_SUMMARY{
        "(' *** \"INITIAL SETTINGS\" *** ',/,/,"
        "' Batch Mode Flag:               ',L1,/,"
        "' Input Filename:                ',A32,/,"
        "' Header Card Format:            ',A48,/,"
        "' Survey Card Format:            ',A48,/,"
        "' Assay Card Format:             ',A48,/,"
        "' Number of Labels:',I3,' Bench Height:',F10.2,/,"
        "' Composite OUTPUT Filename:     ',A32,/,"
        "' Base Elevation:                ',F10.2,/,"
        "' Polygon ASCII OUTPUT Filename: ',A32,/,"
        "' Polygon Report Filename:       ',A32,/,"
        "' Polygon number of sides:       ',I3,/,"
        "' Polygon starting Azimuth:      ',F7.2,/,"
        "' Polygon starting Radius:       ',F7.2,/,"
        "' Pause (in secs) between Levels:',F7.2,/,"
        "5(A1,'Label Name:',1X,A8,' Label Units:',1X,A8,/))"};
    auto& s = RUN_SETTINGS;

    if (s.PAUSE_RATE_SEC > MAX_PAUSE_SEC) s.PAUSE_RATE_SEC = MAX_PAUSE_SEC;
    recio::write(recio::CONSOLE, CLEAR_BELOW, {CLEAR_SCREEN});

    // The label lines follow the settings, one label per pass of the format's group; the
    // items stop after the last label, and so does the write.
    recio::OutItems<SETTING_ITEMS + ITEMS_PER_LABEL * MAX_LABELS> items{
        s.BATCH_JOB,         s.INPUT_FILENAME,    s.HEADER_CARD,  s.SURVEY_CARD,  s.ASSAY_CARD,
        s.NUMBER_OF_LABELS,  s.BENCH_HEIGHT,      s.COMP_OUT_FILENAME, s.BASE_ELEV,
        s.VARN_OUT_FILENAME, s.VARN_RPT_FILENAME, s.NVARN_SIDES,  s.VARN_AZIMUTH, s.VARN_RADIUS,
        s.PAUSE_RATE_SEC};
    for (std::int32_t K = 1; K <= labels_in_use(); ++K) {
        items.add(LABEL_LINE_START);
        items.add(s.LABEL_NAME[K]);
        items.add(s.LABEL_UNITS[K]);
    }
    recio::write(recio::CONSOLE, SETTINGS_SUMMARY, items.list());
}

}  // namespace control
