// SHOW_SETTINGS_SUMMARY: the screen that lists the run's settings before the run's files
// are opened, in batch runs and after every pass of the dialogue.
#include <algorithm>
#include <array>
#include <cstdint>

#include "control/control.h"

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
void SHOW_SETTINGS_SUMMARY() {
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
    auto& S = RUN_SETTINGS;

    if (S.PAUSE_RATE_SEC > MAX_PAUSE_SEC) S.PAUSE_RATE_SEC = MAX_PAUSE_SEC;
    recio::write(recio::CONSOLE, CLEAR_BELOW, {CLEAR_SCREEN});

    // The label lines follow the settings, one label per pass of the format's group; the
    // items stop after the last label, and so does the write.
    const std::int32_t LABEL_COUNT = std::clamp(S.NUMBER_OF_LABELS, 0, MAX_LABELS);
    const std::array<recio::Out, SETTING_ITEMS + ITEMS_PER_LABEL * MAX_LABELS> ITEMS{
        S.BATCH_JOB,         S.INPUT_FILENAME,    S.HEADER_CARD,  S.SURVEY_CARD,  S.ASSAY_CARD,
        S.NUMBER_OF_LABELS,  S.BENCH_HEIGHT,      S.COMP_OUT_FILENAME, S.BASE_ELEV,
        S.VARN_OUT_FILENAME, S.VARN_RPT_FILENAME, S.NVARN_SIDES,  S.VARN_AZIMUTH, S.VARN_RADIUS,
        S.PAUSE_RATE_SEC,
        LABEL_LINE_START, S.LABEL_NAME[1], S.LABEL_UNITS[1],
        LABEL_LINE_START, S.LABEL_NAME[2], S.LABEL_UNITS[2],
        LABEL_LINE_START, S.LABEL_NAME[3], S.LABEL_UNITS[3],
        LABEL_LINE_START, S.LABEL_NAME[4], S.LABEL_UNITS[4],
        LABEL_LINE_START, S.LABEL_NAME[5], S.LABEL_UNITS[5]};
    recio::write(recio::CONSOLE, SETTINGS_SUMMARY,
                 recio::OutList(ITEMS.data(), SETTING_ITEMS + ITEMS_PER_LABEL * LABEL_COUNT));
}
