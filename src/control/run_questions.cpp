// The interactive stages of a run after the compositing: the run totals, the tonnage factor
// of every rock code found in the data, and the confirmation and edit of the plot window.
#include <cstdint>
#include <string_view>

#include "control/control.h"

namespace control {

// The shared limits, types and tables that this file uses.
using shared::NUM_FOUND_ROCKS, shared::FOUND_ROCK, shared::FOUND_TONNAGE_FACT, shared::XMIN, shared::YMIN,
      shared::XMAX, shared::YMAX, shared::NUM_DRILL_HOLES, shared::NUM_ASSAY_INTERVALS,
      shared::NUM_COMPOSITE_INTERVALS;

namespace {

constexpr std::string_view ROCK_COUNT_TEXT = " Total number of rock types:";
constexpr std::string_view TONNAGE_QUESTION = " ENTER TONNAGE FACTOR FOR ROCK: ";
constexpr std::string_view TONNAGE_REFUSAL = " Illegal TONNAGE FACTOR value";
constexpr std::string_view WINDOW_QUESTION = " Are these values OK? (Y/N):";
constexpr std::string_view ENTER_LOWER_CORNER = " Enter XMIN,YMIN: ";
constexpr std::string_view ENTER_UPPER_CORNER = " Enter XMAX,YMAX: ";
// The A item of an EXTREMES_SCREEN written below the one before it: no clear.
constexpr std::string_view NO_CLEAR = " ";

// The help topic of the tonnage-factor question.
constexpr std::int32_t TOPIC_TONNAGE_FACTOR = 19;

// Writes the window's edges and extent; top is CLEAR_SCREEN or a single blank.
void EXTREMES_SCREEN(std::string_view top) {
    static const recio::Format EXTREMES{
        "(1X,A,/,/,' Extremes allowing for size of 1.5 * RADIUS',/,"
        "1X,'XMIN:   ',F10.1,' YMIN:   ',F10.1,/,"
        "1X,'XMAX:   ',F10.1,' YMAX:   ',F10.1,/,"
        "1X,'XDELTA: ',F10.1,' YDELTA: ',F10.1)"};
    // The width and height of the plot window, computed each time the window is shown.
    const double XDELTA = static_cast<double>(static_cast<long double>(XMAX) - XMIN);
    const double YDELTA = static_cast<double>(static_cast<long double>(YMAX) - YMIN);
    recio::write(recio::CONSOLE, EXTREMES, {top, XMIN, YMIN, XMAX, YMAX, XDELTA, YDELTA});
}

}  // namespace

// The run counts after the per-hole lines (no clear), then the Enter wait.
void show_overall_totals() {
    static const recio::Format OVERALL_TOTALS{
        "(/,1X,'OVERALL TOTAL NUMBER',/,"
        "1X,'DRILL HOLES:',I7,'  ASSAY INTERVALS:',I7,'  COMPOSITE INTERVALS:',I7)"};
    static const recio::Format TOTALS_WAIT{"(/,/,A)"};
    recio::write(recio::CONSOLE, OVERALL_TOTALS, {NUM_DRILL_HOLES, NUM_ASSAY_INTERVALS, NUM_COMPOSITE_INTERVALS});
    recio::write(recio::CONSOLE, TOTALS_WAIT, {DIALOGUE_WAIT_TEXT});
    recio::wait_for_enter();
}

// Asks the tonnage factor of every found rock code in the order of FOUND_ROCK, showing the
// factor each has now. A factor above 0 is stored in FOUND_TONNAGE_FACT; 0 or less (a blank
// answer to a code without a factor included) is refused and the same code asked again;
// help shows its text and the same code again; "finish" ends the questions, the remaining
// codes keeping the factors they have.
void ask_tonnage_factors(std::int32_t& SETTINGS_UNIT) {
    static const recio::Format ROCK_COUNT{"(A,I3)"};
    static const recio::Format TONNAGE_SCREEN{"(A,/,/,5X,A,F3.0)"};
    recio::write(recio::CONSOLE, ROCK_COUNT, {ROCK_COUNT_TEXT, NUM_FOUND_ROCKS});
    const std::int32_t rock_count_now = NUM_FOUND_ROCKS;
    for (std::int32_t I = 1; I <= rock_count_now; ++I) {
        for (;;) {
            recio::write(recio::CONSOLE, TONNAGE_SCREEN, {CLEAR_SCREEN, TONNAGE_QUESTION, FOUND_ROCK[I]});
            // The factor under edit: only an accepted one is stored.
            float PROMPT_REAL = FOUND_TONNAGE_FACT[I];
            const std::int32_t result = ask_value(SETTINGS_UNIT, PROMPT_REAL);
            if (result == RESPONSE_HELP) {
                SHOW_HELP(TOPIC_TONNAGE_FACTOR);
                continue;
            }
            if (result == RESPONSE_FINISH) return;
            if (PROMPT_REAL > 0.0f) {
                FOUND_TONNAGE_FACT[I] = PROMPT_REAL;
                break;
            }
            show_refusal(TONNAGE_REFUSAL);
        }
    }
}

// Shows the plot window with its margins and asks whether it is right. An answer whose
// first character is N or n reads new corners free-form (values left out keep theirs) and
// shows the window again below the old one; any other answer keeps the window.
void confirm_plot_window() {
    static const recio::Format QUESTION{"(A,$)"};
    static const recio::Format ANSWER{"(A)"};
    EXTREMES_SCREEN(recio::view(CLEAR_SCREEN));
    for (;;) {
        recio::write(recio::CONSOLE, QUESTION, {WINDOW_QUESTION});
        // The answer: the first character of the line (a blank for an empty line).
        recio::Text<1> answer{' '};
        recio::read(recio::CONSOLE, ANSWER, {answer});
        if (answer[0] != 'N' && answer[0] != 'n') return;
        recio::write(recio::CONSOLE, QUESTION, {ENTER_LOWER_CORNER});
        recio::read_free(recio::CONSOLE, {XMIN, YMIN});
        recio::write(recio::CONSOLE, QUESTION, {ENTER_UPPER_CORNER});
        recio::read_free(recio::CONSOLE, {XMAX, YMAX});
        EXTREMES_SCREEN(NO_CLEAR);
    }
}

}  // namespace control
