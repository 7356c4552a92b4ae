// settings_dialogue: the questions of an interactive run, one screen each with its help
// text, their refusals, and the settings summary with the Continue/Edit/Quit menu.
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "control/control.h"

namespace control {

// The shared limits, types and tables that this file uses.
using shared::MAX_LABELS, shared::MAX_SIDES, shared::MIN_SIDES, shared::MAX_AZIMUTH, shared::RUN_SETTINGS;

// The value under edit in a question that validates its answer: only an accepted value is
// copied back into the setting, so a refused one never reaches it.
std::int32_t PROMPT_INTEGER = 0;
float PROMPT_REAL = 0.0f;

// What ASK_RESPONSE is given for the kinds a question does not ask; never read.
recio::Text<1> text_placeholder{' '};
float real_placeholder = 0.0f;
std::int32_t integer_placeholder = 0;

// The answer of the menu and of the window confirmation: the first character of the line.
recio::Text<1> one_character_answer{' '};

// The wait text that follows every refusal and the run totals.
const std::string_view DIALOGUE_WAIT_TEXT = " Press Any key to continue";

namespace {

// The label index of the three questions per label.
std::int32_t I = 0;

// The question texts.
constexpr std::string_view Q_INPUT_FILENAME = " ENTER INPUT FILENAME";
constexpr std::string_view Q_NUMBER_OF_LABELS = " ENTER NUMBER OF LABELS";
constexpr std::string_view Q_HEADER_CARD = " ENTER INPUT FILE HEADER LINE FORMAT";
constexpr std::string_view Q_SURVEY_CARD = " ENTER INPUT FILE SURVEY LINE FORMAT";
constexpr std::string_view Q_ASSAY_CARD = " ENTER INPUT FILE ASSAY LINE FORMAT";
constexpr std::string_view Q_BENCH_HEIGHT = " ENTER BENCH HEIGHT";
constexpr std::string_view Q_BASE_ELEV = " ENTER Z-ORIGIN BASE";
constexpr std::string_view Q_COMP_OUT_FILENAME = " ENTER BENCH COMPOSITE OUTPUT FILENAME";
constexpr std::string_view Q_VARN_OUT_FILENAME = " ENTER POLYGON OUTPUT FILENAME";
constexpr std::string_view Q_VARN_RPT_FILENAME = " ENTER POLYGONAL RESERVE REPORT FILENAME";
constexpr std::string_view Q_NVARN_SIDES = " ENTER NUMBER OF SIDES FOR POLYGON";
constexpr std::string_view Q_VARN_AZIMUTH = " ENTER STARTING AZIMUTH FOR POLYGON";
constexpr std::string_view Q_VARN_RADIUS = " ENTER RADIUS FOR POLYGONS";
constexpr std::string_view Q_LABEL_NAME = " ENTER NAME FOR LABEL";
constexpr std::string_view Q_LABEL_NAME_END = "  (max 8 char)";
constexpr std::string_view Q_LABEL_UNITS = " ENTER UNITS FOR ";
constexpr std::string_view Q_LABEL_UNITS_END = "(max 8 char)";
constexpr std::string_view Q_LABEL_CUTOFF = " ENTER CUTOFF GRADE FOR ";
constexpr std::string_view Q_PAUSE_RATE_SEC = " ENTER PAUSE (in seconds) FOR BETWEEN LEVELS";

// The help topic of each question.
constexpr std::int32_t TOPIC_INPUT_FILENAME = 1;
constexpr std::int32_t TOPIC_NUMBER_OF_LABELS = 2;
constexpr std::int32_t TOPIC_HEADER_CARD = 3;
constexpr std::int32_t TOPIC_SURVEY_CARD = 4;
constexpr std::int32_t TOPIC_ASSAY_CARD = 5;
constexpr std::int32_t TOPIC_BENCH_HEIGHT = 6;
constexpr std::int32_t TOPIC_BASE_ELEV = 7;
constexpr std::int32_t TOPIC_COMP_OUT_FILENAME = 8;
constexpr std::int32_t TOPIC_VARN_OUT_FILENAME = 9;
constexpr std::int32_t TOPIC_VARN_RPT_FILENAME = 10;
constexpr std::int32_t TOPIC_NVARN_SIDES = 11;
constexpr std::int32_t TOPIC_VARN_AZIMUTH = 12;
constexpr std::int32_t TOPIC_VARN_RADIUS = 13;
constexpr std::int32_t TOPIC_LABEL_NAME = 14;
constexpr std::int32_t TOPIC_LABEL_UNITS = 15;
constexpr std::int32_t TOPIC_LABEL_CUTOFF = 16;
constexpr std::int32_t TOPIC_PAUSE_RATE_SEC = 17;

// The refusal messages.
constexpr std::string_view MAX_LABELS_MESSAGE = " Maximum labels allowed:";
constexpr std::string_view MAX_SIDES_MESSAGE = " Maximum polygon sides allowed:";
constexpr std::string_view BENCH_HEIGHT_MESSAGE = " Illegal BENCH HEIGHT value";
constexpr std::string_view AZIMUTH_MESSAGE = " Illegal AZIMUTH value";
constexpr std::string_view RADIUS_MESSAGE = " Illegal RADIUS value";
constexpr std::string_view CUTOFF_MESSAGE = " Illegal CUTOFF value";
constexpr std::string_view PAUSE_MESSAGE = " Illegal number of seconds for pause";

// The menu.
constexpr std::string_view MENU_CONTINUE = " Enter \"C\" to Continue ";
constexpr std::string_view MENU_EDIT = "       \"E\" to Edit     ";
constexpr std::string_view MENU_QUIT = "       \"Q\" to Quit     ";
constexpr std::string_view MENU_CHOICE = " Enter Choice:";
// The stop text of the menu's Q: a line holding one blank.
constexpr std::string_view QUIT_STOP_TEXT = " ";

// The screen of one showing of a question: its layout and items, CLEAR_SCREEN first.
struct QuestionScreen {
    const recio::Format& layout;
    recio::OutList items;
};

void show_screen(const QuestionScreen& screen) { recio::write(recio::CONSOLE, screen.layout, screen.items); }

// The value tests of the validated real questions.
bool above_zero(float value) { return value > 0.0f; }
bool not_below_zero(float value) { return value >= 0.0f; }
bool azimuth_in_range(float value) { return value >= 0.0f && value <= MAX_AZIMUTH; }

// How a validated real question refuses: its test, its message, and whether the message
// shows the stored value (the cut-off does, under F8.3).
struct RealCheck {
    bool (*accepted)(float);
    std::string_view message;
    bool show_stored;
};

// Shows a refusal message with the wait text in one write, then waits for Enter.
void refuse(std::string_view message) {
    static const recio::Format REFUSAL{"(A,/,/,A)"};
    recio::write(recio::CONSOLE, REFUSAL, {message, DIALOGUE_WAIT_TEXT});
    recio::wait_for_enter();
}

// Shows the question and reads its answer, again after each help text (the question's
// topic); returns mode (a value typed or kept) or RESPONSE_FINISH.
std::int32_t read_answer(const QuestionScreen& screen, std::int32_t mode, std::span<char> text, float& rval,
                         std::int32_t& ival, std::int32_t topic) {
    for (;;) {
        show_screen(screen);
        const std::int32_t result = ASK_RESPONSE(SETTINGS_UNIT, mode, text, rval, ival);
        if (result != RESPONSE_HELP) return result;
        SHOW_HELP(topic);
    }
}

// The next four ask one question until its answer is kept or accepted. They return false
// when the answer is "finish" (the setting then keeps the value it has), true to go on with
// the next question.

// A text question: the answer lands in the setting itself, at its width.
bool ask_text(const QuestionScreen& screen, std::span<char> setting, std::int32_t topic) {
    return read_answer(screen, RESPONSE_TEXT, setting, real_placeholder, integer_placeholder, topic) !=
           RESPONSE_FINISH;
}

// A real question edited in place: any value is taken.
bool ask_real_in_place(const QuestionScreen& screen, float& setting, std::int32_t topic) {
    return read_answer(screen, RESPONSE_REAL, text_placeholder, setting, integer_placeholder, topic) !=
           RESPONSE_FINISH;
}

// An integer question that takes low to high; a refusal names the largest value allowed.
bool ask_integer(const QuestionScreen& screen, std::int32_t& setting, std::int32_t topic, std::int32_t low,
                 std::int32_t high, std::string_view message) {
    static const recio::Format LIMIT_REFUSAL{"(A,I3,/,/,A)"};
    for (;;) {
        PROMPT_INTEGER = setting;
        if (read_answer(screen, RESPONSE_INTEGER, text_placeholder, real_placeholder, PROMPT_INTEGER, topic) ==
            RESPONSE_FINISH)
            return false;
        if (PROMPT_INTEGER >= low && PROMPT_INTEGER <= high) {
            setting = PROMPT_INTEGER;
            return true;
        }
        recio::write(recio::CONSOLE, LIMIT_REFUSAL, {message, high, DIALOGUE_WAIT_TEXT});
        recio::wait_for_enter();
    }
}

// A validated real question: the answer is edited in PROMPT_REAL and copied into the
// setting only when check accepts it.
bool ask_real(const QuestionScreen& screen, float& setting, std::int32_t topic, const RealCheck& check) {
    static const recio::Format STORED_REFUSAL{"(A,F8.3,/,/,A)"};
    for (;;) {
        PROMPT_REAL = setting;
        if (read_answer(screen, RESPONSE_REAL, text_placeholder, PROMPT_REAL, integer_placeholder, topic) ==
            RESPONSE_FINISH)
            return false;
        if (check.accepted(PROMPT_REAL)) {
            setting = PROMPT_REAL;
            return true;
        }
        if (check.show_stored) {
            recio::write(recio::CONSOLE, STORED_REFUSAL, {check.message, setting, DIALOGUE_WAIT_TEXT});
            recio::wait_for_enter();
        } else {
            refuse(check.message);
        }
    }
}

// The screen of a question without a variable part: cleared, two blank lines, the question
// on the third line from its sixth column.
const recio::Format PROMPT_SCREEN{"(A,/,/,5X,A)"};

bool text_question(std::string_view question, std::span<char> setting, std::int32_t topic) {
    const recio::Out items[] = {CLEAR_SCREEN, question};
    return ask_text({PROMPT_SCREEN, items}, setting, topic);
}

bool integer_question(std::string_view question, std::int32_t& setting, std::int32_t topic, std::int32_t low,
                      std::int32_t high, std::string_view message) {
    const recio::Out items[] = {CLEAR_SCREEN, question};
    return ask_integer({PROMPT_SCREEN, items}, setting, topic, low, high, message);
}

bool real_question(std::string_view question, float& setting, std::int32_t topic, const RealCheck& check) {
    const recio::Out items[] = {CLEAR_SCREEN, question};
    return ask_real({PROMPT_SCREEN, items}, setting, topic, check);
}

// The three questions of label I: its name, its units and its cut-off. The units and
// cut-off questions show the label's name as it stands now.
bool label_questions() {
    static const recio::Format NAME_SCREEN{"(A,/,/,5X,A,I2,A)"};
    static const recio::Format UNITS_SCREEN{"(A,/,/,5X,A,A8,A)"};
    static const recio::Format CUTOFF_SCREEN{"(A,/,/,5X,A,A8)"};
    static const RealCheck CUTOFF_CHECK{not_below_zero, CUTOFF_MESSAGE, true};
    auto& s = RUN_SETTINGS;

    const recio::Out name_items[] = {CLEAR_SCREEN, Q_LABEL_NAME, I, Q_LABEL_NAME_END};
    if (!ask_text({NAME_SCREEN, name_items}, s.LABEL_NAME[I], TOPIC_LABEL_NAME)) return false;
    const recio::Out units_items[] = {CLEAR_SCREEN, Q_LABEL_UNITS, s.LABEL_NAME[I], Q_LABEL_UNITS_END};
    if (!ask_text({UNITS_SCREEN, units_items}, s.LABEL_UNITS[I], TOPIC_LABEL_UNITS)) return false;
    const recio::Out cutoff_items[] = {CLEAR_SCREEN, Q_LABEL_CUTOFF, s.LABEL_NAME[I]};
    return ask_real({CUTOFF_SCREEN, cutoff_items}, s.LABEL_CUTOFF[I], TOPIC_LABEL_CUTOFF, CUTOFF_CHECK);
}

// One pass of the questions, from the first until the last or a "finish".
void question_pass() {
    static const RealCheck BENCH_HEIGHT_CHECK{above_zero, BENCH_HEIGHT_MESSAGE, false};
    static const RealCheck AZIMUTH_CHECK{azimuth_in_range, AZIMUTH_MESSAGE, false};
    static const RealCheck RADIUS_CHECK{above_zero, RADIUS_MESSAGE, false};
    static const RealCheck PAUSE_CHECK{not_below_zero, PAUSE_MESSAGE, false};
    constexpr std::int32_t ANY_COUNT = std::numeric_limits<std::int32_t>::min();  // 0 and below pass
    auto& s = RUN_SETTINGS;

    if (!text_question(Q_INPUT_FILENAME, s.INPUT_FILENAME, TOPIC_INPUT_FILENAME)) return;
    if (!integer_question(Q_NUMBER_OF_LABELS, s.NUMBER_OF_LABELS, TOPIC_NUMBER_OF_LABELS, ANY_COUNT, MAX_LABELS,
                          MAX_LABELS_MESSAGE))
        return;
    if (!text_question(Q_HEADER_CARD, s.HEADER_CARD, TOPIC_HEADER_CARD)) return;
    if (!text_question(Q_SURVEY_CARD, s.SURVEY_CARD, TOPIC_SURVEY_CARD)) return;
    if (!text_question(Q_ASSAY_CARD, s.ASSAY_CARD, TOPIC_ASSAY_CARD)) return;
    if (!real_question(Q_BENCH_HEIGHT, s.BENCH_HEIGHT, TOPIC_BENCH_HEIGHT, BENCH_HEIGHT_CHECK)) return;
    {
        const recio::Out items[] = {CLEAR_SCREEN, Q_BASE_ELEV};
        if (!ask_real_in_place({PROMPT_SCREEN, items}, s.BASE_ELEV, TOPIC_BASE_ELEV)) return;
    }
    if (!text_question(Q_COMP_OUT_FILENAME, s.COMP_OUT_FILENAME, TOPIC_COMP_OUT_FILENAME)) return;
    if (!text_question(Q_VARN_OUT_FILENAME, s.VARN_OUT_FILENAME, TOPIC_VARN_OUT_FILENAME)) return;
    if (!text_question(Q_VARN_RPT_FILENAME, s.VARN_RPT_FILENAME, TOPIC_VARN_RPT_FILENAME)) return;
    if (!integer_question(Q_NVARN_SIDES, s.NVARN_SIDES, TOPIC_NVARN_SIDES, MIN_SIDES, MAX_SIDES, MAX_SIDES_MESSAGE))
        return;
    if (!real_question(Q_VARN_AZIMUTH, s.VARN_AZIMUTH, TOPIC_VARN_AZIMUTH, AZIMUTH_CHECK)) return;
    if (!real_question(Q_VARN_RADIUS, s.VARN_RADIUS, TOPIC_VARN_RADIUS, RADIUS_CHECK)) return;
    // The label count as it stands when the label questions begin.
    const std::int32_t label_count = s.NUMBER_OF_LABELS;
    for (I = 1; I <= label_count; ++I) {
        if (!label_questions()) return;
    }
    real_question(Q_PAUSE_RATE_SEC, s.PAUSE_RATE_SEC, TOPIC_PAUSE_RATE_SEC, PAUSE_CHECK);
}

}  // namespace

// The dialogue of an interactive run: a pass of the questions, then the summary and the
// menu. E starts a new pass from the first question, Q stops the run, C clears the screen
// and returns to open the run's files; any other answer shows the summary again.
void settings_dialogue() {
    static const recio::Format CHOICE_MENU{"(/,A,A,A,/,/,A,$)"};
    static const recio::Format MENU_ANSWER{"(A)"};
    static const recio::Format LEAVE_SCREEN{"(/,/,A)"};
    for (;;) {
        question_pass();
        for (;;) {
            show_settings_summary();
            recio::write(recio::CONSOLE, CHOICE_MENU, {MENU_CONTINUE, MENU_EDIT, MENU_QUIT, MENU_CHOICE});
            recio::read(recio::CONSOLE, MENU_ANSWER, {one_character_answer});
            const char choice = one_character_answer[0];
            if (choice == 'E' || choice == 'e') break;
            if (choice == 'Q' || choice == 'q') recio::stop(QUIT_STOP_TEXT);
            if (choice == 'C' || choice == 'c') {
                recio::write(recio::CONSOLE, LEAVE_SCREEN, {CLEAR_SCREEN});
                return;
            }
        }
    }
}

}  // namespace control
