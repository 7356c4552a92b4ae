// The shared types, limits and tables that more than one subsystem uses: the run's
// settings, the found-rock table, the plot window, the run counters and the limits.
// Every table is 1-based: element 0 is unused unless a comment says otherwise.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "recio/recio.h"

namespace shared {

// An assay value or grade equal to this (exact comparison) was not measured.
inline constexpr float MISSING_VALUE = -999.99f;

// The table limits of the run.
inline constexpr std::int32_t MAX_LABELS = 5;          // grade labels per assay card
inline constexpr std::int32_t MAX_ROCKS = 50;          // distinct rock codes of a run
inline constexpr std::int32_t MAX_SURVEYS = 199;       // survey stations after the collar
inline constexpr std::int32_t MAX_ASSAYS = 999;        // assay intervals per hole
inline constexpr std::int32_t MAX_COMPOSITES = 999;    // bench composites per hole
inline constexpr std::int32_t MAX_SIDES = 61;          // sides of the polygon template
inline constexpr std::int32_t MIN_SIDES = 3;           // the fewest sides that close a polygon
inline constexpr std::int32_t MAX_LEVEL_HOLES = 32000; // composites on one level
inline constexpr std::int32_t MAX_VERTICES = 244;      // vertices of one polygon (4 x 61)

// Degrees to radians: the single-precision value nearest to pi/180, exactly
// 0.01745329238474369049072265625 (bit pattern 3C8EFA35).
inline constexpr float DEG_TO_RAD = 0.017453292f;

// The largest azimuth that a survey card or the dialogue accepts: the single value
// 359.989990234375, itself accepted (the smallest is 0).
inline constexpr float MAX_AZIMUTH = 359.99f;

// The stop text of every end that the program itself makes after a message, and of the
// normal end: a line holding one blank.
inline constexpr std::string_view BLANK_STOP_TEXT = " ";

// The words that make a card setting (HEADER_CARD, SURVEY_CARD, ASSAY_CARD) free-form when
// it holds either anywhere; only these exact forms count.
inline constexpr std::string_view FREE_FORM_UPPER = "FREE";
inline constexpr std::string_view FREE_FORM_LOWER = "free";

// The run's settings: the 21 keys of the settings file plus SCREEN_PLOT.
struct RunSettings {
    bool BATCH_JOB;
    recio::Text<32> INPUT_FILENAME;
    recio::Text<48> HEADER_CARD;
    recio::Text<48> SURVEY_CARD;
    recio::Text<48> ASSAY_CARD;
    std::int32_t NUMBER_OF_LABELS;
    float PAUSE_RATE_SEC;
    float BENCH_HEIGHT;
    float BASE_ELEV;
    recio::Text<32> COMP_OUT_FILENAME;
    recio::Text<32> VARN_OUT_FILENAME;
    recio::Text<32> VARN_RPT_FILENAME;
    std::int32_t NVARN_SIDES;
    float VARN_AZIMUTH;
    float VARN_RADIUS;
    std::array<recio::Text<8>, MAX_LABELS + 1> LABEL_NAME;   // 1..5
    std::array<recio::Text<8>, MAX_LABELS + 1> LABEL_UNITS;  // 1..5
    std::array<float, MAX_LABELS + 1> LABEL_CUTOFF;          // 1..5
    std::int32_t NUMBER_OF_ROCKS;
    std::array<float, MAX_ROCKS + 1> ROCK_TYPE;              // 1..50, the settings rock list
    std::array<float, MAX_ROCKS + 1> ROCK_TONNAGE_FACT;      // 1..50
    bool SCREEN_PLOT;
};
extern RunSettings RUN_SETTINGS;

// The found-rock table: the distinct rock codes met in the data with their factors.
extern std::int32_t NUM_FOUND_ROCKS;
extern std::array<float, MAX_ROCKS + 1> FOUND_ROCK;          // 1..NUM_FOUND_ROCKS
extern std::array<float, MAX_ROCKS + 1> FOUND_TONNAGE_FACT;  // 1..NUM_FOUND_ROCKS

// The plot window: the composites' extent, widened by the margins, possibly edited.
extern double XMIN, YMIN, XMAX, YMAX;

// The run counters, zeroed by READ_SETTINGS and counted by READ_HOLES.
extern std::int32_t NUM_DRILL_HOLES;
extern std::int32_t NUM_ASSAY_INTERVALS;
extern std::int32_t NUM_COMPOSITE_INTERVALS;

// The grade labels in use: NUMBER_OF_LABELS within 0..MAX_LABELS (0 or less means none).
inline std::int32_t labels_in_use() { return std::clamp(RUN_SETTINGS.NUMBER_OF_LABELS, 0, MAX_LABELS); }

// Sets every table of this header back to its program-start value (zero). The tables live
// for the whole run and the program never clears them; tests that run the program's
// routines more than once in one process start each run here, so that a table added to
// this header cannot be forgotten by a test's own reset.
void reset_shared_tables();

// A polygon's vertex coordinates, 1..MAX_VERTICES (element 0 unused).
using VertexArray = std::array<double, MAX_VERTICES + 1>;

// The five grade values of one card or record, 1..MAX_LABELS, lent by MAIN_PROGRAM.
using GradeBuffer = std::array<float, MAX_LABELS + 1>;

}  // namespace shared
