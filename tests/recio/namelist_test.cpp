// Namelist input of the settings group: a key table like the run's settings, the group
// search, names, subscripts, ranges, value lists, and the message of every kind of error.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "recio/engine.h"
#include "recio/errors.h"
#include "recio/line_input_fixture.h"

namespace {

using recio::END_OF_FILE_ERROR;
using recio::Kind;
using recio::NAMELIST_ERROR;
using recio::NamelistKey;
using recio::Text;
using recio::view;
using recio::detail::namelist_read;
using recio::detail::NamelistError;
using recio::detail::Position;
using recio::testing::LinesFixture;

// The element counts size the arrays, go into the key table and show in the messages of the
// subscript errors ("outside 1 to 5", "outside 1 to 50"), so a change here needs those cases
// changed too.
constexpr int LABELS = 5;
constexpr int ROCKS = 50;
// Fills rock_type before a read, so an element that a list doesn't reach keeps a value none of the
// cases assign.
constexpr float MISSING = -999.99f;

// The settings group's 21 keys with their defaults.
struct Settings {
    bool batch_job = false;
    // The length of each text is repeated as a plain number in its row of keys(); the two have to
    // agree, or the row would describe more or fewer characters than the field has.
    Text<32> input_filename{};
    Text<48> header_card{}, survey_card{}, assay_card{};
    std::int32_t number_of_labels = 1;
    float pause_rate_sec = 1.0f, bench_height = 20.0f, base_elev = 0.0f;
    Text<32> comp_out_filename{}, varn_out_filename{}, varn_rpt_filename{};
    std::int32_t nvarn_sides = 4;
    float varn_azimuth = 0.0f, varn_radius = 100.0f;
    // The key table passes the address of the first element with a count and a length, so the
    // elements after it are reached by distance and have to lie without gaps, eight characters
    // each.
    std::array<Text<8>, LABELS> label_name{}, label_units{};
    std::array<float, LABELS> label_cutoff{};
    std::int32_t number_of_rocks = -1;
    std::array<float, ROCKS> rock_type{}, rock_tonnage_fact{};

    // These defaults are part of the expected results: DATA put over characters 1 to 4 of
    // SAMPLE.PRN gives DATALE.PRN, and XYZ from character 7 of LABEL2 gives LABEL2XY. A changed
    // default needs those cases worked out again.
    Settings() {
        recio::assign(input_filename, "SAMPLE.PRN");
        for (auto* card : {&header_card, &survey_card, &assay_card}) recio::assign(*card, "FREE");
        recio::assign(comp_out_filename, "NONE");
        recio::assign(varn_out_filename, "NONE");
        recio::assign(varn_rpt_filename, "VARN.RPT");
        for (int k = 0; k < LABELS; ++k) {
            // Element k carries the number k + 1, since subscripts in the group count from 1.
            recio::assign(label_name[k], "LABEL" + std::to_string(k + 1));
            recio::assign(label_units[k], "OUNCES");
        }
        rock_type.fill(MISSING);
        rock_tonnage_fact.fill(12.5f);
    }

    // A row gives name, kind, element count, characters per text (0 for other kinds) and the
    // address that receives the values. The addresses point into this object, so the table is good
    // while the object lives and stays in place; a copy of the Settings needs a table of its own.
    std::vector<NamelistKey> keys() {
        return {
            {"BATCH_JOB", Kind::Logical, 1, 0, &batch_job},
            {"INPUT_FILENAME", Kind::Text, 1, 32, input_filename.data()},
            {"HEADER_CARD", Kind::Text, 1, 48, header_card.data()},
            {"SURVEY_CARD", Kind::Text, 1, 48, survey_card.data()},
            {"ASSAY_CARD", Kind::Text, 1, 48, assay_card.data()},
            {"NUMBER_OF_LABELS", Kind::Integer, 1, 0, &number_of_labels},
            {"PAUSE_RATE_SEC", Kind::Real, 1, 0, &pause_rate_sec},
            {"BENCH_HEIGHT", Kind::Real, 1, 0, &bench_height},
            {"BASE_ELEV", Kind::Real, 1, 0, &base_elev},
            {"COMP_OUT_FILENAME", Kind::Text, 1, 32, comp_out_filename.data()},
            {"VARN_OUT_FILENAME", Kind::Text, 1, 32, varn_out_filename.data()},
            {"VARN_RPT_FILENAME", Kind::Text, 1, 32, varn_rpt_filename.data()},
            {"NVARN_SIDES", Kind::Integer, 1, 0, &nvarn_sides},
            {"VARN_AZIMUTH", Kind::Real, 1, 0, &varn_azimuth},
            {"VARN_RADIUS", Kind::Real, 1, 0, &varn_radius},
            {"LABEL_NAME", Kind::Text, LABELS, 8, label_name[0].data()},
            {"LABEL_UNITS", Kind::Text, LABELS, 8, label_units[0].data()},
            {"LABEL_CUTOFF", Kind::Real, LABELS, 0, label_cutoff.data()},
            {"NUMBER_OF_ROCKS", Kind::Integer, 1, 0, &number_of_rocks},
            {"ROCK_TYPE", Kind::Real, ROCKS, 0, rock_type.data()},
            {"ROCK_TONNAGE_FACT", Kind::Real, ROCKS, 0, rock_tonnage_fact.data()},
        };
    }
};

// Reads group VARN of `text` into `s`.
NamelistError read_group(std::string_view text, Settings& s, Position* end = nullptr) {
    LinesFixture input = LinesFixture::from_text(text);
    // The rows point into the caller's `s`, so the read stores its values there directly and there
    // is nothing to copy back.
    std::vector<NamelistKey> keys = s.keys();
    Position pos{};
    NamelistError e = namelist_read(input, pos, "VARN", keys);
    // The position is handed back on failure too, as the error is not looked at first.
    if (end != nullptr) *end = pos;
    return e;
}

// Every field compared, so that a case shows any key it changed by mistake.
void expect_same(const Settings& a, const Settings& b) {
    // Reals are compared exactly, which works because the numbers in the cases convert to the same
    // single as the literals beside them. A new setting needs a line here, or a wrong change to it
    // would pass unseen.
    EXPECT_EQ(a.batch_job, b.batch_job);
    EXPECT_EQ(view(a.input_filename), view(b.input_filename));
    EXPECT_EQ(view(a.header_card), view(b.header_card));
    EXPECT_EQ(view(a.survey_card), view(b.survey_card));
    EXPECT_EQ(view(a.assay_card), view(b.assay_card));
    EXPECT_EQ(a.number_of_labels, b.number_of_labels);
    EXPECT_EQ(a.pause_rate_sec, b.pause_rate_sec);
    EXPECT_EQ(a.bench_height, b.bench_height);
    EXPECT_EQ(a.base_elev, b.base_elev);
    EXPECT_EQ(view(a.comp_out_filename), view(b.comp_out_filename));
    EXPECT_EQ(view(a.varn_out_filename), view(b.varn_out_filename));
    EXPECT_EQ(view(a.varn_rpt_filename), view(b.varn_rpt_filename));
    EXPECT_EQ(a.nvarn_sides, b.nvarn_sides);
    EXPECT_EQ(a.varn_azimuth, b.varn_azimuth);
    EXPECT_EQ(a.varn_radius, b.varn_radius);
    for (int k = 0; k < LABELS; ++k) {
        EXPECT_EQ(view(a.label_name[k]), view(b.label_name[k])) << "label " << k + 1;
        EXPECT_EQ(view(a.label_units[k]), view(b.label_units[k])) << "label " << k + 1;
        EXPECT_EQ(a.label_cutoff[k], b.label_cutoff[k]) << "label " << k + 1;
    }
    EXPECT_EQ(a.number_of_rocks, b.number_of_rocks);
    // The arrays compare as wholes, all 50 elements, so a value stored one element too far fails
    // as well.
    EXPECT_EQ(a.rock_type, b.rock_type);
    EXPECT_EQ(a.rock_tonnage_fact, b.rock_tonnage_fact);
}

struct GoodCase {
    const char* id;
    const char* text;
    // Applied to a Settings that holds its defaults; what it doesn't mention is expected
    // unchanged, so an empty function says that the group assigns nothing.
    std::function<void(Settings&)> expected;  // the changes against the defaults
};

// The group is found by its whole name after "&": text before it, group OTHER and the longer name
// VARNISH are passed over, and the name may stand on the line below the "&".
const std::vector<GoodCase> GOOD_CASES = {
    {"group alone", "&VARN /\n", [](Settings&) {}},
    {"group name and slash on lines of their own", "&\n VARN\n/\n", [](Settings&) {}},
    {"comment and another group before", "settings for the north pit\n&OTHER BENCH_HEIGHT = 5.0 /\n&VARN BENCH_HEIGHT = 10.0 /\n",
     [](Settings& s) { s.bench_height = 10.0f; }},
    {"another group name that begins with VARN", "&VARNISH BENCH_HEIGHT = 5.0 /\n&VARN /\n", [](Settings&) {}},
    {"lower-case names", "&varn bench_height = 12.5, Base_Elev = 3400 /", [](Settings& s) {
         // Group and key names match in either case, and 3400 without a point is good for a real.
         s.bench_height = 12.5f;
         s.base_elev = 3400.0f;
     }},
    {"tabs, CR and line ends separate", "&VARN\tBENCH_HEIGHT\r\n=\r\n 10\t/\r\n", [](Settings& s) { s.bench_height = 10.0f; }},
    {"subscript fills one element", "&VARN LABEL_CUTOFF(3) = 1.5 /", [](Settings& s) { s.label_cutoff[2] = 1.5f; }},
    {"subscript with blanks", "&VARN LABEL_CUTOFF ( 4 ) = 1.5 2.5 /", [](Settings& s) {
         // Subscript 4 is index 3; the second value goes on to the fifth and last element.
         s.label_cutoff[3] = 1.5f;
         s.label_cutoff[4] = 2.5f;
     }},
    {"list fills from the first element", "&VARN LABEL_CUTOFF = 1.0, 2.0 /", [](Settings& s) {
         s.label_cutoff[0] = 1.0f;
         s.label_cutoff[1] = 2.0f;
     }},
    {"list ends early at the next name", "&VARN LABEL_CUTOFF = 1.0 2.0 BENCH_HEIGHT = 5 /", [](Settings& s) {
         // Three elements are still free after 2.0, yet BENCH_HEIGHT ends the list, as it follows
         // a finished value. BAD_CASES shows the other side: right after "=", or after a comma
         // that stands apart from the value, such a word is read as a value and refused.
         s.label_cutoff[0] = 1.0f;
         s.label_cutoff[1] = 2.0f;
         s.bench_height = 5.0f;
     }},
    {"label name of two letters", "&VARN LABEL_NAME = 'AU' /", [](Settings& s) { recio::assign(s.label_name[0], "AU      "); }},
    {"label name of ten characters", "&VARN LABEL_NAME(2) = 'GOLD_GRADE' /", [](Settings& s) { recio::assign(s.label_name[1], "GOLD_GRA"); }},
    {"label names over two lines", "&VARN LABEL_NAME = 'AU',\n 'AG' LABEL_UNITS(5) = 'OZ/TON' /", [](Settings& s) {
         recio::assign(s.label_name[0], "AU");
         recio::assign(s.label_name[1], "AG");
         recio::assign(s.label_units[4], "OZ/TON");
     }},
    {"rocks: count with longer lists", "&VARN NUMBER_OF_ROCKS = 2, ROCK_TYPE = 1.0 2.0 3.0,\n ROCK_TONNAGE_FACT = 12.0 13.0 14.0 /",
     [](Settings& s) {
         // The count doesn't limit the lists: with NUMBER_OF_ROCKS at 2 the third type and factor
         // are stored all the same.
         s.number_of_rocks = 2;
         s.rock_type[0] = 1.0f, s.rock_type[1] = 2.0f, s.rock_type[2] = 3.0f;
         s.rock_tonnage_fact[0] = 12.0f, s.rock_tonnage_fact[1] = 13.0f, s.rock_tonnage_fact[2] = 14.0f;
     }},
    {"rocks: count with shorter lists", "&VARN NUMBER_OF_ROCKS = 3 ROCK_TYPE = 23 24 ROCK_TONNAGE_FACT = 12.0 13.0 /",
     [](Settings& s) {
         // Nor does the count fill them: the third rock keeps MISSING and 12.5.
         s.number_of_rocks = 3;
         s.rock_type[0] = 23.0f, s.rock_type[1] = 24.0f;
         s.rock_tonnage_fact[0] = 12.0f, s.rock_tonnage_fact[1] = 13.0f;
     }},
    {"batch T", "&VARN BATCH_JOB = T /", [](Settings& s) { s.batch_job = true; }},
    {"batch .TRUE.", "&VARN BATCH_JOB = .TRUE. /", [](Settings& s) { s.batch_job = true; }},
    {"batch true", "&VARN BATCH_JOB = true /", [](Settings& s) { s.batch_job = true; }},
    {"batch .F. after T", "&VARN BATCH_JOB = T BATCH_JOB = .F. /", [](Settings&) {}},
    {"comma touching the value", "&VARN BENCH_HEIGHT = 10.0, BASE_ELEV = 5 /", [](Settings& s) {
         // The comma goes with the value it touches. After a blank, with the key full, it would
         // become the first character of the next name, as in BAD_CASES.
         s.bench_height = 10.0f;
         s.base_elev = 5.0f;
     }},
    {"slash directly after a value", "&VARN BENCH_HEIGHT = 10.0/ BASE_ELEV = 5", [](Settings& s) { s.bench_height = 10.0f; }},
    {"slash directly after a text", "&VARN INPUT_FILENAME = 'DATA.PRN'/", [](Settings& s) { recio::assign(s.input_filename, "DATA.PRN"); }},
    {"rest of the file is not read", "&VARN /\n&VARN BENCH_HEIGHT = 5 /\n garbage '", [](Settings&) {}},
    {"nulls keep elements", "&VARN LABEL_CUTOFF = , 2.0,, 4.0 /", [](Settings& s) {
         // A null passes over its element: the first comma skips element 1, 2.0 goes to 2, the
         // comma pair skips 3 and 4.0 goes to 4.
         s.label_cutoff[1] = 2.0f;
         s.label_cutoff[3] = 4.0f;
     }},
    {"repeat factor", "&VARN LABEL_CUTOFF = 3*0.5 1.0 ROCK_TYPE(49) = 2*7 /", [](Settings& s) {
         // 3*0.5 covers elements 1 to 3 and 1.0 follows in 4. 2*7 from subscript 49 ends exactly
         // at 50; a count of 3 would be refused.
         s.label_cutoff[0] = s.label_cutoff[1] = s.label_cutoff[2] = 0.5f;
         s.label_cutoff[3] = 1.0f;
         s.rock_type[48] = s.rock_type[49] = 7.0f;
     }},
    {"repeat nulls", "&VARN LABEL_CUTOFF = 2* 9.0 LABEL_NAME = 4*, 'E' /", [](Settings& s) {
         // 2* without a value skips two elements, so 9.0 lands in the third. The comma right after
         // 4* ends that run of nulls and adds none, which puts E in the fifth.
         s.label_cutoff[2] = 9.0f;
         recio::assign(s.label_name[4], "E");
     }},
    {"empty text is a null", "&VARN INPUT_FILENAME = '' /", [](Settings&) {}},
    {"doubled apostrophe and a text over a line end", "&VARN HEADER_CARD = '(A12,3F10.2,\n2F8.2,I5)' ASSAY_CARD = 'IT''S' /",
     [](Settings& s) {
         // A text goes on over the line end, and the two parts join with nothing between them.
         recio::assign(s.header_card, "(A12,3F10.2,2F8.2,I5)");
         recio::assign(s.assay_card, "IT'S");
     }},
    {"character range", "&VARN INPUT_FILENAME(1:4) = 'DATA' LABEL_NAME(2)(7:) = 'XYZ' /", [](Settings& s) {
         // A range changes just the characters it names. LABEL_NAME(2)(7:) reaches from 7 to the
         // end at 8, so the Z of XYZ is dropped.
         recio::assign(s.input_filename, "DATALE.PRN");
         recio::assign(s.label_name[1], "LABEL2XY");
     }},
    {"empty character range", "&VARN INPUT_FILENAME(3:2) = 'X' /", [](Settings&) {}},
    {"key named twice takes the later value", "&VARN NVARN_SIDES = 6 NVARN_SIDES = +8 /", [](Settings& s) { s.nvarn_sides = 8; }},
    {"integers in other bases", "&VARN NVARN_SIDES = 16#3d NUMBER_OF_ROCKS = -2#101 NUMBER_OF_LABELS = 36#Z /",
     [](Settings& s) {
         // The base stands before "#" and the sign before the base: 16#3d is 3*16+13 = 61, -2#101
         // is -5 and 36#Z is 35.
         s.nvarn_sides = 61;
         s.number_of_rocks = -5;
         s.number_of_labels = 35;
     }},
    {"integer limits", "&VARN NVARN_SIDES = 2147483647 NUMBER_OF_ROCKS = -2147483648 /", [](Settings& s) {
         s.nvarn_sides = 2147483647;
         // 2147483648 doesn't fit a 32-bit int, so the lowest value is written as a difference.
         s.number_of_rocks = -2147483647 - 1;
     }},
    {"reals with exponents", "&VARN PAUSE_RATE_SEC = 1.5E1 VARN_RADIUS = 2.5d2 VARN_AZIMUTH = -.5 /", [](Settings& s) {
         // D is taken as an exponent letter for a single too, and -.5 needs no digit before the
         // point.
         s.pause_rate_sec = 15.0f;
         s.varn_radius = 250.0f;
         s.varn_azimuth = -0.5f;
     }},
};

// A key of the longest significant name: what a name has beyond 31 characters is dropped.
TEST(Namelist, LongKeyNamesCompareTheirFirst31Characters) {
    float value = 0.0f;
    NamelistKey key{"ABCDEFGHIJKLMNOPQRSTUVWXYZ_1234", Kind::Real, 1, 0, &value};
    // The name in the text has 34 characters; without the last three, 567, it equals the 31 of the
    // key.
    LinesFixture input({"&VARN abcdefghijklmnopqrstuvwxyz_1234567 = 2.5 /"});
    Position pos{};
    NamelistError e = namelist_read(input, pos, "VARN", std::span<const NamelistKey>(&key, 1));
    EXPECT_EQ(e.code, 0) << e.message;
    EXPECT_EQ(value, 2.5f);
}

TEST(Namelist, AssignsWhatTheGroupNames) {
    for (const GoodCase& c : GOOD_CASES) {
        SCOPED_TRACE(c.id);
        // New for each case, so that nothing assigned by an earlier group is left in it.
        Settings got;
        NamelistError e = read_group(c.text, got);
        EXPECT_EQ(e.code, 0) << e.message;
        Settings expected;
        c.expected(expected);
        expect_same(got, expected);
    }
}

TEST(Namelist, SuccessLeavesThePositionAfterTheSlashLine) {
    Settings s;
    Position end;
    ASSERT_EQ(read_group("comment\n&VARN\n BENCH_HEIGHT = 5 /  rest\nnext\n", s, &end).code, 0);
    EXPECT_EQ(end.line, 3u);
    EXPECT_EQ(end.column, 0u);
}

struct BadCase {
    const char* id;
    const char* text;
    // END_OF_FILE_ERROR is for input that ran out before the group was found or ended,
    // NAMELIST_ERROR for something wrong inside the group.
    int code;
    // Compared in full, so a changed wording needs the table changed. Line numbers in it count
    // from 1, unlike those of Position.
    const char* message;
};

const BadCase BAD_CASES[] = {
    {"no ampersand", "BENCH_HEIGHT = 10\nplain text\n", END_OF_FILE_ERROR, "end of file after line 2: no group &VARN found"},
    {"empty file", "", END_OF_FILE_ERROR, "end of file (the file is empty): no group &VARN found"},
    {"only another group", "&OTHER A = 1 /\n", END_OF_FILE_ERROR, "end of file after line 1: no group &VARN found"},
    {"group name not followed by a blank", "&VARN/\n", END_OF_FILE_ERROR, "end of file after line 1: no group &VARN found"},
    {"no slash", "&VARN BENCH_HEIGHT = 10\n", END_OF_FILE_ERROR, "end of file after line 1: group &VARN not ended by /"},
    {"end before the values", "&VARN\nBENCH_HEIGHT =\n", END_OF_FILE_ERROR, "end of file after line 2: group &VARN not ended by /"},
    {"text not closed", "&VARN\nINPUT_FILENAME = 'DATA.PRN\n/\n", END_OF_FILE_ERROR,
     "end of file after line 3: text for key INPUT_FILENAME not closed by an apostrophe"},
    {"no such key", "&VARN\n BATCH_JOB = F\n BENCH_HIGHT = 10 /", NAMELIST_ERROR, "line 3: no key named BENCH_HIGHT in group VARN"},
    {"ampersand END does not end the group", "&VARN BENCH_HEIGHT = 10\n&END\n", NAMELIST_ERROR, "line 2: no key named &END in group VARN"},
    {"dollar END does not end the group", "&VARN LABEL_CUTOFF = 1\n$END\n", NAMELIST_ERROR, "line 2: no key named $END in group VARN"},
    {"equals without a name", "&VARN = 10 /", NAMELIST_ERROR, "line 1: '=' without a key name before it"},
    {"parenthesis without a name", "&VARN\n (2) = 10 /", NAMELIST_ERROR, "line 2: '(' without a key name before it"},
    {"no equals after the name", "&VARN BENCH_HEIGHT 10 /", NAMELIST_ERROR,
     "line 1: '=' expected after key name BENCH_HEIGHT, found '1'"},
    {"subscript out of range", "&VARN LABEL_CUTOFF(6) = 1 /", NAMELIST_ERROR, "line 1: subscript 6 outside 1 to 5 for key LABEL_CUTOFF"},
    {"subscript zero", "&VARN ROCK_TYPE(0) = 1 /", NAMELIST_ERROR, "line 1: subscript 0 outside 1 to 50 for key ROCK_TYPE"},
    {"subscript not a number", "&VARN ROCK_TYPE(-1) = 1 /", NAMELIST_ERROR, "line 1: subscript (-1) of key ROCK_TYPE is not a whole number"},
    {"second subscript", "&VARN ROCK_TYPE(1)(2) = 1 /", NAMELIST_ERROR, "line 1: second subscript on key ROCK_TYPE"},
    {"two subscripts in one", "&VARN ROCK_TYPE(1,2) = 1 /", NAMELIST_ERROR, "line 1: second subscript on key ROCK_TYPE"},
    {"subscript on a single key", "&VARN BENCH_HEIGHT(1) = 1 /", NAMELIST_ERROR, "line 1: subscript on single-valued key BENCH_HEIGHT"},
    {"range on a number", "&VARN BENCH_HEIGHT(1:2) = 1 /", NAMELIST_ERROR,
     "line 1: character range on key BENCH_HEIGHT, which is not a text"},
    {"range outside the text", "&VARN LABEL_NAME(1)(2:9) = 'A' /", NAMELIST_ERROR,
     "line 1: character range (2:9) outside the text of key LABEL_NAME (1 to 8)"},
    {"range from zero", "&VARN INPUT_FILENAME(0:3) = 'A' /", NAMELIST_ERROR,
     "line 1: character range (0:3) outside the text of key INPUT_FILENAME (1 to 32)"},
    {"range not j:k", "&VARN INPUT_FILENAME(A:3) = 'A' /", NAMELIST_ERROR,
     "line 1: character range (A:3) of key INPUT_FILENAME is not of the form (j:k)"},
    {"integer with a point", "&VARN NUMBER_OF_LABELS = 2.0 /", NAMELIST_ERROR,
     "line 1: value 2.0 for integer key NUMBER_OF_LABELS is not a whole number"},
    {"integer beyond range", "&VARN NVARN_SIDES = 2147483648 /", NAMELIST_ERROR,
     "line 1: value 2147483648 for integer key NVARN_SIDES is outside the 32-bit range"},
    {"base out of range", "&VARN NVARN_SIDES = 37#1 /", NAMELIST_ERROR,
     "line 1: value 37#1 for integer key NVARN_SIDES has a base outside 2 to 36"},
    {"digit beyond the base", "&VARN NVARN_SIDES = 2#102 /", NAMELIST_ERROR,
     "line 1: value 2#102 for integer key NVARN_SIDES is not a whole number"},
    {"file name without apostrophes", "&VARN INPUT_FILENAME = DATA.PRN /", NAMELIST_ERROR,
     "line 1: value DATA.PRN for text key INPUT_FILENAME is not between apostrophes"},
    {"text for a number", "&VARN BENCH_HEIGHT = '10' /", NAMELIST_ERROR, "line 1: text in apostrophes for real key BENCH_HEIGHT"},
    {"number for a logical", "&VARN BATCH_JOB = 1 /", NAMELIST_ERROR, "line 1: value 1 for logical key BATCH_JOB is not T or F"},
    {"other letter for a logical", "&VARN BATCH_JOB = .YES. /", NAMELIST_ERROR,
     "line 1: value .YES. for logical key BATCH_JOB is not T or F"},
    {"real that is no number", "&VARN BENCH_HEIGHT = 1.5.3 /", NAMELIST_ERROR, "line 1: value 1.5.3 for real key BENCH_HEIGHT is not a number"},
    {"real beyond single range", "&VARN BENCH_HEIGHT = 1E39 /", NAMELIST_ERROR,
     "line 1: value 1E39 for real key BENCH_HEIGHT is beyond the single-precision range"},
    {"value beyond the last element", "&VARN BENCH_HEIGHT = 10 20 /", NAMELIST_ERROR,
     "line 1: no key named 20 in group VARN (read as a key name after the last value of BENCH_HEIGHT)"},
    {"repeat past the last element", "&VARN LABEL_CUTOFF(4) = 3*1.0 /", NAMELIST_ERROR,
     "line 1: repeat count 3 runs past the last element of key LABEL_CUTOFF"},
    {"repeat count below 1", "&VARN LABEL_CUTOFF = 0*1.0 /", NAMELIST_ERROR, "line 1: repeat count 0 below 1 for key LABEL_CUTOFF"},
    {"repeat of a text", "&VARN LABEL_NAME = 2*'AU' /", NAMELIST_ERROR, "line 1: repeat count with a text value for key LABEL_NAME"},
    {"blank before comma, no elements left", "&VARN\n BENCH_HEIGHT = 10.0 ,\n BASE_ELEV = 5 /", NAMELIST_ERROR,
     "line 2: no key named ,BASE_ELEV in group VARN (read as a key name after the last value of BENCH_HEIGHT)"},
    {"blank before comma, elements left", "&VARN LABEL_CUTOFF = 1.0 , BENCH_HEIGHT = 5 /", NAMELIST_ERROR,
     "line 1: value BENCH_HEIGHT for real key LABEL_CUTOFF is not a number"},
    {"comma at the next line's start", "&VARN BENCH_HEIGHT = 10.0\n, BASE_ELEV = 5 /", NAMELIST_ERROR,
     "line 2: no key named ,BASE_ELEV in group VARN (read as a key name after the last value of BENCH_HEIGHT)"},
    {"name read as a value right after the equals", "&VARN BENCH_HEIGHT = BASE_ELEV = 5 /", NAMELIST_ERROR,
     "line 1: value BASE_ELEV for real key BENCH_HEIGHT is not a number"},
    {"error line counts from the file's start", "\n\n&VARN\n\nNVARN_SIDES = 4\nNVARN_SIDES = x /", NAMELIST_ERROR,
     "line 6: value x for integer key NVARN_SIDES is not a whole number"},
};

TEST(Namelist, RefusesAWrongGroupWithItsLineAndWhatWasWrong) {
    for (const BadCase& c : BAD_CASES) {
        SCOPED_TRACE(c.id);
        // What the group stored before the error isn't compared: this test fixes the code and the
        // message, not the state of the settings.
        Settings s;
        NamelistError e = read_group(c.text, s);
        EXPECT_EQ(e.code, c.code);
        EXPECT_EQ(e.message, c.message);
    }
}

}  // namespace
