// Formatted input under a FORMAT: numeric fields (blanks, implied decimal point, exponent
// forms, scale factor), logicals and texts, positioning, "/", reversion, the users' card
// formats, and the result and position of reads that fail.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "recio/engine.h"
#include "recio/errors.h"
#include "recio/line_input_fixture.h"
#include "recio/recio.h"

namespace {

using recio::END_OF_FILE;
using recio::FORMAT_ERROR;
using recio::Format;
using recio::In;
using recio::INVALID_NUMBER;
using recio::Text;
using recio::detail::Position;
using recio::testing::LinesFixture;

// Runs one read of `lines` from `pos`, writing through `items` into the caller's variables, and
// returns the result code. The input is built anew on each call, so `pos` alone carries over: a
// caller that reuses it must reset it first. The layout goes through the aborting constructor, so
// `text` must compile.
int read(const char* text, std::vector<std::string> lines, Position& pos, std::vector<In> items) {
    Format format{text};
    LinesFixture input(std::move(lines));
    return recio::detail::format_read(format.compiled(), input, pos, items);
}

// One numeric field read into a single and into a double; `expected` is the decimal text
// that the field stands for, converted by the C library straight to each type.
struct NumberCase {
    const char* id;
    const char* format;
    const char* line;
    const char* expected;
};

// Without a point in the field, the last d digits are decimals: "12345" under F10.2 is 123.45.
// Blanks are dropped by default, so "5" under F5.2 is .05; under BZ the blanks that pad the short
// line count as zeros, giving 50000 and so 500.00.
TEST(FormatRead, BringsRealFieldsToStandardFormThenConverts) {
    // A scale factor applies to fields without an exponent: 2P divides 1.5 by 100, but leaves
    // 1.5E2 at 150. The exponent letter may be missing when a sign is there, as in "1.5+2".
    const NumberCase cases[] = {
        {"point", "(F10.2)", "      1.5", "1.5"},
        {"implied-point", "(F10.2)", "     12345", "123.45"},
        {"implied-short", "(F5.2)", "5", ".05"},
        {"bz-trailing-zeros", "(BZ,F5.2)", "5", "500.00"},
        {"bn-inner-blanks", "(F10.2)", "  1 2 3 4", "12.34"},
        {"all-blank", "(F5.2)", "     ", "0"},
        {"short-record", "(F5.2)", "", "0"},
        {"exponent-e", "(F10.2)", "1.5E2", "150"},
        {"exponent-d", "(F10.2)", "1.5D2", "150"},
        {"exponent-signed", "(F10.2)", "1.5E+2", "150"},
        {"exponent-sign-only", "(F10.2)", "1.5+2", "150"},
        {"exponent-negative", "(E10.2)", "1.5-2", "0.015"},
        {"exponent-implied-point", "(F10.2)", "15E2", "15"},
        {"exponent-lower-case", "(D10.2)", "-2.5d1", "-25"},
        {"exponent-blank-inside", "(F10.2)", "  1.5 E 2", "150"},
        {"scale-without-exponent", "(2P,F10.2)", "1.5", "0.015"},
        {"scale-with-exponent", "(2P,F10.2)", "1.5E2", "150"},
        {"g-field", "(G10.3)", "  -7.25", "-7.25"},
        {"missing-value", "(F10.2)", "   -999.99", "-999.99"},
        {"straight-to-type", "(F30.0)", "1.000000059604644775390626", "1.000000059604644775390626"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.id);
        // No case expects -7, so a read that left the variable untouched could not pass.
        float single = -7.0f;
        double dbl = -7.0;
        Position pos;
        EXPECT_EQ(read(c.format, {c.line}, pos, {In(single)}), 0);
        // Compared without tolerance, so the field must be rounded once, straight to the type. The
        // last case lies just above 1 + 2^-24, halfway between two singles: a double would drop
        // the excess, and the tie would then go to 1.0.
        EXPECT_EQ(single, std::strtof(c.expected, nullptr));
        // The first read moved past the single line; without this reset the second would meet the
        // end of the input.
        pos = Position{};
        EXPECT_EQ(read(c.format, {c.line}, pos, {In(dbl)}), 0);
        EXPECT_EQ(dbl, std::strtod(c.expected, nullptr));
    }
    // Through a double first, the text above would round to 1.0 as a single.
    EXPECT_NE(std::strtof("1.000000059604644775390626", nullptr), 1.0f);
}

// `value` is what the variable holds after the read; -7 means that a failed read left it alone.
struct IntegerCase {
    const char* id;
    const char* format;
    const char* line;
    int result;
    std::int32_t value;
};

// Leading blanks are ignored even under BZ, while inner ones become zeros there: "  1 2" is 102,
// against 12 by default. A blank field is 0. A point, an exponent, a lone sign or a value beyond
// 32 bits fails the read.
TEST(FormatRead, ReadsIntegerFields) {
    const IntegerCase cases[] = {
        {"plain", "(I5)", "   42", 0, 42},
        {"negative", "(I5)", "  -12", 0, -12},
        {"bn", "(I5)", " 1 2 ", 0, 12},
        {"bz", "(BZ,I5)", "  1 2", 0, 102},
        {"blank", "(I5)", "", 0, 0},
        {"field-width-only", "(I2)", "123", 0, 12},
        {"point", "(I5)", " 12.5", INVALID_NUMBER, -7},
        {"sign-alone", "(I3)", "  +", INVALID_NUMBER, -7},
        {"overflow", "(I12)", " 99999999999", INVALID_NUMBER, -7},
        {"exponent", "(I5)", "  1E2", INVALID_NUMBER, -7},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.id);
        std::int32_t value = -7;
        Position pos;
        EXPECT_EQ(read(c.format, {c.line}, pos, {In(value)}), c.result);
        EXPECT_EQ(value, c.value);
    }
}

TEST(FormatRead, ReadsLogicalsAndTexts) {
    bool flag = false;
    Position pos;
    EXPECT_EQ(read("(L5)", {"  .T"}, pos, {In(flag)}), 0);
    EXPECT_TRUE(flag);
    // The assignment yields `pos` itself, so it is reset before the call and still receives the
    // end position.
    EXPECT_EQ(read("(L3)", {" f"}, pos = {}, {In(flag)}), 0);
    EXPECT_FALSE(flag);
    EXPECT_EQ(read("(L2)", {" X"}, pos = {}, {In(flag)}), INVALID_NUMBER);

    struct TextCase {
        const char* id;
        const char* format;
        const char* line;
        const char* text;  // six characters
    };
    // A field narrower than the item fills it from the left and pads with blanks; a wider one
    // gives its rightmost characters, so A8 into six drops "AB". A bare A reads as many characters
    // as the item holds.
    const TextCase cases[] = {
        {"short-line-padded", "(A6)", "DDH", "DDH   "},
        {"narrow-field-left", "(A4)", "ABCDEFGH", "ABCD  "},
        {"wide-field-rightmost", "(A8)", "ABCDEFGH", "CDEFGH"},
        {"item-width", "(A)", "ABCDEFGH", "ABCDEF"},
        {"blanks-as-they-stand", "(A6)", " A B  ", " A B  "},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.id);
        Text<6> text{};
        pos = {};
        EXPECT_EQ(read(c.format, {c.line}, pos, {In(text)}), 0);
        EXPECT_EQ(recio::view(text), c.text);
    }
}

// The users' card formats: a header card under a valid format, and the end-of-hole line,
// which no numeric field of an assay format converts.
TEST(FormatRead, ReadsCardsUnderUserFormats) {
    // The fields span 12 + 3 x 10 + 2 x 8 + 4 = 62 columns, the length of the card below. Points
    // written on the card override the two implied decimals, so 456000.0 stays as it is.
    Format header{"(A12,3F10.2,2F8.2,I4)                          "};
    // The second record is not read; it is where the position must stand afterwards.
    LinesFixture input({"ZXDH-87-123B  32566.88  456000.0   3404.00   348.0    60.0   0", "next"});
    Text<12> name{};
    float northing = 0, easting = 0, elev = 0, azimuth = 0, dip = 0;
    std::int32_t surveys = -1;
    // The items must follow the order and kinds of the descriptors.
    const std::vector<In> card{In(name), In(northing), In(easting), In(elev), In(azimuth), In(dip), In(surveys)};
    Position pos;
    ASSERT_EQ(recio::detail::format_read(header.compiled(), input, pos, card), 0);
    EXPECT_EQ(recio::view(name), "ZXDH-87-123B");
    EXPECT_EQ(northing, 32566.88f);
    EXPECT_EQ(easting, 456000.0f);
    EXPECT_EQ(elev, 3404.0f);
    EXPECT_EQ(azimuth, 348.0f);
    EXPECT_EQ(dip, 60.0f);
    EXPECT_EQ(surveys, 0);
    EXPECT_EQ(pos.line, 1u);
    EXPECT_EQ(pos.column, 0u);

    // The first field is " * * * * E", ten characters that are no number, so the read fails before
    // it stores anything.
    float from = -7, to = -7, rock = -7;
    pos = {};
    EXPECT_EQ(read("(3F10.2)", {" * * * * END OF HOLE * * * *"}, pos, {In(from), In(to), In(rock)}), INVALID_NUMBER);
    EXPECT_EQ(from, -7.0f);
}

struct RecordsCase {
    const char* id;
    const char* format;
    std::vector<std::string> lines;
    // Line and column count from 0: {0, 3} starts at the fourth character of the first line.
    Position start;
    int result;
    std::vector<std::int32_t> values;  // the items after the read (-7: untouched)
    Position end;
};

// A read that succeeds ends at the start of the next record, even with no items or with characters
// left over. One that fails stops at the record it could not finish, keeping the starting column
// if that is the first, and the items already read keep their values.
TEST(FormatRead, PositionsMovesToRecordsAndReportsWhereItStops) {
    // In "reversion-group" the first line gives 1, 2 and 3; the items left restart at 2(I3) on the
    // second line, giving 4 and 5. With no item left, ":" ends the read before the "/", whereas a
    // "/" without it still asks for another record and meets the end of the input.
    const RecordsCase cases[] = {
        {"t", "(T5,I2)", {"xxxx42"}, {}, 0, {42}, {1, 0}},
        {"x", "(4X,I2)", {"xxxx42"}, {}, 0, {42}, {1, 0}},
        {"tl-rereads", "(I2,TL2,I2)", {"12"}, {}, 0, {12, 12}, {1, 0}},
        {"tr", "(TR1,I1)", {"x5"}, {}, 0, {5}, {1, 0}},
        {"literal-skipped", "(2X,'AB',I2)", {"xxyy42"}, {}, 0, {42}, {1, 0}},
        {"slash", "(I2,/,I2)", {"1", "2", "3"}, {}, 0, {1, 2}, {2, 0}},
        {"reversion-group", "(I2,2(I3))", {" 1  2  3", "  4  5"}, {}, 0, {1, 2, 3, 4, 5}, {2, 0}},
        {"reversion-start", "(2I3)", {"  1  2", "  3"}, {}, 0, {1, 2, 3}, {2, 0}},
        {"no-items", "(A)", {"abc", "def"}, {}, 0, {}, {1, 0}},
        {"from-column", "(I3)", {"abc 42"}, {0, 3}, 0, {42}, {1, 0}},
        {"eof-at-start", "(I2)", {}, {}, END_OF_FILE, {-7}, {0, 0}},
        {"eof-at-slash", "(I2,/,I2)", {"1"}, {}, END_OF_FILE, {1, -7}, {1, 0}},
        {"bad-second-record", "(I2,/,I2)", {"1", "xx"}, {}, INVALID_NUMBER, {1, -7}, {1, 0}},
        {"bad-first-record-keeps-column", "(I3)", {"abc xx"}, {0, 3}, INVALID_NUMBER, {-7}, {0, 3}},
        {"no-descriptor-for-items", "('AB')", {"AB"}, {}, FORMAT_ERROR, {-7}, {0, 0}},
        {"eof-at-reversion", "(I2)", {" 1"}, {}, END_OF_FILE, {1, -7}, {1, 0}},
        {"colon-before-slash", "(I2,:,/,I2)", {" 1"}, {}, 0, {1}, {1, 0}},
        {"slash-before-data-without-item", "(I2,/,I2)", {" 1"}, {}, END_OF_FILE, {1}, {1, 0}},
    };
    for (const RecordsCase& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<std::int32_t> values(c.values.size(), -7);
        // The items refer to the elements of `values`, which must not be resized while they are in
        // use.
        std::vector<In> items(values.begin(), values.end());
        Position pos = c.start;
        EXPECT_EQ(read(c.format, c.lines, pos, items), c.result);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(pos.line, c.end.line);
        EXPECT_EQ(pos.column, c.end.column);
    }
}

// The mismatch comes back as a result code, where the writer treats it as a program fault. The
// kind is checked ahead of the characters: "AB" under F4.0 into a text gives FORMAT_ERROR, not
// INVALID_NUMBER.
TEST(FormatRead, DescriptorOfAnotherKindThanTheItemFailsTheRead) {
    std::int32_t whole = -7;
    float real = -7;
    Text<4> text{};
    Position pos;
    EXPECT_EQ(read("(F5.2)", {"1.5"}, pos, {In(whole)}), FORMAT_ERROR);
    EXPECT_EQ(read("(I5)", {"1"}, pos = {}, {In(real)}), FORMAT_ERROR);
    EXPECT_EQ(read("(A4)", {"1"}, pos = {}, {In(real)}), FORMAT_ERROR);
    EXPECT_EQ(read("(F4.0)", {"AB"}, pos = {}, {In(text)}), FORMAT_ERROR);
    EXPECT_EQ(whole, -7);
    EXPECT_EQ(real, -7.0f);
}

// 1E39 is above the largest single, about 3.4E38, but well within a double. The single keeps its
// old value instead of becoming infinity.
TEST(FormatRead, OutOfRangeValueFailsForASingleButNotForADouble) {
    float single = -7;
    double dbl = -7;
    Position pos;
    EXPECT_EQ(read("(F10.0)", {"1E39"}, pos, {In(single)}), INVALID_NUMBER);
    EXPECT_EQ(single, -7.0f);
    EXPECT_EQ(read("(F10.0)", {"1E39"}, pos = {}, {In(dbl)}), 0);
    EXPECT_EQ(dbl, 1e39);
}

}  // namespace
