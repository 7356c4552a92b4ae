// settings_dialogue: the questions of an interactive run, one screen each with its help
// text, their refusals, and the settings summary with the Continue/Edit/Quit menu.
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "control/control.h"

namespace control {

// The shared limits, types and tables that this file uses.
using shared::MAX_LABELS, shared::MAX_SIDES, shared::MIN_SIDES, shared::MAX_AZIMUTH, shared::BLANK_STOP_TEXT,
      shared::RUN_SETTINGS;

namespace {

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

// The refusal messages of this dialogue alone (the label and side limits and the bench
// height are refused with the texts the settings checks use).
constexpr std::string_view AZIMUTH_MESSAGE = " Illegal AZIMUTH value";
constexpr std::string_view RADIUS_MESSAGE = " Illegal RADIUS value";
constexpr std::string_view CUTOFF_MESSAGE = " Illegal CUTOFF value";
constexpr std::string_view PAUSE_MESSAGE = " Illegal number of seconds for pause";

// The menu.
constexpr std::string_view MENU_CONTINUE = " Enter \"C\" to Continue ";
constexpr std::string_view MENU_EDIT = "       \"E\" to Edit     ";
constexpr std::string_view MENU_QUIT = "       \"Q\" to Quit     ";
constexpr std::string_view MENU_CHOICE = " Enter Choice:";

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

// Shows the question and reads its answer into `value` (a text, a real or an integer), again
// after each help text (the question's topic); returns the value's mode (a value typed or
// kept) or RESPONSE_FINISH.
template <class Value>
std::int32_t read_answer(std::int32_t& SETTINGS_UNIT, const QuestionScreen& screen, Value&& value,
                         std::int32_t topic) {
    for (;;) {
        show_screen(screen);
        const std::int32_t result = ask_value(SETTINGS_UNIT, value);
        if (result != RESPONSE_HELP) return result;
        SHOW_HELP(topic);
    }
}

// The next functions ask one question until its answer is kept or accepted. They return
// false when the answer is "finish" (the setting then keeps the value it has), true to go on
// with the next question.

// A question taken as answered: a text lands in the setting itself, at its width, and a real
// edited in place takes any value.
template <class Setting>
bool ask_in_place(std::int32_t& SETTINGS_UNIT, const QuestionScreen& screen, Setting&& setting,
                  std::int32_t topic) {
    return read_answer(SETTINGS_UNIT, screen, setting, topic) != RESPONSE_FINISH;
}

// A question that validates its answer: the answer is edited in PROMPT_VALUE (the value under
// edit) and copied into the setting only when `accepted` takes it, so a refused one never
// reaches it; `refused` shows the refusal, given the setting as it stands.
template <class Value, class Accepted, class Refused>
bool ask_validated(std::int32_t& SETTINGS_UNIT, const QuestionScreen& screen, Value& setting,
                   std::int32_t topic, Accepted accepted, Refused refused) {
    for (;;) {
        Value PROMPT_VALUE = setting;
        if (read_answer(SETTINGS_UNIT, screen, PROMPT_VALUE, topic) == RESPONSE_FINISH) return false;
        if (accepted(PROMPT_VALUE)) {
            setting = PROMPT_VALUE;
            return true;
        }
        refused(setting);
    }
}

// An integer question that takes low to high; a refusal names the largest value allowed.
bool ask_integer(std::int32_t& SETTINGS_UNIT, const QuestionScreen& screen, std::int32_t& setting,
                 std::int32_t topic, std::int32_t low, std::int32_t high, std::string_view message) {
    static const recio::Format LIMIT_REFUSAL{"(A,I3,/,/,A)"};
    return ask_validated(
        SETTINGS_UNIT, screen, setting, topic, [&](std::int32_t value) { return value >= low && value <= high; },
        [&](std::int32_t) {
            recio::write(recio::CONSOLE, LIMIT_REFUSAL, {message, high, DIALOGUE_WAIT_TEXT});
            recio::wait_for_enter();
        });
}

// A real question that takes what check accepts.
bool ask_real(std::int32_t& SETTINGS_UNIT, const QuestionScreen& screen, float& setting, std::int32_t topic,
              const RealCheck& check) {
    static const recio::Format STORED_REFUSAL{"(A,F8.3,/,/,A)"};
    return ask_validated(SETTINGS_UNIT, screen, setting, topic, check.accepted, [&](float stored) {
        if (check.show_stored) {
            recio::write(recio::CONSOLE, STORED_REFUSAL, {check.message, stored, DIALOGUE_WAIT_TEXT});
            recio::wait_for_enter();
        } else {
            show_refusal(check.message);
        }
    });
}

// The screen of a question without a variable part: cleared, two blank lines, the question
// on the third line from its sixth column.
const recio::Format PROMPT_SCREEN{"(A,/,/,5X,A)"};

bool text_question(std::int32_t& SETTINGS_UNIT, std::string_view question, std::span<char> setting,
                   std::int32_t topic) {
    const recio::Out items[] = {CLEAR_SCREEN, question};
    return ask_in_place(SETTINGS_UNIT, {PROMPT_SCREEN, items}, setting, topic);
}

bool integer_question(std::int32_t& SETTINGS_UNIT, std::string_view question, std::int32_t& setting,
                      std::int32_t topic, std::int32_t low, std::int32_t high, std::string_view message) {
    const recio::Out items[] = {CLEAR_SCREEN, question};
    return ask_integer(SETTINGS_UNIT, {PROMPT_SCREEN, items}, setting, topic, low, high, message);
}

bool real_question(std::int32_t& SETTINGS_UNIT, std::string_view question, float& setting, std::int32_t topic,
                   const RealCheck& check) {
    const recio::Out items[] = {CLEAR_SCREEN, question};
    return ask_real(SETTINGS_UNIT, {PROMPT_SCREEN, items}, setting, topic, check);
}

// The three questions of label I: its name, its units and its cut-off. The units and
// cut-off questions show the label's name as it stands now.
bool label_questions(std::int32_t& SETTINGS_UNIT, std::int32_t I) {
    static const recio::Format NAME_SCREEN{"(A,/,/,5X,A,I2,A)"};
    static const recio::Format UNITS_SCREEN{"(A,/,/,5X,A,A8,A)"};
    static const recio::Format CUTOFF_SCREEN{"(A,/,/,5X,A,A8)"};
    static const RealCheck CUTOFF_CHECK{not_below_zero, CUTOFF_MESSAGE, true};
    auto& s = RUN_SETTINGS;

    const recio::Out name_items[] = {CLEAR_SCREEN, Q_LABEL_NAME, I, Q_LABEL_NAME_END};
    if (!ask_in_place(SETTINGS_UNIT, {NAME_SCREEN, name_items}, s.LABEL_NAME[I], TOPIC_LABEL_NAME)) return false;
    const recio::Out units_items[] = {CLEAR_SCREEN, Q_LABEL_UNITS, s.LABEL_NAME[I], Q_LABEL_UNITS_END};
    if (!ask_in_place(SETTINGS_UNIT, {UNITS_SCREEN, units_items}, s.LABEL_UNITS[I], TOPIC_LABEL_UNITS)) return false;
    const recio::Out cutoff_items[] = {CLEAR_SCREEN, Q_LABEL_CUTOFF, s.LABEL_NAME[I]};
    return ask_real(SETTINGS_UNIT, {CUTOFF_SCREEN, cutoff_items}, s.LABEL_CUTOFF[I], TOPIC_LABEL_CUTOFF,
                    CUTOFF_CHECK);
}

// One pass of the questions, from the first until the last or a "finish".
void question_pass(std::int32_t& SETTINGS_UNIT) {
    static const RealCheck BENCH_HEIGHT_CHECK{above_zero, BENCH_HEIGHT_TEXT, false};
    static const RealCheck AZIMUTH_CHECK{azimuth_in_range, AZIMUTH_MESSAGE, false};
    static const RealCheck RADIUS_CHECK{above_zero, RADIUS_MESSAGE, false};
    static const RealCheck PAUSE_CHECK{not_below_zero, PAUSE_MESSAGE, false};
    constexpr std::int32_t ANY_COUNT = std::numeric_limits<std::int32_t>::min();  // 0 and below pass
    auto& s = RUN_SETTINGS;
    auto& unit = SETTINGS_UNIT;

    if (!text_question(unit, Q_INPUT_FILENAME, s.INPUT_FILENAME, TOPIC_INPUT_FILENAME)) return;
    if (!integer_question(unit, Q_NUMBER_OF_LABELS, s.NUMBER_OF_LABELS, TOPIC_NUMBER_OF_LABELS, ANY_COUNT,
                          MAX_LABELS, MAX_LABELS_TEXT))
        return;
    if (!text_question(unit, Q_HEADER_CARD, s.HEADER_CARD, TOPIC_HEADER_CARD)) return;
    if (!text_question(unit, Q_SURVEY_CARD, s.SURVEY_CARD, TOPIC_SURVEY_CARD)) return;
    if (!text_question(unit, Q_ASSAY_CARD, s.ASSAY_CARD, TOPIC_ASSAY_CARD)) return;
    if (!real_question(unit, Q_BENCH_HEIGHT, s.BENCH_HEIGHT, TOPIC_BENCH_HEIGHT, BENCH_HEIGHT_CHECK)) return;
    {
        const recio::Out items[] = {CLEAR_SCREEN, Q_BASE_ELEV};
        if (!ask_in_place(unit, {PROMPT_SCREEN, items}, s.BASE_ELEV, TOPIC_BASE_ELEV)) return;
    }
    if (!text_question(unit, Q_COMP_OUT_FILENAME, s.COMP_OUT_FILENAME, TOPIC_COMP_OUT_FILENAME)) return;
    if (!text_question(unit, Q_VARN_OUT_FILENAME, s.VARN_OUT_FILENAME, TOPIC_VARN_OUT_FILENAME)) return;
    if (!text_question(unit, Q_VARN_RPT_FILENAME, s.VARN_RPT_FILENAME, TOPIC_VARN_RPT_FILENAME)) return;
    if (!integer_question(unit, Q_NVARN_SIDES, s.NVARN_SIDES, TOPIC_NVARN_SIDES, MIN_SIDES, MAX_SIDES,
                          MAX_SIDES_TEXT))
        return;
    if (!real_question(unit, Q_VARN_AZIMUTH, s.VARN_AZIMUTH, TOPIC_VARN_AZIMUTH, AZIMUTH_CHECK)) return;
    if (!real_question(unit, Q_VARN_RADIUS, s.VARN_RADIUS, TOPIC_VARN_RADIUS, RADIUS_CHECK)) return;
    // The label count as it stands when the label questions begin.
    const std::int32_t label_count = s.NUMBER_OF_LABELS;
    for (std::int32_t I = 1; I <= label_count; ++I) {
        if (!label_questions(unit, I)) return;
    }
    real_question(unit, Q_PAUSE_RATE_SEC, s.PAUSE_RATE_SEC, TOPIC_PAUSE_RATE_SEC, PAUSE_CHECK);
}

}  // namespace

// A refusal message and the wait text in one write, then the wait for Enter.
void show_refusal(std::string_view message) {
    static const recio::Format REFUSAL{"(A,/,/,A)"};
    recio::write(recio::CONSOLE, REFUSAL, {message, DIALOGUE_WAIT_TEXT});
    recio::wait_for_enter();
}

// The dialogue of an interactive run: a pass of the questions, then the summary and the
// menu. E starts a new pass from the first question, Q stops the run, C clears the screen
// and returns to open the run's files; any other answer shows the summary again.
void settings_dialogue(std::int32_t& SETTINGS_UNIT) {
    static const recio::Format CHOICE_MENU{"(/,A,A,A,/,/,A,$)"};
    static const recio::Format MENU_ANSWER{"(A)"};
    static const recio::Format LEAVE_SCREEN{"(/,/,A)"};
    for (;;) {
        question_pass(SETTINGS_UNIT);
        for (;;) {
            show_settings_summary();
            recio::write(recio::CONSOLE, CHOICE_MENU, {MENU_CONTINUE, MENU_EDIT, MENU_QUIT, MENU_CHOICE});
            // The answer: the first character of the line (a blank for an empty line).
            recio::Text<1> answer{' '};
            recio::read(recio::CONSOLE, MENU_ANSWER, {answer});
            const char choice = answer[0];
            if (choice == 'E' || choice == 'e') break;
            if (choice == 'Q' || choice == 'q') recio::stop(BLANK_STOP_TEXT);
            if (choice == 'C' || choice == 'c') {
                recio::write(recio::CONSOLE, LEAVE_SCREEN, {CLEAR_SCREEN});
                return;
            }
        }
    }
}

}  // namespace control
