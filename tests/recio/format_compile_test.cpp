// The FORMAT compiler: which texts compile into which edit lists (descriptors, repeat counts,
// groups, the reversion point), and the message of each text that does not compile.
#include <gtest/gtest.h>

#include <string>

#include "recio/format_internal.h"
#include "recio/recio.h"

namespace {

using recio::CompiledFormat;
using recio::Edit;
using recio::EditOp;
using recio::Format;

// An edit list written back in FORMAT notation, one descriptor per comma, literals between
// apostrophes as they stand (not doubled); "^" marks where a reversion restarts.
std::string render(const CompiledFormat& format) {
    std::string s;
    // True when the next edit needs a separator: false at the start and just after "(", true after
    // a descriptor or ")".
    bool comma = false;
    for (std::size_t i = 0; i < format.edits.size(); ++i) {
        const Edit& e = format.edits[i];
        // Handled ahead of the separator and the "^", so ")" directly follows the last descriptor
        // of its group, as in "3(2X,A10))".
        if (e.op == EditOp::GroupEnd) {
            s += ')';
            comma = true;
            continue;
        }
        if (comma) s += ',';
        comma = true;
        // The mark goes after the comma and before the repeat count, as in "29X,^5(21X,...". With
        // no edits the loop never runs, so "()" renders as an empty text.
        if (i == format.reversion) s += '^';
        // The numbers as named texts: a literal put before a temporary text makes GCC 12 at
        // -O3 warn of an overlapping copy (-Wrestrict) that cannot happen.
        const std::string repeat = e.repeat > 1 ? std::to_string(e.repeat) : "";
        const std::string w = std::to_string(e.w);
        const std::string d = std::to_string(e.d);
        const std::string n = std::to_string(e.n);
        const std::string e_digits = std::to_string(e.e);
        const std::string wd = w + "." + d;
        const std::string exponent = e.e > 0 ? "E" + e_digits : "";
        switch (e.op) {
        // A negative d means that no minimum digits were written, which keeps I5 apart from I5.0.
        case EditOp::I: s += repeat + "I" + w + (e.d >= 0 ? "." + d : ""); break;
        case EditOp::F: s += repeat + "F" + wd; break;
        case EditOp::E: s += repeat + "E" + wd + exponent; break;
        case EditOp::D: s += repeat + "D" + wd; break;
        case EditOp::G: s += repeat + "G" + wd + exponent; break;
        // Width 0 stands for a bare A, which takes its width from the item.
        case EditOp::A: s += repeat + "A" + (e.w > 0 ? w : ""); break;
        case EditOp::L: s += repeat + "L" + w; break;
        // The count of X is in n, not in repeat, and is printed even when it is 1, so a bare X
        // comes back as 1X.
        case EditOp::X: s += n + "X"; break;
        case EditOp::T: s += "T" + n; break;
        case EditOp::TL: s += "TL" + n; break;
        case EditOp::TR: s += "TR" + n; break;
        case EditOp::Slash: s += repeat + "/"; break;
        case EditOp::Colon: s += ":"; break;
        case EditOp::Dollar: s += "$"; break;
        // The scale factor is an edit of its own with a signed n: "1PE12.4" gives 1P, then E12.4.
        case EditOp::Scale: s += n + "P"; break;
        case EditOp::BN: s += "BN"; break;
        case EditOp::BZ: s += "BZ"; break;
        case EditOp::S: s += "S"; break;
        case EditOp::SP: s += "SP"; break;
        case EditOp::SS: s += "SS"; break;
        case EditOp::Literal: s += repeat + "'" + e.text + "'"; break;
        case EditOp::GroupStart: s += repeat + "("; comma = false; break;
        // Not reached, since the loop continues before the switch; the case keeps the switch
        // covering this enumerator.
        case EditOp::GroupEnd: break;
        }
    }
    return s;
}

// Shared by two tests: `edits` is the expected rendering in the first, and the expected error
// message in the second.
struct CompileCase {
    const char* id;
    const char* text;
    const char* edits;
};

// Blanks outside literals are dropped even inside numbers and names ("F1 0.2" is F10.2, "t l5" is
// TL5), but Hollerith text keeps them. What follows the closing parenthesis is ignored. Reversion
// goes to the last outermost group with its repeat count, or to the start when there is no inner
// group.
TEST(FormatCompile, CompilesIntoEditLists) {
    const CompileCase cases[] = {
        {"composite", "(1X,I4,1X,A12,3F12.2,F8.3,12F9.3)", "^1X,I4,1X,A12,3F12.2,F8.3,12F9.3"},
        {"hole-line", "(1X,'DRILL HOLE: ','\"',A12,'\"',' HAS',I5)", "^1X,'DRILL HOLE: ','\"',A12,'\"',' HAS',I5"},
        {"nested", "(/,29X,5(21X,3(2X,A10)))", "/,29X,^5(21X,3(2X,A10))"},
        {"last-group", "(I5,2(A1,2(F5.1)),3(L1))", "I5,2(A1,2(F5.1)),^3(L1)"},
        {"card-trailing-blanks", "(A12,3F10.2,2F8.2,I4)                           ", "^A12,3F10.2,2F8.2,I4"},
        {"lower-case-blanks", "  ( a12 , 3f10.2 , t l5 )", "^A12,3F10.2,TL5"},
        {"blanks-in-numbers", "(F1 0.2,1 2X)", "^F10.2,12X"},
        {"apostrophes", "('IT''S',2HAB,3H  C)", "^'IT'S','AB','  C'"},
        {"repeated-slash-literal", "(2/,3'-')", "^2/,3'-'"},
        {"commas-left-out", "(A/I5'X':$)", "^A,/,I5,'X',:,$"},
        {"scale", "(1PE12.4,-2PF8.3,0P,E10.3E3,G12.5E2,D15.7)", "^1P,E12.4,-2P,F8.3,0P,E10.3E3,G12.5E2,D15.7"},
        {"controls", "(BN,BZ,S,SP,SS,T5,TL2,TR3,X,:,$)", "^BN,BZ,S,SP,SS,T5,TL2,TR3,1X,:,$"},
        {"integer-logical", "(I5.3,2L2,A)", "^I5.3,2L2,A"},
        {"empty", "()", ""},
        {"after-close", "(I5) X", "^I5"},
        {"card-with-comment", "(A12,3F10.2,2F8.2,I5) header card", "^A12,3F10.2,2F8.2,I5"},
        {"after-close-unbalanced", "(F5.1)) ('", "^F5.1"},
    };
    for (const CompileCase& c : cases) {
        SCOPED_TRACE(c.id);
        // This constructor aborts on a text that does not compile, so a broken case ends the test
        // program instead of failing one expectation. It accepts "()", which Format::compile
        // refuses for lack of a data descriptor.
        Format format{c.text};
        EXPECT_EQ(render(format.compiled()), c.edits);
        // The text is kept exactly as given, with its blanks, lower case and trailing remarks.
        EXPECT_EQ(format.compiled().text, c.text);
    }
}

// Positions count from 1 in the text as given, blanks included. In "(A12 3F10.2)" the blank is
// skipped, so the width reads as 123 and the error falls on the F at character 7. Unrolled repeats
// multiply through the nesting: 1000 x 1001 is 1001000, past the limit. Passes over an empty group
// count too, so 1000(1000()) is refused although it holds no descriptor.
TEST(FormatCompile, RefusesTextsWithTheirMessage) {
    const CompileCase cases[] = {
        {"free", "Free", "a FORMAT text must begin with '(' at character 1"},
        {"blank", "      ", "a FORMAT text must begin with '(' at character 1"},
        {"unclosed", "(I5", "')' expected at character 4"},
        {"trailing-comma", "(I5,)", "descriptor expected after ',' at character 5"},
        {"no-decimals", "(F10)", "'.' and decimals expected at character 5"},
        {"no-width", "(I)", "field width expected at character 3"},
        {"missing-comma", "(A12 3F10.2)", "',' or ')' expected at character 7"},
        {"open-literal", "(1X,'abc)", "literal without its closing apostrophe at character 5"},
        {"zero-repeat", "(0F5.1)", "a count of 0 at character 2"},
        {"repeated-tab", "(2T5)", "a repeat count is not allowed before T at character 3"},
        {"bare-p", "(P)", "P needs a scale factor before it at character 2"},
        {"unknown", "(Q5)", "unknown descriptor Q at character 2"},
        {"wide-minimum", "(I5.6)", "minimum digits wider than the field at character 6"},
        {"huge-number", "(99999X)", "number larger than 32767 at character 2"},
        {"short-hollerith", "(5HAB)", "Hollerith text runs past the end at character 2"},
        {"double-quotes", "(I5,\"X\")", "unexpected character '\"' at character 5"},
        {"signed-not-scale", "(-2X)", "P expected after a signed scale factor at character 4"},
        {"tab-no-column", "(TL)", "column expected at character 4"},
        {"tab-zero", "(T0)", "column must be at least 1 at character 3"},
        {"too-deep", "((((((((((((((((((((((((((((((((((I5))))))))))))))))))))))))))))))))))",
         "groups nested too deeply at character 33"},
        {"too-many-repeats", "(1000(1001(2X)))", "repeat counts unroll to more than 1000000 descriptors"},
        {"card-unclosed", "(3F8.2,F8.3                                     ", "')' expected at character 12"},
        {"empty-groups", "(32767(32767(32767())))", "repeat counts unroll to more than 1000000 descriptors"},
        {"group-passes-count", "(F5.1,1000(1000()))", "repeat counts unroll to more than 1000000 descriptors"},
        {"no-data", "(1X,'A',/)", "no data descriptor (I, F, E, D, G, A or L)"},
        {"no-data-empty", "()", "no data descriptor (I, F, E, D, G, A or L)"},
    };
    for (const CompileCase& c : cases) {
        SCOPED_TRACE(c.id);
        Format format{"(A)"};
        std::string error;
        // Unlike the constructor, this reports failure through its result and the message, so a
        // bad user text does not end the program.
        EXPECT_FALSE(Format::compile(c.text, format, &error));
        EXPECT_EQ(error, c.edits);
        EXPECT_EQ(format.compiled().text, "(A)");  // a failed compile leaves the format as it was
    }
}

TEST(FormatCompile, UserTextReplacesTheFormatWhenItCompiles) {
    Format format{"(A)"};
    EXPECT_TRUE(Format::compile("(3F10.2)  ", format));
    EXPECT_EQ(format.compiled().text, "(3F10.2)  ");
    EXPECT_EQ(render(format.compiled()), "^3F10.2");
}

TEST(FormatCompileDeathTest, BadProgramLayoutAbortsNamingItsText) {
    EXPECT_DEATH({ Format bad{"(1X,I)"}; },
                 "program layout does not compile: field width expected at character 6: \\(1X,I\\)");
}

}  // namespace
