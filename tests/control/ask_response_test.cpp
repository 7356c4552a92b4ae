// The prompt reader: the help and finish words, blank answers, texts cut or padded, numbers
// converted through the response scratch file, "/" and the error message with its retry.
#include <string>

#include "dialogue_fixture.h"

namespace {

using namespace shared;
using namespace control;

class AskResponseTest : public DialogueFixture {};

const std::string LAST = std::string(15, ' ') + "Last response: ";
const std::string NEW = std::string(15, ' ') + "New  response: ";

struct AnswerCase {
    const char* id;
    std::int32_t mode;
    const char* input;        // console lines
    std::int32_t result;
    float real;               // RVAL after the call (starts at 7.5)
    std::int32_t integer;     // IVAL after the call (starts at 7)
    const char* text;         // TEXT after the call (starts as OLD.PRN, 32 wide)
};

const std::string X64(64, 'X');
const std::string LONG_HELP = X64 + "help\n";  // the word lies beyond the 64 characters kept

const AnswerCase ANSWERS[] = {
    {"blank-real", RESPONSE_REAL, "\n", RESPONSE_REAL, 7.5f, 7, "OLD.PRN"},
    {"blank-integer", RESPONSE_INTEGER, "    \n", RESPONSE_INTEGER, 7.5f, 7, "OLD.PRN"},
    {"blank-text", RESPONSE_TEXT, "\n", RESPONSE_TEXT, 7.5f, 7, "OLD.PRN"},
    {"help-lower", RESPONSE_TEXT, "help\n", RESPONSE_HELP, 7.5f, 7, "OLD.PRN"},
    {"help-inside-name", RESPONSE_TEXT, "WHELP.DAT\n", RESPONSE_HELP, 7.5f, 7, "OLD.PRN"},
    {"help-at-number", RESPONSE_REAL, "HELP\n", RESPONSE_HELP, 7.5f, 7, "OLD.PRN"},
    {"help-mixed-is-text", RESPONSE_TEXT, "Help.dat\n", RESPONSE_TEXT, 7.5f, 7, "Help.dat"},
    {"finish-inside-name", RESPONSE_REAL, "finished.prn\n", RESPONSE_FINISH, 7.5f, 7, "OLD.PRN"},
    {"finish-upper", RESPONSE_INTEGER, "FINISH\n", RESPONSE_FINISH, 7.5f, 7, "OLD.PRN"},
    {"help-wins-over-finish", RESPONSE_TEXT, "finish help\n", RESPONSE_HELP, 7.5f, 7, "OLD.PRN"},
    {"finish-mixed-is-text", RESPONSE_TEXT, "Finish\n", RESPONSE_TEXT, 7.5f, 7, "Finish"},
    {"leading-blanks-stay", RESPONSE_TEXT, "  A.PRN\n", RESPONSE_TEXT, 7.5f, 7, "  A.PRN"},
    {"text-cut-to-width", RESPONSE_TEXT, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n", RESPONSE_TEXT, 7.5f, 7,
     "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
    {"word-beyond-64", RESPONSE_TEXT, LONG_HELP.c_str(), RESPONSE_TEXT, 7.5f, 7, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"real-comma", RESPONSE_REAL, "12,5\n", RESPONSE_REAL, 12.0f, 7, "OLD.PRN"},
    {"real-blank-separated", RESPONSE_REAL, "12 5\n", RESPONSE_REAL, 12.0f, 7, "OLD.PRN"},
    {"real-exponent-e", RESPONSE_REAL, "1.5E2\n", RESPONSE_REAL, 150.0f, 7, "OLD.PRN"},
    {"real-exponent-d", RESPONSE_REAL, "1.5D2\n", RESPONSE_REAL, 150.0f, 7, "OLD.PRN"},
    {"real-without-point", RESPONSE_REAL, " -3\n", RESPONSE_REAL, -3.0f, 7, "OLD.PRN"},
    {"integer-negative", RESPONSE_INTEGER, "-3\n", RESPONSE_INTEGER, 7.5f, -3, "OLD.PRN"},
    {"slash-first-real", RESPONSE_REAL, "/\n", RESPONSE_REAL, 0.0f, 7, "OLD.PRN"},
    {"slash-first-integer", RESPONSE_INTEGER, "/\n", RESPONSE_INTEGER, 7.5f, 0, "OLD.PRN"},
    {"null-first-real", RESPONSE_REAL, ",\n", RESPONSE_REAL, 0.0f, 7, "OLD.PRN"},
};

TEST_F(AskResponseTest, AnswersGiveTheirResultAndValue) {
    for (const AnswerCase& c : ANSWERS) {
        SCOPED_TRACE(c.id);
        start(c.input);
        recio::Text<32> text;
        recio::assign(text, "OLD.PRN");
        float real = 7.5f;
        std::int32_t integer = 7;
        EXPECT_EQ(ASK_RESPONSE(SETTINGS_UNIT, c.mode, text, real, integer), c.result);
        EXPECT_EQ(real, c.real);
        EXPECT_EQ(integer, c.integer);
        EXPECT_EQ(std::string(recio::view(text)), padded<32>(c.text));
        EXPECT_EQ(count_of(recio::take_console_output(), "ERROR IN RESPONSE"), 0);
    }
}

struct RetryCase {
    const char* id;
    std::int32_t mode;
    const char* input;  // a bad answer, then a good one
    float real;
    std::int32_t integer;
};

const RetryCase RETRIES[] = {
    {"point-at-integer", RESPONSE_INTEGER, "12.5\n4\n", 7.5f, 4},
    {"exponent-at-integer", RESPONSE_INTEGER, "1E2\n4\n", 7.5f, 4},
    {"word-at-real", RESPONSE_REAL, "abc\n2\n", 2.0f, 7},
    {"quoted-at-real", RESPONSE_REAL, "'12'\n2\n", 2.0f, 7},
    {"logical-at-real", RESPONSE_REAL, "T\n2\n", 2.0f, 7},
    // A tab is no blank: the answer is converted, finds no value and meets the file's end.
    {"tab-only", RESPONSE_REAL, "\t\n2\n", 2.0f, 7},
};

TEST_F(AskResponseTest, BadNumberShowsErrorAndAsksAgain) {
    for (const RetryCase& c : RETRIES) {
        SCOPED_TRACE(c.id);
        start(c.input);
        float real = 7.5f;
        std::int32_t integer = 7;
        EXPECT_EQ(ASK_RESPONSE(SETTINGS_UNIT, c.mode, text_placeholder, real, integer), c.mode);
        EXPECT_EQ(real, c.real);
        EXPECT_EQ(integer, c.integer);
        const std::string out = recio::take_console_output();
        EXPECT_EQ(count_of(out, "****    ERROR IN RESPONSE    ****"), 1);
        EXPECT_EQ(count_of(out, "New  response: "), 2);
    }
}

TEST_F(AskResponseTest, RealQuestionLayout) {
    start("12,5\n");
    float real = 20.0f;
    ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_REAL, text_placeholder, real, integer_placeholder);
    EXPECT_EQ(recio::take_console_output(), shown_lines({LAST + "     20.00", NEW}));
}

TEST_F(AskResponseTest, IntegerAndTextLayouts) {
    start("\n\n");
    std::int32_t integer = -61;
    ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_INTEGER, text_placeholder, real_placeholder, integer);
    recio::Text<8> name;
    recio::assign(name, "AU");
    ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_TEXT, name, real_placeholder, integer_placeholder);
    // Nothing typed is echoed in a transcript, and the read ends the prompt's line: the next
    // record follows right after the prompt.
    EXPECT_EQ(recio::take_console_output(),
              shown_lines({LAST + "      -61", NEW + LAST + "AU      ", NEW}));
}

TEST_F(AskResponseTest, ErrorLinesThenOnlyTheResponseLines) {
    start("12.5\n3\n");
    std::int32_t integer = 4;
    ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_INTEGER, text_placeholder, real_placeholder, integer);
    EXPECT_EQ(recio::take_console_output(),
              shown_lines({LAST + "        4", NEW + "****    ERROR IN RESPONSE    ****",
                           "            TRY AGAIN", "", "", LAST + "        4", NEW}));
}

TEST_F(AskResponseTest, SlashGivesTheLastConversionOfTheSameKind) {
    start("7\n2.5\nx\n/\n/\n");
    float real = 1.0f;
    std::int32_t integer = 1;
    ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_INTEGER, text_placeholder, real_placeholder, integer);
    EXPECT_EQ(integer, 7);
    ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_REAL, text_placeholder, real, integer_placeholder);
    EXPECT_EQ(real, 2.5f);
    // "x" fails and leaves the real memory alone; the "/" that follows gives 2.5 again.
    real = 9.0f;
    ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_REAL, text_placeholder, real, integer_placeholder);
    EXPECT_EQ(real, 2.5f);
    // The integer memory still holds the 7 of the first answer, not the setting's value.
    integer = 40;
    ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_INTEGER, text_placeholder, real_placeholder, integer);
    EXPECT_EQ(integer, 7);
}

TEST_F(AskResponseTest, EndOfInputIsARunTimeError) {
    start("");
    float real = 1.0f;
    expect_run_time_error([&] { ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_REAL, text_placeholder, real, integer_placeholder); });
}

}  // namespace
