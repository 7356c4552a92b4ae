// ASK_RESPONSE: reads the answer to one console question of the dialogue, shows the value
// the setting holds now, and turns a typed number into a value through the response
// scratch file (written, rewound and read back free-form).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "control/control.h"

namespace control {

// The values read back from the response scratch file. They live for the whole run and
// change only when a read assigns a value, so an answer "/" (or a null) gives the value
// the last conversion of the same kind left: 0 before the first one.
float CONVERTED_REAL = 0.0f;
std::int32_t CONVERTED_INTEGER = 0;

namespace {

// The width of one answer line: a longer line is cut, a shorter one filled with blanks.
constexpr std::size_t RESPONSE_WIDTH = 64;

constexpr std::string_view LAST_RESPONSE = " Last response: ";
constexpr std::string_view NEW_RESPONSE = " New  response: ";

// The words that turn an answer into a request: only these exact forms count.
constexpr std::string_view HELP_UPPER = "HELP";
constexpr std::string_view HELP_LOWER = "help";
constexpr std::string_view FINISH_UPPER = "FINISH";
constexpr std::string_view FINISH_LOWER = "finish";

// What ASK_RESPONSE is given for the two kinds that a question does not ask: never read or
// written.
struct Placeholders {
    recio::Text<1> TEXT{' '};
    float RVAL = 0.0f;
    std::int32_t IVAL = 0;
};

bool all_blanks(std::string_view text) {
    for (char c : text) {
        if (c != ' ') return false;  // only the blank counts, a tab does not
    }
    return true;
}

// Shows the value held now, under the layout of the mode.
void show_last_response(const std::int32_t& mode, std::span<char> text, const float& rval,
                        const std::int32_t& ival) {
    static const recio::Format LAST_REAL{"(15X,A,F10.2)"};
    static const recio::Format LAST_INTEGER{"(15X,A,I9)"};
    static const recio::Format LAST_TEXT{"(15X,A,A)"};
    if (mode == RESPONSE_REAL) {
        recio::write(recio::CONSOLE, LAST_REAL, {LAST_RESPONSE, rval});
    } else if (mode == RESPONSE_INTEGER) {
        recio::write(recio::CONSOLE, LAST_INTEGER, {LAST_RESPONSE, ival});
    } else {
        recio::write(recio::CONSOLE, LAST_TEXT,
                     {LAST_RESPONSE, std::string_view(text.data(), text.size())});
    }
}

}  // namespace

// Shows the last response and reads answers until one is help, finish, blank, a text, or a
// number that converts. Returns RESPONSE_HELP or RESPONSE_FINISH (value unchanged), else
// MODE with the value typed or kept. A number that does not convert gets the error lines
// and the "Last response:" and "New  response:" lines again; the screen is not cleared.
std::int32_t ASK_RESPONSE(std::int32_t& SETTINGS_UNIT, const std::int32_t& MODE, std::span<char> TEXT,
                          float& RVAL, std::int32_t& IVAL) {
    static const recio::Format NEW_RESPONSE_PROMPT{"(15X,A,$)"};
    static const recio::Format ANSWER{"(A)"};
    static const recio::Format RESPONSE_ERROR{
        "(' ****    ERROR IN RESPONSE    ****',/,'             TRY AGAIN',/,/)"};

    // The answer as typed, cut or padded to its 64 characters.
    recio::Text<RESPONSE_WIDTH> RESPONSE_LINE{};
    for (;;) {
        show_last_response(MODE, TEXT, RVAL, IVAL);
        recio::write(recio::CONSOLE, NEW_RESPONSE_PROMPT, {NEW_RESPONSE});
        recio::read(recio::CONSOLE, ANSWER, {RESPONSE_LINE});
        const std::string_view line = recio::view(RESPONSE_LINE);

        // Help wins over finish when an answer holds both.
        if (recio::contains(line, HELP_UPPER) || recio::contains(line, HELP_LOWER)) return RESPONSE_HELP;
        if (recio::contains(line, FINISH_UPPER) || recio::contains(line, FINISH_LOWER)) return RESPONSE_FINISH;
        if (all_blanks(line)) return MODE;
        if (MODE == RESPONSE_TEXT) {
            recio::assign(TEXT, line);  // leading blanks stay: the text is taken as typed
            return RESPONSE_TEXT;
        }

        // A number: the answer becomes the first record of the scratch file and is read
        // back as free-form input.
        recio::rewind(SETTINGS_UNIT);
        recio::write(SETTINGS_UNIT, ANSWER, {RESPONSE_LINE});
        recio::rewind(SETTINGS_UNIT);
        if (MODE == RESPONSE_REAL) {
            if (recio::read_free_status(SETTINGS_UNIT, {CONVERTED_REAL}) == 0) {
                RVAL = CONVERTED_REAL;
                return RESPONSE_REAL;
            }
        } else {
            if (recio::read_free_status(SETTINGS_UNIT, {CONVERTED_INTEGER}) == 0) {
                IVAL = CONVERTED_INTEGER;
                return RESPONSE_INTEGER;
            }
        }
        recio::write(recio::CONSOLE, RESPONSE_ERROR);
    }
}

std::int32_t ask_value(std::int32_t& SETTINGS_UNIT, float& RVAL) {
    Placeholders unused;
    return ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_REAL, unused.TEXT, RVAL, unused.IVAL);
}

std::int32_t ask_value(std::int32_t& SETTINGS_UNIT, std::int32_t& IVAL) {
    Placeholders unused;
    return ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_INTEGER, unused.TEXT, unused.RVAL, IVAL);
}

std::int32_t ask_value(std::int32_t& SETTINGS_UNIT, std::span<char> TEXT) {
    Placeholders unused;
    return ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_TEXT, TEXT, unused.RVAL, unused.IVAL);
}

}  // namespace control
