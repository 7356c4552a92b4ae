// Formatted output: the records one write makes under a FORMAT, field by field (widths,
// asterisks, the rounding of singles and doubles, signs), the positioning and record ends,
// the stop at the first descriptor without an item, reversion and "$".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recio/engine.h"
#include "recio/format_internal.h"
#include "recio/recio.h"

namespace {

using recio::Format;
using recio::Out;
using recio::detail::Records;

// The literal behind an item picks its kind: 1.5f goes in as a single and 22.5 as a double, which
// changes the digits kept, so an added or dropped f can change the expected record.
struct WriteCase {
    const char* id;
    const char* format;
    std::vector<Out> items;
    std::vector<std::string> records;
};

// The whole Records comes back, not just its lines, because the tests of "$" also need
// keep_cursor.
Records write(const char* text, const std::vector<Out>& items) {
    Format format{text};
    Records out;
    recio::detail::format_write(format.compiled(), items, out);
    return out;
}

// The full list of records is compared, which makes a missing or extra record fail as well as a
// wrong column.
void check(const WriteCase* begin, const WriteCase* end) {
    for (const WriteCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->id);
        EXPECT_EQ(write(c->format, c->items).lines, c->records);
    }
}

TEST(FormatWrite, EditsNumbersRightJustifiedOrAsterisks) {
    // I5.3 turns 7 into 007 and pads it to five columns, while I3.0 gives 0 no digits at all. F3.0
    // needs four columns for "100." and so fills with asterisks. The sign is settled after
    // rounding: -0.004 under F6.2 becomes .00 without a minus, -0.005 becomes -.01. 2P multiplies
    // 1.5 by 100 before it is edited.
    const WriteCase cases[] = {
        {"i-plain", "(I5)", {42}, {"   42"}},
        {"i-negative", "(I5)", {-42}, {"  -42"}},
        {"i-fills", "(I3)", {-99}, {"-99"}},
        {"i-too-wide", "(I3)", {1000}, {"***"}},
        {"i-minus-too-wide", "(I2)", {-10}, {"**"}},
        {"i-minimum-digits", "(I5.3)", {7}, {"  007"}},
        {"i-zero-minimum", "(I3.0)", {0}, {"   "}},
        {"i-sp", "(SP,I4,SS,I4)", {5, 5}, {"  +5   5"}},
        {"f-plain", "(F8.3)", {1.25f}, {"   1.250"}},
        {"f-too-wide", "(F5.1)", {12345.0f}, {"*****"}},
        {"f-three-zero", "(F3.0)", {100.0f}, {"***"}},
        {"f-code", "(F3.0)", {5.0f}, {" 5."}},
        {"f-no-leading-zero", "(F9.3)", {0.004f}, {"     .004"}},
        {"f-zero", "(F8.3)", {0.0f}, {"    .000"}},
        {"f-negative-zero", "(F6.2)", {-0.004f}, {"   .00"}},
        {"f-minus-zero-item", "(F6.2)", {-0.0f}, {"   .00"}},
        {"f-negative-rounds-away", "(F6.2)", {-0.005f}, {"  -.01"}},
        {"f-whole-half-up", "(F7.0)", {22.5}, {"    23."}},
        {"f-tons", "(F12.0)", {1234.4}, {"       1234."}},
        {"f-whole-zero", "(F12.0)", {0.3}, {"          0."}},
        {"f-whole-negative-zero", "(F7.0)", {-0.4}, {"     0."}},
        {"f-sp", "(SP,F6.2,SS,F6.2)", {1.5f, 1.5f}, {" +1.50  1.50"}},
        {"f-scale-up", "(2P,F8.2)", {1.5f}, {"  150.00"}},
        {"f-scale-down", "(-1P,F6.3)", {1.5f}, {"  .150"}},
        {"f-missing-value", "(F9.3)", {-999.99f}, {" -999.990"}},
    };
    check(std::begin(cases), std::end(cases));
}

// A single keeps 7 significant digits and a double 16, rounded half up on the exact binary
// value; that decimal is then rounded half up to the field's decimals.
TEST(FormatWrite, RoundsAtTheSeventhOrSixteenthDigitThenAtTheDecimals) {
    // 5063.0546875 rounded once to two decimals would give 5063.05; through seven digits it is
    // 5063.055 and then 5063.06, so the two steps can't be merged. Likewise 455999.75 becomes
    // 455999.8 first, and its second decimal is a filled-in 0.
    const WriteCase cases[] = {
        {"single-seventh-digit", "(F12.2)", {455999.75f}, {"   455999.80"}},
        {"single-two-roundings", "(F12.2)", {5063.0549f}, {"     5063.06"}},   // 5063.0546875 -> 5063.055
        {"single-below-half", "(F5.2)", {2.675f}, {" 2.68"}},                // 2.67499995... -> 2.675000
        {"single-exact-tie", "(F10.1)", {1234568.5f}, {" 1234569.0"}},      // a tie goes up, not to even
        {"single-just-below-tie", "(F10.6)", {1.0018785f}, {"  1.001878"}},  // 1.00187849998... stays
        {"single-later-digits-zero", "(F12.4)", {0.1f}, {"       .1000"}},
        {"double-exact-tie", "(F20.1)", {1234567890123456.5}, {"  1234567890123457.0"}},
        {"double-sixteenth", "(F20.2)", {1234567890123456.75}, {" 1234567890123457.00"}},
        {"double-later-digits-zero", "(F20.17)", {0.1}, {"  .10000000000000000"}},
        {"double-exact-half", "(F5.2)", {0.125}, {"  .13"}},
        {"double-carries-into-tens", "(F6.2)", {9.999999999999999}, {" 10.00"}},
    };
    check(std::begin(cases), std::end(cases));
}

TEST(FormatWrite, EditsExponentAndGeneralForms) {
    // 1234.5678 is 0.1235E+04 in E form, ten columns; a field of nine drops the leading 0 and one
    // of eight gives asterisks. 1E100 has exponent 101 in this form, which pushes out the letter
    // unless E3 reserves three digits. G12.4 edits 1234.5678 with four significant digits in eight
    // columns and adds four blanks; 0.05 and 12345 lie outside its fixed range and take the E
    // form.
    const WriteCase cases[] = {
        {"e-plain", "(E12.4)", {1234.5678f}, {"  0.1235E+04"}},
        {"e-drops-zero-to-fit", "(E9.4)", {1234.5678f}, {".1235E+04"}},
        {"e-too-narrow", "(E8.4)", {1234.5678f}, {"********"}},
        {"e-scale", "(1PE12.4)", {1234.5678f}, {"  1.2346E+03"}},
        {"e-zero", "(E12.4)", {0.0f}, {"  0.0000E+00"}},
        {"e-negative", "(E12.4)", {-1.5e-5f}, {" -0.1500E-04"}},
        {"d-letter", "(D12.4)", {1234.5678}, {"  0.1235D+04"}},
        {"e-three-digit", "(E12.4)", {1.0e100}, {"  0.1000+101"}},
        {"e-exponent-digits", "(E12.4E3)", {1.0e100}, {" 0.1000E+101"}},
        {"e-exponent-too-long", "(E10.3E1)", {1.0e10}, {"**********"}},
        {"g-fixed", "(G12.4)", {1234.5678f}, {"   1235.    "}},
        {"g-small", "(G12.4)", {0.05f}, {"  0.5000E-01"}},
        {"g-large", "(G12.4)", {12345.0f}, {"  0.1235E+05"}},
        {"g-tenth", "(G12.4)", {0.1f}, {"   .1000    "}},
        {"g-zero", "(G10.3)", {0.0f}, {"   .00    "}},
    };
    check(std::begin(cases), std::end(cases));
}

TEST(FormatWrite, EditsTextsAndLogicals) {
    // A long text keeps its first characters and a short one gets blanks in front, while A without
    // a width takes the full length with trailing blanks. 2H takes the two characters after it as
    // they are.
    const WriteCase cases[] = {
        {"a-first-characters", "(A5)", {"ABCDEFG"}, {"ABCDE"}},
        {"a-right-justified", "(A5)", {"AB"}, {"   AB"}},
        {"a-whole-text", "(A)", {"AB "}, {"AB "}},
        {"a10-of-twelve", "(2X,A10)", {"123456789012"}, {"  1234567890"}},
        {"l-true", "(L1)", {true}, {"T"}},
        {"l-false", "(L3)", {false}, {"  F"}},
        {"literals", "(1X,'DRILL HOLE: ','\"',A12,'\"',' HAS',I5,' ASSAYS AND ',I5,' BENCH COMPOSITES')",
         {"DDH-1       ", 12, 7},
         {" DRILL HOLE: \"DDH-1       \" HAS   12 ASSAYS AND     7 BENCH COMPOSITES"}},
        {"apostrophe-literal", "('IT''S ',2HOK)", {}, {"IT'S OK"}},
    };
    check(std::begin(cases), std::end(cases));
}

TEST(FormatWrite, PositionsWithinTheRecord) {
    // Moves change the column and write nothing. 3X at the end thus leaves no trailing blanks, T2
    // lets xy replace columns 2 and 3 of ABCDE, and a jump to column 10 shows as blanks once ZZ is
    // put there.
    const WriteCase cases[] = {
        {"x-between", "(I2,3X,I2)", {1, 2}, {" 1    2"}},
        {"x-pending", "(I2,3X)", {1}, {" 1"}},
        {"x-before-text", "(1X,A)", {"X"}, {" X"}},
        {"t-overwrites", "(A5,T2,A2)", {"ABCDE", "xy"}, {"AxyDE"}},
        {"t-back-to-start", "(T10,A2,T1,A1)", {"ZZ", "Q"}, {"Q        ZZ"}},
        {"tl", "(A3,TL2,A1)", {"ABC", "x"}, {"AxC"}},
        {"tr", "(A1,TR2,A1)", {"A", "B"}, {"A  B"}},
    };
    check(std::begin(cases), std::end(cases));
}

TEST(FormatWrite, EndsRecordsAtSlashesAndStopsAtTheFirstDescriptorWithoutItem) {
    // The 52 blanks are 29X, 21X and 2X added up. Three items end the write in the group's second
    // pass, whose moves add nothing to the record.
    const std::string heading_1 = std::string(52, ' ') + " ABOVE    " + "  " + " MISSING  " + "  " + " BELOW    ";
    // Each slash ends a record and begins another, so two of them before or after one text give
    // three records. Literals are put out until a descriptor finds no item: ' ROCK: ' appears with
    // no items, the text after F6.1 does not. A colon stops the write before ' END' once the items
    // are used up.
    const WriteCase cases[] = {
        {"slashes-first", "(/,/,A)", {"TEXT"}, {"", "", "TEXT"}},
        {"slashes-last", "(A,/,/)", {"TEXT"}, {"TEXT", "", ""}},
        {"slashes-between", "(A,/,/,A)", {"A", "B"}, {"A", "", "B"}},
        {"repeated-slash", "(2/,A)", {"X"}, {"", "", "X"}},
        {"no-items-slashes", "(/,/,A)", {}, {"", "", ""}},
        {"no-items-literal", "(1X,'ROCK: ',F6.1,' Tonnage Factor:',F8.3)", {}, {" ROCK: "}},
        {"tonnage-factor", "(1X,'ROCK: ',F6.1,' Tonnage Factor:',F8.3)", {1.0f, 12.5f},
         {" ROCK:    1.0 Tonnage Factor:  12.500"}},
        {"composite-one-grade", "(1X,I4,1X,A12,3F12.2,F8.3,12F9.3)",
         {1, "DDH-1       ", 1000.0f, 2000.0f, 3400.0f, 10.0f, 1.0f, 0.5f},
         {"    1 DDH-1            1000.00     2000.00     3400.00  10.000    1.000     .500"}},
        {"colon-stops", "(I2,:,' END')", {1}, {" 1"}},
        {"literal-after-last-item", "(I2,' END')", {1}, {" 1 END"}},
        {"heading-one-label", "(/,29X,5(21X,3(2X,A10)))", {" ABOVE    ", " MISSING  ", " BELOW    "},
         {"", heading_1}},
        {"empty-format", "()", {}, {""}},
    };
    check(std::begin(cases), std::end(cases));
    // Index 7 is composite-one-grade, so a case added before it moves the number. Its 80 columns
    // are 1+4+1+12, then 36 for 3F12.2, 8 for F8.3 and 18 for two F9.3; the ten unused F9.3 add
    // none.
    EXPECT_EQ(cases[7].records[0].size(), 80u);
}

// Items left at the end of the format: a new record, and the format again from its last
// outermost group (with that group's repeat count) or from its start.
TEST(FormatWrite, RevertsToTheLastOutermostGroup) {
    const char* summary = "(' Pause:',F7.2,/,5(A1,'Label Name:',1X,A8,' Label Units:',1X,A8,/))";
    // In group-repeat the first record takes AB and four integers, and the rest go back to
    // 2(I2,I3), not to A2, which can't take an integer. 2F12.2 is a repeated descriptor and no
    // group, so vertex-lines starts over at 1X.
    const WriteCase cases[] = {
        {"no-group", "(1X,'LABEL: ',A8,' Cutoff Grade:',F8.3)", {"CU      ", 0.5f, "AU      ", 1.25f},
         {" LABEL: CU       Cutoff Grade:    .500", " LABEL: AU       Cutoff Grade:   1.250"}},
        {"group-repeat", "(A2,2(I2,I3))", {"AB", 1, 2, 3, 4, 5, 6, 7}, {"AB 1  2 3  4", " 5  6 7"}},
        {"vertex-lines", "(1X,2F12.2)", {1.0, 2.0, 3.0}, {"         1.00        2.00", "         3.00"}},
        // The label group after the pause line: no pass, one pass, two passes; each pass ends
        // its record, and the write ends with the empty record the last "/" began.
        {"summary-no-label", summary, {5.0f}, {" Pause:   5.00", ""}},
        {"summary-one-label", summary, {5.0f, " ", "GOLD    ", "OZ/T    "},
         {" Pause:   5.00", " Label Name: GOLD     Label Units: OZ/T    ", ""}},
        {"summary-two-labels", summary, {5.0f, " ", "GOLD    ", "OZ/T    ", " ", "CU      ", "PCT     "},
         {" Pause:   5.00", " Label Name: GOLD     Label Units: OZ/T    ",
          " Label Name: CU       Label Units: PCT     ", ""}},
    };
    check(std::begin(cases), std::end(cases));
}

TEST(FormatWrite, DollarAtTheEndKeepsTheCursor) {
    Records prompt = write("(A,$)", {" Are these values OK? (Y/N):"});
    EXPECT_EQ(prompt.lines, std::vector<std::string>{" Are these values OK? (Y/N):"});
    EXPECT_TRUE(prompt.keep_cursor);

    Records menu = write("(/,A,A,A,/,/,A,$)", {" C ", " E ", " Q ", " Enter Choice:"});
    // The list needs parentheses of its own, since the macro would split its arguments at the
    // commas inside the braces.
    EXPECT_EQ(menu.lines, (std::vector<std::string>{"", " C  E  Q ", "", " Enter Choice:"}));
    EXPECT_TRUE(menu.keep_cursor);

    EXPECT_FALSE(write("(A)", {"X"}).keep_cursor);
    EXPECT_FALSE(write("(A,$,/)", {"X"}).keep_cursor);
}

TEST(FormatWriteDeathTest, ItemsThatTheLayoutCannotTakeAreProgramFaults) {
    EXPECT_DEATH(write("(I5)", {1.5f}), "a non-integer item under I");
    EXPECT_DEATH(write("(F5.1)", {1}), "a non-real item under F");
    EXPECT_DEATH(write("(A5)", {1}), "a non-text item under A");
    // Going back over a format with no descriptor for items would use up none of them and never
    // end.
    EXPECT_DEATH(write("('X')", {1}), "items left that no descriptor can take");
}

}  // namespace
