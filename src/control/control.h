// The run driver's data and the stages of the run that its files share: the settings,
// the summary, the dialogue, the prompt reader, the help texts and the rock factors.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "recio/recio.h"
#include "shared/shared.h"

namespace control {

// A blank (the record's carriage control), ESC "[2J", ESC "[H": the top of every screen.
inline constexpr recio::Text<8> CLEAR_SCREEN{' ', '\x1b', '[', '2', 'J', '\x1b', '[', 'H'};

// The wait text after every refusal, every help text and the run totals.
inline constexpr std::string_view DIALOGUE_WAIT_TEXT = " Press Any key to continue";

// The refusals that the settings checks and the dialogue share; the first two are followed
// by the largest value allowed.
inline constexpr std::string_view MAX_LABELS_TEXT = " Maximum labels allowed:";
inline constexpr std::string_view MAX_SIDES_TEXT = " Maximum polygon sides allowed:";
inline constexpr std::string_view BENCH_HEIGHT_TEXT = " Illegal BENCH HEIGHT value";

// The two exact forms of the word that switches an output file off when a file-name
// setting holds it anywhere; the composite and polygon files are off by default.
inline constexpr std::string_view NO_FILE_UPPER = "NONE";
inline constexpr std::string_view NO_FILE_LOWER = "none";

// ---- Settings (read_settings.cpp) ----
// Sets the defaults, reads VARN.INP when it exists, zeroes the run counters; stops the run
// at the label, side and rock-count limits.
void READ_SETTINGS(std::int32_t& SETTINGS_UNIT, recio::Text<32>& INPUT_FILENAME,
                   recio::Text<32>& VARN_OUT_FILENAME, recio::Text<32>& VARN_RPT_FILENAME,
                   recio::Text<32>& COMP_OUT_FILENAME, bool& BATCH_JOB);

// ---- The settings summary (settings_summary.cpp) ----
// Caps the pause at 60 seconds, clears the screen and writes the settings summary.
void show_settings_summary();

// ---- The dialogue of an interactive run (settings_dialogue.cpp) ----
// The questions from the first, the summary and the Continue/Edit/Quit menu, the answers
// read through the response scratch file on SETTINGS_UNIT; returns on C, stops on Q.
void settings_dialogue(std::int32_t& SETTINGS_UNIT);
// Shows a refusal message with the wait text in one write, then waits for Enter.
void show_refusal(std::string_view message);

// ---- The prompt reader (ask_response.cpp) ----
// The last values read back from the response scratch file. They live for the whole run
// (0 at its start): an answer that assigns nothing gives the value the last conversion of
// the same kind left.
extern float CONVERTED_REAL;
extern std::int32_t CONVERTED_INTEGER;
inline constexpr std::int32_t RESPONSE_REAL = 1;
inline constexpr std::int32_t RESPONSE_INTEGER = 2;
inline constexpr std::int32_t RESPONSE_TEXT = 3;
inline constexpr std::int32_t RESPONSE_HELP = 4;
inline constexpr std::int32_t RESPONSE_FINISH = 5;
// Shows the last response, reads one answer and returns the mode, RESPONSE_HELP or
// RESPONSE_FINISH. TEXT, RVAL, IVAL: only the one of MODE is read and written.
std::int32_t ASK_RESPONSE(std::int32_t& SETTINGS_UNIT, const std::int32_t& MODE, std::span<char> TEXT,
                          float& RVAL, std::int32_t& IVAL);
// ASK_RESPONSE in the mode of the value's kind, with placeholders for the other two kinds.
std::int32_t ask_value(std::int32_t& SETTINGS_UNIT, float& RVAL);
std::int32_t ask_value(std::int32_t& SETTINGS_UNIT, std::int32_t& IVAL);
std::int32_t ask_value(std::int32_t& SETTINGS_UNIT, std::span<char> TEXT);

// ---- Help texts (show_help.cpp) ----
// Shows the help text of one topic and waits for Enter.
void SHOW_HELP(const std::int32_t& HELP_TOPIC);

// ---- The interactive stages after the compositing (run_questions.cpp) ----
void show_overall_totals();                              // the run totals and the Enter wait
void ask_tonnage_factors(std::int32_t& SETTINGS_UNIT);  // the tonnage factor of every found rock code
void confirm_plot_window();                              // the EXTREMES_SCREEN and its Y/N edit

// ---- Found rock codes (rock_types.cpp) ----
void SORT_REALS(std::array<float, shared::MAX_ROCKS + 1>& A, const std::int32_t& N);
// ROCK_STATUS after MATCH_ROCK_TYPES: every found code has a tonnage factor, or not.
inline constexpr std::int32_t ROCKS_MATCHED = 1;
inline constexpr std::int32_t ROCKS_UNMATCHED = 2;
void MATCH_ROCK_TYPES(std::int32_t& ROCK_STATUS);

}  // namespace control
