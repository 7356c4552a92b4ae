// SETTINGS_DIALOGUE: the questions of an interactive run, one screen each with its help
// text, their refusals, and the settings summary with the Continue/Edit/Quit menu.
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "control/control.h"

// The value under edit in a question that validates its answer: only an accepted value is
// copied back into the setting, so a refused one never reaches it.
std::int32_t PROMPT_INTEGER = 0;
float PROMPT_REAL = 0.0f;

// What ASK_RESPONSE is given for the kinds a question does not ask; never read.
recio::Text<1> TEXT_PLACEHOLDER{' '};
float REAL_PLACEHOLDER = 0.0f;
std::int32_t INTEGER_PLACEHOLDER = 0;

// The answer of the menu and of the window confirmation: the first character of the line.
recio::Text<1> ONE_CHARACTER_ANSWER{' '};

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

// The accepted ranges of the validated questions (signed 32-bit and single values).
constexpr std::int32_t MIN_SIDES = 3;             // a polygon needs three sides
constexpr float MAX_AZIMUTH = 359.99f;            // exactly 359.989990234375, itself accepted

// The menu.
constexpr std::string_view MENU_CONTINUE = " Enter \"C\" to Continue ";
constexpr std::string_view MENU_EDIT = "       \"E\" to Edit     ";
constexpr std::string_view MENU_QUIT = "       \"Q\" to Quit     ";
constexpr std::string_view MENU_CHOICE = " Enter Choice:";
// The stop text of the menu's Q: a line holding one blank.
constexpr std::string_view QUIT_STOP_TEXT = " ";

// The screen of one showing of a question: its layout and items, CLEAR_SCREEN first.
struct QuestionScreen {
    const recio::Format& LAYOUT;
    recio::OutList ITEMS;
};

void SHOW_SCREEN(const QuestionScreen& SCREEN) { recio::write(recio::CONSOLE, SCREEN.LAYOUT, SCREEN.ITEMS); }

// The value tests of the validated real questions.
bool ABOVE_ZERO(float VALUE) { return VALUE > 0.0f; }
bool NOT_BELOW_ZERO(float VALUE) { return VALUE >= 0.0f; }
bool AZIMUTH_IN_RANGE(float VALUE) { return VALUE >= 0.0f && VALUE <= MAX_AZIMUTH; }

// How a validated real question refuses: its test, its message, and whether the message
// shows the stored value (the cut-off does, under F8.3).
struct RealCheck {
    bool (*ACCEPTED)(float);
    std::string_view MESSAGE;
    bool SHOW_STORED;
};

// Shows a refusal message with the wait text in one write, then waits for Enter.
void REFUSE(std::string_view MESSAGE) {
    static const recio::Format REFUSAL{"(A,/,/,A)"};
    recio::write(recio::CONSOLE, REFUSAL, {MESSAGE, DIALOGUE_WAIT_TEXT});
    recio::wait_for_enter();
}

// Shows the question and reads its answer, again after each help text (the question's
// topic); returns MODE (a value typed or kept) or RESPONSE_FINISH.
std::int32_t ANSWER(const QuestionScreen& SCREEN, std::int32_t MODE, std::span<char> TEXT, float& RVAL,
                    std::int32_t& IVAL, std::int32_t TOPIC) {
    for (;;) {
        SHOW_SCREEN(SCREEN);
        const std::int32_t RESULT = ASK_RESPONSE(SETTINGS_UNIT, MODE, TEXT, RVAL, IVAL);
        if (RESULT != RESPONSE_HELP) return RESULT;
        SHOW_HELP(TOPIC);
    }
}

// The next four ask one question until its answer is kept or accepted. They return false
// when the answer is "finish" (the setting then keeps the value it has), true to go on with
// the next question.

// A text question: the answer lands in the setting itself, at its width.
bool ASK_TEXT(const QuestionScreen& SCREEN, std::span<char> SETTING, std::int32_t TOPIC) {
    return ANSWER(SCREEN, RESPONSE_TEXT, SETTING, REAL_PLACEHOLDER, INTEGER_PLACEHOLDER, TOPIC) != RESPONSE_FINISH;
}

// A real question edited in place: any value is taken.
bool ASK_REAL_IN_PLACE(const QuestionScreen& SCREEN, float& SETTING, std::int32_t TOPIC) {
    return ANSWER(SCREEN, RESPONSE_REAL, TEXT_PLACEHOLDER, SETTING, INTEGER_PLACEHOLDER, TOPIC) != RESPONSE_FINISH;
}

// An integer question that takes LOW to HIGH; a refusal names the largest value allowed.
bool ASK_INTEGER(const QuestionScreen& SCREEN, std::int32_t& SETTING, std::int32_t TOPIC, std::int32_t LOW,
                 std::int32_t HIGH, std::string_view MESSAGE) {
    static const recio::Format LIMIT_REFUSAL{"(A,I3,/,/,A)"};
    for (;;) {
        PROMPT_INTEGER = SETTING;
        if (ANSWER(SCREEN, RESPONSE_INTEGER, TEXT_PLACEHOLDER, REAL_PLACEHOLDER, PROMPT_INTEGER, TOPIC) ==
            RESPONSE_FINISH)
            return false;
        if (PROMPT_INTEGER >= LOW && PROMPT_INTEGER <= HIGH) {
            SETTING = PROMPT_INTEGER;
            return true;
        }
        recio::write(recio::CONSOLE, LIMIT_REFUSAL, {MESSAGE, HIGH, DIALOGUE_WAIT_TEXT});
        recio::wait_for_enter();
    }
}

// A validated real question: the answer is edited in PROMPT_REAL and copied into the
// setting only when CHECK accepts it.
bool ASK_REAL(const QuestionScreen& SCREEN, float& SETTING, std::int32_t TOPIC, const RealCheck& CHECK) {
    static const recio::Format STORED_REFUSAL{"(A,F8.3,/,/,A)"};
    for (;;) {
        PROMPT_REAL = SETTING;
        if (ANSWER(SCREEN, RESPONSE_REAL, TEXT_PLACEHOLDER, PROMPT_REAL, INTEGER_PLACEHOLDER, TOPIC) ==
            RESPONSE_FINISH)
            return false;
        if (CHECK.ACCEPTED(PROMPT_REAL)) {
            SETTING = PROMPT_REAL;
            return true;
        }
        if (CHECK.SHOW_STORED) {
            recio::write(recio::CONSOLE, STORED_REFUSAL, {CHECK.MESSAGE, SETTING, DIALOGUE_WAIT_TEXT});
            recio::wait_for_enter();
        } else {
            REFUSE(CHECK.MESSAGE);
        }
    }
}

// The screen of a question without a variable part: cleared, two blank lines, the question
// on the third line from its sixth column.
const recio::Format PROMPT_SCREEN{"(A,/,/,5X,A)"};

bool TEXT_QUESTION(std::string_view QUESTION, std::span<char> SETTING, std::int32_t TOPIC) {
    const recio::Out ITEMS[] = {CLEAR_SCREEN, QUESTION};
    return ASK_TEXT({PROMPT_SCREEN, ITEMS}, SETTING, TOPIC);
}

bool INTEGER_QUESTION(std::string_view QUESTION, std::int32_t& SETTING, std::int32_t TOPIC, std::int32_t LOW,
                      std::int32_t HIGH, std::string_view MESSAGE) {
    const recio::Out ITEMS[] = {CLEAR_SCREEN, QUESTION};
    return ASK_INTEGER({PROMPT_SCREEN, ITEMS}, SETTING, TOPIC, LOW, HIGH, MESSAGE);
}

bool REAL_QUESTION(std::string_view QUESTION, float& SETTING, std::int32_t TOPIC, const RealCheck& CHECK) {
    const recio::Out ITEMS[] = {CLEAR_SCREEN, QUESTION};
    return ASK_REAL({PROMPT_SCREEN, ITEMS}, SETTING, TOPIC, CHECK);
}

// The three questions of label I: its name, its units and its cut-off. The units and
// cut-off questions show the label's name as it stands now.
bool LABEL_QUESTIONS() {
    static const recio::Format NAME_SCREEN{"(A,/,/,5X,A,I2,A)"};
    static const recio::Format UNITS_SCREEN{"(A,/,/,5X,A,A8,A)"};
    static const recio::Format CUTOFF_SCREEN{"(A,/,/,5X,A,A8)"};
    static const RealCheck CUTOFF_CHECK{NOT_BELOW_ZERO, CUTOFF_MESSAGE, true};
    auto& S = RUN_SETTINGS;

    const recio::Out NAME_ITEMS[] = {CLEAR_SCREEN, Q_LABEL_NAME, I, Q_LABEL_NAME_END};
    if (!ASK_TEXT({NAME_SCREEN, NAME_ITEMS}, S.LABEL_NAME[I], TOPIC_LABEL_NAME)) return false;
    const recio::Out UNITS_ITEMS[] = {CLEAR_SCREEN, Q_LABEL_UNITS, S.LABEL_NAME[I], Q_LABEL_UNITS_END};
    if (!ASK_TEXT({UNITS_SCREEN, UNITS_ITEMS}, S.LABEL_UNITS[I], TOPIC_LABEL_UNITS)) return false;
    const recio::Out CUTOFF_ITEMS[] = {CLEAR_SCREEN, Q_LABEL_CUTOFF, S.LABEL_NAME[I]};
    return ASK_REAL({CUTOFF_SCREEN, CUTOFF_ITEMS}, S.LABEL_CUTOFF[I], TOPIC_LABEL_CUTOFF, CUTOFF_CHECK);
}

// One pass of the questions, from the first until the last or a "finish".
void QUESTION_PASS() {
    static const RealCheck BENCH_HEIGHT_CHECK{ABOVE_ZERO, BENCH_HEIGHT_MESSAGE, false};
    static const RealCheck AZIMUTH_CHECK{AZIMUTH_IN_RANGE, AZIMUTH_MESSAGE, false};
    static const RealCheck RADIUS_CHECK{ABOVE_ZERO, RADIUS_MESSAGE, false};
    static const RealCheck PAUSE_CHECK{NOT_BELOW_ZERO, PAUSE_MESSAGE, false};
    constexpr std::int32_t ANY_COUNT = std::numeric_limits<std::int32_t>::min();  // 0 and below pass
    auto& S = RUN_SETTINGS;

    if (!TEXT_QUESTION(Q_INPUT_FILENAME, S.INPUT_FILENAME, TOPIC_INPUT_FILENAME)) return;
    if (!INTEGER_QUESTION(Q_NUMBER_OF_LABELS, S.NUMBER_OF_LABELS, TOPIC_NUMBER_OF_LABELS, ANY_COUNT, MAX_LABELS,
                          MAX_LABELS_MESSAGE))
        return;
    if (!TEXT_QUESTION(Q_HEADER_CARD, S.HEADER_CARD, TOPIC_HEADER_CARD)) return;
    if (!TEXT_QUESTION(Q_SURVEY_CARD, S.SURVEY_CARD, TOPIC_SURVEY_CARD)) return;
    if (!TEXT_QUESTION(Q_ASSAY_CARD, S.ASSAY_CARD, TOPIC_ASSAY_CARD)) return;
    if (!REAL_QUESTION(Q_BENCH_HEIGHT, S.BENCH_HEIGHT, TOPIC_BENCH_HEIGHT, BENCH_HEIGHT_CHECK)) return;
    {
        const recio::Out ITEMS[] = {CLEAR_SCREEN, Q_BASE_ELEV};
        if (!ASK_REAL_IN_PLACE({PROMPT_SCREEN, ITEMS}, S.BASE_ELEV, TOPIC_BASE_ELEV)) return;
    }
    if (!TEXT_QUESTION(Q_COMP_OUT_FILENAME, S.COMP_OUT_FILENAME, TOPIC_COMP_OUT_FILENAME)) return;
    if (!TEXT_QUESTION(Q_VARN_OUT_FILENAME, S.VARN_OUT_FILENAME, TOPIC_VARN_OUT_FILENAME)) return;
    if (!TEXT_QUESTION(Q_VARN_RPT_FILENAME, S.VARN_RPT_FILENAME, TOPIC_VARN_RPT_FILENAME)) return;
    if (!INTEGER_QUESTION(Q_NVARN_SIDES, S.NVARN_SIDES, TOPIC_NVARN_SIDES, MIN_SIDES, MAX_SIDES, MAX_SIDES_MESSAGE))
        return;
    if (!REAL_QUESTION(Q_VARN_AZIMUTH, S.VARN_AZIMUTH, TOPIC_VARN_AZIMUTH, AZIMUTH_CHECK)) return;
    if (!REAL_QUESTION(Q_VARN_RADIUS, S.VARN_RADIUS, TOPIC_VARN_RADIUS, RADIUS_CHECK)) return;
    // The label count as it stands when the label questions begin.
    const std::int32_t LABEL_COUNT = S.NUMBER_OF_LABELS;
    for (I = 1; I <= LABEL_COUNT; ++I) {
        if (!LABEL_QUESTIONS()) return;
    }
    REAL_QUESTION(Q_PAUSE_RATE_SEC, S.PAUSE_RATE_SEC, TOPIC_PAUSE_RATE_SEC, PAUSE_CHECK);
}

}  // namespace

// The dialogue of an interactive run: a pass of the questions, then the summary and the
// menu. E starts a new pass from the first question, Q stops the run, C clears the screen
// and returns to open the run's files; any other answer shows the summary again.
void SETTINGS_DIALOGUE() {
    static const recio::Format CHOICE_MENU{"(/,A,A,A,/,/,A,$)"};
    static const recio::Format MENU_ANSWER{"(A)"};
    static const recio::Format LEAVE_SCREEN{"(/,/,A)"};
    for (;;) {
        QUESTION_PASS();
        for (;;) {
            SHOW_SETTINGS_SUMMARY();
            recio::write(recio::CONSOLE, CHOICE_MENU, {MENU_CONTINUE, MENU_EDIT, MENU_QUIT, MENU_CHOICE});
            recio::read(recio::CONSOLE, MENU_ANSWER, {ONE_CHARACTER_ANSWER});
            const char CHOICE = ONE_CHARACTER_ANSWER[0];
            if (CHOICE == 'E' || CHOICE == 'e') break;
            if (CHOICE == 'Q' || CHOICE == 'q') recio::stop(QUIT_STOP_TEXT);
            if (CHOICE == 'C' || CHOICE == 'c') {
                recio::write(recio::CONSOLE, LEAVE_SCREEN, {CLEAR_SCREEN});
                return;
            }
        }
    }
}
