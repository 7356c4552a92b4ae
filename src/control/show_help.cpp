// SHOW_HELP: the help text of one question of the dialogue, then the Enter wait. The texts
// are the program's fixed description of its inputs and outputs; their wording is fixed.
#include <cstdint>
#include <span>
#include <string_view>

#include "control/control.h"

namespace control {

namespace {

// The help texts, one line a record; each line begins with the blank that the console takes
// as carriage control. Spelling and the double quotes belong to the texts.
constexpr std::string_view TOPIC_1[] = {
    " You must enter the name of the file containing the",
    " drill hole data.  The format for this data is as",
    " follows (assume FORTRAN free or formatted data):",
    " DH_NAME NORTHING EASTING ELEV.  AZIMUTH  DIP   #SURVEYS",
    " SRV_DEPTH   SRV_AZIMUTH   SRV_DIP  (# must match #SURVEYS)",
    " FROM   TO   ROCK   LABEL#1   LABEL#2 ... ",
    "  ...   ..   ....     ...      ... ",
    " * * * * END OF HOLE * * * *",
    " The format for the HEADER CARD is: (A12,3F*.*,2F*.*,I*)",
    " The format for the SURVEY CARD is: (3F*.*)",
    " The format for the ASSAY CARD are:(8F*.*)",
};
// The array's length is deduced from its lines and travels in the span HELP_TEXT holds, so a line
// can be added or dropped without changing a count elsewhere. The sample record holds six values
// for 3 labels: FROM, TO and ROCK, then one grade per label. The question itself refuses only a
// count above MAX_LABELS; 0 or less passes, and the label questions are then skipped.
constexpr std::string_view TOPIC_2[] = {
    " Enter the number of LABELS beyond the ROCK CODE.  For",
    " example, if you have 3 fields beyond the FROM TO and ROCK",
    " you would enter 3.  Thus your ASSAY records would resemble",
    " the following (assuming no recorded data for label 3):",
    " 10.0  15.0  23.0  0.030  0.120  -999.99",
};
// The answer is stored as typed: the dialogue does not check that it is FREE or a well-formed
// format.
constexpr std::string_view TOPIC_3[] = {
    " Enter the HEADER CARD FORMAT for the ASCII Input file.  This",
    " response is either \"FREE\" which assumes a FORTRAN format of",
    " (A12,3F*.*,2F*.*,I*) or as given by the user.  The input is",
    " DH_NAME NORTHING EASTING ELEV.  AZIMUTH  DIP   #SURVEYS",
    " and the DH_NAME will be truncated at 12 characters",
};
constexpr std::string_view TOPIC_4[] = {
    " Enter the SURVEY CARD FORMAT for the ASCII Input file.  This",
    " response is either \"FREE\" which assumes a FORTRAN format of",
    " (3F*.*) or as given by the user.  The input is",
    " SRV_DEPTH   SRV_AZIMUTH   SRV_DIP  with the number of input",
    " lines matching the #SURVEYS in the HEADER CARD input",
};
constexpr std::string_view TOPIC_5[] = {
    " Enter the ASSAY CARD FORMAT for the ASCII Input file.  This",
    " response is either \"FREE\" which assumes a FORTRAN format of",
    " (8F*.*) or as given by the user.  The input is",
    " FROM   TO   ROCK   LABEL#1   LABEL#2 ... with the number of",
    " input lines matching the NUMBER OF LABELS input",
};
// The sample agrees with BENCH_CROSSINGS. The collar at 3404 lies 4 above the 3400 boundary, so
// the first bench gets 4.000 and its middle is 3400 + 5 = 3405. The hole ends at 3404 - 24 *
// sin(60) = 3383.215, which leaves 3390 - 3383.215 = 6.785 for the third. The DEPTH column is thus
// a vertical extent, not a length along the hole.
constexpr std::string_view TOPIC_6[] = {
    " Enter the BENCH HEIGHT that you wish to Composite.  This",
    " will establish the Vertical distance that all drill holes",
    " will be composited to.  For example, a BENCH HEIGHT of 10",
    " feet and the following drill hole (slanted hole) with a",
    " Z-reference of 3400 foot elevation, would produce:",
    " ZXDH-87-123B",
    "  32566.88  456000.0  3404.00   348.0  60.0  0",
    "  0.00   5.00  23.0  .004",
    "  5.00  10.00  23.0  .130",
    " 10.00  15.00  23.0  .045",
    " 15.00  20.00  23.0  .120",
    " 20.00  24.00  23.0  .004",
    "  * * *   END OF HOLE   * * *",
    "             EAST      NORTH    MID_BEN  DEPTH   ROCK   GRADE",
    " 1st Comp: 455999.80  32568.01  3405.00   4.000  23.000 .004",
    " 2nd Comp: 455998.90  32571.96  3395.00  10.000  23.000 .088",
    " 3rd Comp: 455997.90  32576.70  3385.00   6.785  23.000 .061",
};
// Any real is accepted for this setting, negative ones included, because only its remainder
// against the bench height places the boundaries. A downward hole collared exactly at 3400 would
// start with a full 10 foot bench centred on 3395.
constexpr std::string_view TOPIC_7[] = {
    " Enter the Z-reference for bench compositing.  This value",
    " will establish the basis for the vertical distance for a",
    " given bench height to intersect the drill hole.",
    " For example, a BENCH HEIGHT of 10 feet with a Z-origin of",
    " 3400 and a drill hole collar of 3404 will produce bench",
    " composites at levels: 3405 (4 foot), 3395 (10 foot), ...",
};
constexpr std::string_view TOPIC_8[] = {
    " Enter the OUTPUT filename for ASCII bench composites.  This",
    " file will contain the following fields:",
    " REC# DH_NAME EASTING NORTHING  MID_BEN  DELTA  ROCK  GRADES",
    " where DELTA is the difference between the bench reference",
    " and the drill hole collar.",
};
constexpr std::string_view TOPIC_9[] = {
    " Enter the OUTPUT filename for ASCII polygons.  This file",
    " will contain the following fields:",
    " DH_NAME EASTING NORTHING  MID_BEN  DELTA  ROCK  AREA NPTS",
    "  X-COORD    Y-COORD",
    "    ...        ...",
    " where DELTA is the difference between the bench reference",
    " and the drill hole collar, AREA is the POLYGON area and",
    " NPTS is number of xy-pair coordinates following.",
};
constexpr std::string_view TOPIC_10[] = {
    " Enter the OUTPUT filename for the polygon REPORT.  This file",
    " will contain the full polygonal report.",
};
// The question takes MIN_SIDES to MAX_SIDES, both included; a refusal names just the upper limit,
// even when the answer was too small.
constexpr std::string_view TOPIC_11[] = {
    " Enter the number of sides for the polygon template.  This",
    " value defines the number of divisions to which the starting",
    " polygon will be clipped by other intersecting polygons.",
    " For example, a value of 8 would produce a octagon.",
};
// Both ends of the range 0 to MAX_AZIMUTH are accepted.
constexpr std::string_view TOPIC_12[] = {
    " Enter the AZIMUTH for building the polygon template.  This",
    " value defines the starting direction for the polygon to be",
    " clipped by other intersecting polygons.",
    " For example, a value of 4 sides with and AZIMUTH of 315",
    " would produce a square and an AZIMUTH of 0 would produce",
    " square resembling a diamond.",
};
// The value must be above zero. With 4 sides and a radius of 100, the sides lie 100 from the
// centre and the corners about 141.4.
constexpr std::string_view TOPIC_13[] = {
    " Enter the RADIUS for building the polygon template.  This",
    " value defines the distance from the drill hole composite",
    " to the side of the polygon.",
    " NOTE: for a 4 sided polygon the RADIUS will extend to the",
    " side of the polygon, NOT to the corner.",
};
// One text serves the name question of every label, so it cannot mention a label's number; the
// question line above it does.
constexpr std::string_view TOPIC_14[] = {
    " Enter the LABEL names for the grade labels entered.  These",
    " names are the commodities entered in the INPUT file and will",
    " be reflected in the polygon REPORT file.",
};
constexpr std::string_view TOPIC_15[] = {
    " Enter the LABEL name UNITS for the grade labels entered.",
    " These units are the commodity units entered in the INPUT",
    " file and will be reflected in the polygon REPORT file.",
};
// Zero is a valid cutoff. A negative answer is refused, and the refusal shows the cutoff still
// stored, not the one typed.
constexpr std::string_view TOPIC_16[] = {
    " Enter the LABEL CUTOFF values for the grade labels entered.",
    " These values are the commodity cutoffs for each individual",
    " LABEL entered and will be reflected in the final polygon",
    " REPORT file.",
};
// The question accepts any value from 0 up, but show_settings_summary then lowers anything above
// 60, so an answer of 90 ends up as 60.
constexpr std::string_view TOPIC_17[] = {
    " Enter the number of seconds for the graphics program to PAUSE",
    " between plotting levels to the screen.  A value of 0.0 will",
    " cause the program to wait until the ENTER key is issued from",
    " the keyboard.",
};
// The dialogue's own topic numbers end at 17. This text keeps its place at index 19 of HELP_TEXT,
// since the number passed to SHOW_HELP is used directly as the index.
constexpr std::string_view TOPIC_19[] = {
    " Enter the ROCK TONNAGE FACTOR for each ROCK entered.",
    " These values are the tonnage factors for each individual",
    " polygon by rock type and are used to convert volumes into",
    " tons for the final polygon REPORT file.",
};

// The topic that has a number but no text (no question asks for it).
constexpr std::int32_t EMPTY_TOPIC = 18;
// The highest topic number that has a text.
constexpr std::int32_t LAST_TOPIC = 19;

// The text of each topic, 1..LAST_TOPIC (element 0 and topic 18 empty).
constexpr std::span<const std::string_view> HELP_TEXT[LAST_TOPIC + 1] = {
    {},      TOPIC_1,  TOPIC_2,  TOPIC_3,  TOPIC_4,  TOPIC_5,  TOPIC_6,  TOPIC_7,  TOPIC_8, TOPIC_9,
    TOPIC_10, TOPIC_11, TOPIC_12, TOPIC_13, TOPIC_14, TOPIC_15, TOPIC_16, TOPIC_17, {},      TOPIC_19,
};

// Reached for 0, negative numbers and 20 upwards, but not for 18, which shows just the wait line.
constexpr std::string_view NO_HELP = " ** NO HELP AVAILABLE **";

}  // namespace

// Writes the topic's text (an empty record, then its lines; nothing for topic 18; the
// no-help line for a number without a topic), then the wait line, and waits for Enter:
// whatever is typed on that line is ignored. Clears nothing.
void SHOW_HELP(const std::int32_t& HELP_TOPIC) {
    static const recio::Format HELP_LINE{"(A)"};
    // Each slash ends a record, so two empty lines separate the wait text from whatever stands
    // above it.
    static const recio::Format HELP_WAIT{"(/,/,A)"};

    // The range test must come before the table is indexed: HELP_TEXT has elements 0 to 19 and no
    // bounds check of its own.
    if (HELP_TOPIC >= 1 && HELP_TOPIC <= LAST_TOPIC) {
        // The loop would write nothing for the empty span anyway; this test also keeps out the
        // leading empty record.
        if (HELP_TOPIC != EMPTY_TOPIC) {
            // Sets the help apart from the question and answer still on the screen.
            recio::write(recio::CONSOLE, HELP_LINE, {std::string_view()});
            for (std::string_view line : HELP_TEXT[HELP_TOPIC]) {
                recio::write(recio::CONSOLE, HELP_LINE, {line});
            }
        }
    } else {
        recio::write(recio::CONSOLE, HELP_LINE, {NO_HELP});
    }
    recio::write(recio::CONSOLE, HELP_WAIT, {DIALOGUE_WAIT_TEXT});
    // Without this wait the help would vanish at once, because read_answer shows the question
    // again on return and that screen begins with CLEAR_SCREEN.
    recio::wait_for_enter();
}

}  // namespace control
