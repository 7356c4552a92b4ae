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

// The unit that carries first the settings file, then the response scratch file.
extern std::int32_t SETTINGS_UNIT;  // 22
// A blank (the record's carriage control), ESC "[2J", ESC "[H": the top of every screen.
extern recio::Text<8> CLEAR_SCREEN;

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
// The questions from the first, the summary and the Continue/Edit/Quit menu; returns on C,
// stops on Q.
void settings_dialogue();

// The value under edit in a validated question or a tonnage-factor question, the
// placeholders for the kinds a question does not ask, the one-character answer of the menu
// and of the window confirmation, and the wait text after a refusal or the run totals.
extern std::int32_t PROMPT_INTEGER;
extern float PROMPT_REAL;
extern recio::Text<1> text_placeholder;
extern float real_placeholder;
extern std::int32_t integer_placeholder;
extern recio::Text<1> one_character_answer;
extern const std::string_view DIALOGUE_WAIT_TEXT;

// ---- The prompt reader (ask_response.cpp) ----
// The last values read back from the response scratch file (0 at the start of the run).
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

// ---- Help texts (show_help.cpp) ----
// Shows the help text of one topic and waits for Enter.
void SHOW_HELP(const std::int32_t& HELP_TOPIC);

// ---- The interactive stages after the compositing (run_questions.cpp) ----
void show_overall_totals();      // the run totals and the Enter wait
void ask_tonnage_factors();      // the tonnage factor of every found rock code
void confirm_plot_window();      // the EXTREMES_SCREEN and its Y/N edit

// ---- Found rock codes (rock_types.cpp) ----
void SORT_REALS(std::array<float, shared::MAX_ROCKS + 1>& A, const std::int32_t& N);
// ROCK_STATUS after MATCH_ROCK_TYPES: every found code has a tonnage factor, or not.
inline constexpr std::int32_t ROCKS_MATCHED = 1;
inline constexpr std::int32_t ROCKS_UNMATCHED = 2;
void MATCH_ROCK_TYPES(std::int32_t& ROCK_STATUS);

}  // namespace control
