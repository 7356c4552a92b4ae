// The help texts: the leading empty record, the closing wait, topic 18 and unknown topics.
#include <string>

#include "dialogue_fixture.h"

namespace {

using namespace shared;
using namespace control;

// Runs SHOW_HELP with prepared input and compares the captured console output with the expected
// text. Topic 1 is checked in full, while the other texts are checked by one sample line, their
// line count and their ending. Topic 18 and the unknown numbers have tests of their own, and the
// last test checks what the wait does with typed input.
class ShowHelpTest : public DialogueFixture {};

// Lines are joined by "\r\n" with none after the last, so a comparison that runs to the end of the
// output adds its own "\r\n".
const std::string WAIT_LINES = shown_lines({"", "", "Press Any key to continue"});

TEST_F(ShowHelpTest, TopicOneIsAnEmptyLineElevenLinesAndTheWait) {
    start("\n");
    SHOW_HELP(1);
    EXPECT_EQ(recio::take_console_output(),
              shown_lines({"", "You must enter the name of the file containing the",
                           "drill hole data.  The format for this data is as",
                           "follows (assume FORTRAN free or formatted data):",
                           "DH_NAME NORTHING EASTING ELEV.  AZIMUTH  DIP   #SURVEYS",
                           "SRV_DEPTH   SRV_AZIMUTH   SRV_DIP  (# must match #SURVEYS)",
                           "FROM   TO   ROCK   LABEL#1   LABEL#2 ... ", " ...   ..   ....     ...      ... ",
                           "* * * * END OF HOLE * * * *", "The format for the HEADER CARD is: (A12,3F*.*,2F*.*,I*)",
                           "The format for the SURVEY CARD is: (3F*.*)", "The format for the ASSAY CARD are:(8F*.*)"}) +
                  "\r\n" + WAIT_LINES + "\r\n");
}

// A few lines of each text as shown, with the number of lines after the empty record.
struct TopicCase {
    std::int32_t topic;
    // Excludes the empty record and the wait, so topic 2 with 5 lines gives 5 + 4 = 9 line ends in
    // the whole output.
    int lines;
    // The "\r\n" on both sides makes the match cover a whole line, so extra text before or after
    // it on that line fails the test.
    const char* shown;  // one line that the text shows
};

// Topics 1 and 18 are left out because they have separate tests.
const TopicCase TOPICS[] = {
    {2, 5, "\r\n10.0  15.0  23.0  0.030  0.120  -999.99\r\n"},
    {3, 5, "\r\nresponse is either \"FREE\" which assumes a FORTRAN format of\r\n"},
    {4, 5, "\r\nlines matching the #SURVEYS in the HEADER CARD input\r\n"},
    {5, 5, "\r\nFROM   TO   ROCK   LABEL#1   LABEL#2 ... with the number of\r\n"},
    {6, 17, "\r\n3rd Comp: 455997.90  32576.70  3385.00   6.785  23.000 .061\r\n"},
    {7, 6, "\r\ncomposites at levels: 3405 (4 foot), 3395 (10 foot), ...\r\n"},
    {8, 5, "\r\nREC# DH_NAME EASTING NORTHING  MID_BEN  DELTA  ROCK  GRADES\r\n"},
    {9, 8, "\r\n   ...        ...\r\n"},
    {10, 2, "\r\nwill contain the full polygonal report.\r\n"},
    {11, 4, "\r\nFor example, a value of 8 would produce a octagon.\r\n"},
    {12, 6, "\r\nFor example, a value of 4 sides with and AZIMUTH of 315\r\n"},
    {13, 5, "\r\nside of the polygon, NOT to the corner.\r\n"},
    {14, 3, "\r\nbe reflected in the polygon REPORT file.\r\n"},
    {15, 3, "\r\nEnter the LABEL name UNITS for the grade labels entered.\r\n"},
    {16, 4, "\r\nREPORT file.\r\n"},
    {17, 4, "\r\ncause the program to wait until the ENTER key is issued from\r\n"},
    {19, 4, "\r\nEnter the ROCK TONNAGE FACTOR for each ROCK entered.\r\n"},
};

TEST_F(ShowHelpTest, EveryTopicHasItsText) {
    for (const TopicCase& c : TOPICS) {
        SCOPED_TRACE(c.topic);
        // The wait takes a line of input, so every topic starts with a fresh one.
        start("\n");
        SHOW_HELP(c.topic);
        const std::string out = recio::take_console_output();
        EXPECT_EQ(out.substr(0, 2), "\r\n");  // the empty record first
        EXPECT_EQ(count_of(out, c.shown), 1);
        // The empty record, the text's lines, two empty lines, the wait line.
        EXPECT_EQ(count_of(out, "\r\n"), c.lines + 4);
        // The extra 2 is the "\r\n" that closes the wait line.
        EXPECT_EQ(out.substr(out.size() - WAIT_LINES.size() - 2), WAIT_LINES + "\r\n");
    }
}

// Here even the leading empty record is absent.
TEST_F(ShowHelpTest, TopicEighteenShowsOnlyTheWait) {
    start("\n");
    SHOW_HELP(18);
    EXPECT_EQ(recio::take_console_output(), WAIT_LINES + "\r\n");
}

TEST_F(ShowHelpTest, UnknownTopicsHaveNoHelp) {
    // 0 and 20 lie just outside the topics 1 to 19.
    for (std::int32_t topic : {0, 20, -1}) {
        SCOPED_TRACE(topic);
        start("\n");
        SHOW_HELP(topic);
        EXPECT_EQ(recio::take_console_output(), shown_lines({"** NO HELP AVAILABLE **"}) + "\r\n" + WAIT_LINES + "\r\n");
    }
}

TEST_F(ShowHelpTest, TextTypedAtTheWaitIsIgnored) {
    // The wait must use up the whole first line; a leftover 12 would otherwise be there for the
    // next question to read.
    start("12 help\n5\n");
    SHOW_HELP(18);
    // Starting at 0 shows that the 5 came from the input.
    std::int32_t integer = 0;
    ASK_RESPONSE(SETTINGS_UNIT, RESPONSE_INTEGER, text_placeholder, real_placeholder, integer);
    EXPECT_EQ(integer, 5);
}

}  // namespace
