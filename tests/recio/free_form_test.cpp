// Free-form input of numbers: drill-hole cards in "FREE" form and typed answers, with their
// separators, nulls, repeat counts, the end-of-hole line and where each read leaves the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "recio/engine.h"
#include "recio/errors.h"
#include "recio/line_input_fixture.h"

namespace {

using recio::END_OF_FILE;
using recio::In;
using recio::INVALID_NUMBER;
using recio::detail::free_read;
using recio::detail::Position;
using recio::testing::LinesFixture;

// The value every item holds before a read, so that an item the read leaves alone shows.
constexpr const char* UNTOUCHED = "-7";

// Items of one read, by kind letter: I integer, R single, D double.
struct Items {
    explicit Items(const std::string& letters)
        : kinds(letters), i(letters.size(), -7), r(letters.size(), -7.0f), d(letters.size(), -7.0) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (kinds[k] == 'I') list.emplace_back(i[k]);
            if (kinds[k] == 'R') list.emplace_back(r[k]);
            if (kinds[k] == 'D') list.emplace_back(d[k]);
        }
    }
    // Item k as it would be written, to compare with the text the case expects; the expected
    // text goes through the C library's conversion to the item's own type.
    void expect_item(std::size_t k, const std::string& expected) const {
        SCOPED_TRACE("item " + std::to_string(k + 1) + " expected " + expected);
        if (kinds[k] == 'I') {
            EXPECT_EQ(i[k], std::strtol(expected.c_str(), nullptr, 10));
        } else if (kinds[k] == 'R') {
            EXPECT_EQ(r[k], std::strtof(expected.c_str(), nullptr));
        } else {
            EXPECT_EQ(d[k], std::strtod(expected.c_str(), nullptr));
        }
    }

    std::string kinds;
    std::vector<std::int32_t> i;
    std::vector<float> r;
    std::vector<double> d;
    std::vector<In> list;
};

struct ReadCase {
    const char* id;
    std::vector<std::string> lines;
    Position start;
    std::string kinds;
    int result;
    std::vector<std::string> values;  // one per item, UNTOUCHED where the read leaves it
    Position end;
};

const std::vector<ReadCase> READ_CASES = {
    {"collar", {"  32566.88  456000.0  3404.00   348.0  60.0  0"}, {0, 0}, "RRRRRI", 0,
     {"32566.88", "456000.0", "3404.00", "348.0", "60.0", "0"}, {1, 0}},
    {"assay", {"  0.00   5.00  23.0  .004", "  5.00  10.00  23.0  .130"}, {0, 0}, "RRRR", 0,
     {"0.00", "5.00", "23.0", ".004"}, {1, 0}},
    {"card over two lines", {"  0.00   5.00", "  23.0  .004", "x"}, {0, 0}, "RRRR", 0,
     {"0.00", "5.00", "23.0", ".004"}, {2, 0}},
    {"rest of card from next line, which is used up", {"  0.00   5.00  23.0  .004", " .130  9.9  8.8"}, {0, 0},
     "RRRRR", 0, {"0.00", "5.00", "23.0", ".004", ".130"}, {2, 0}},
    {"end-of-hole line fails at first star", {" * * * * END OF HOLE * * * *"}, {0, 0}, "RRRR", INVALID_NUMBER,
     {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}, {0, 1}},
    {"end-of-hole line after a short card", {"  1.0  2.0", "  * * *   END OF HOLE   * * *"}, {0, 0}, "RRRR",
     INVALID_NUMBER, {"1.0", "2.0", UNTOUCHED, UNTOUCHED}, {1, 2}},
    {"slash assigns nothing", {"/ 5.0", "6.0"}, {0, 0}, "R", 0, {UNTOUCHED}, {1, 0}},
    {"slash after one value", {" 1.0 / 3.0"}, {0, 0}, "RRR", 0, {"1.0", UNTOUCHED, UNTOUCHED}, {1, 0}},
    {"slash touching a value", {"12/3"}, {0, 0}, "RR", 0, {"12", UNTOUCHED}, {1, 0}},
    {"two commas give a null", {" 1.0,,3.0"}, {0, 0}, "RRR", 0, {"1.0", UNTOUCHED, "3.0"}, {1, 0}},
    {"leading comma is a null", {",5.0"}, {0, 0}, "RR", 0, {UNTOUCHED, "5.0"}, {1, 0}},
    {"commas only assign nothing", {" ,, "}, {0, 0}, "I", 0, {UNTOUCHED}, {1, 0}},
    {"comma at line end then comma", {"1.0,", " ,3.0"}, {0, 0}, "RRR", 0, {"1.0", UNTOUCHED, "3.0"}, {2, 0}},
    {"comma with blanks around", {"1.0 , 2.0\t,\t3"}, {0, 0}, "RRI", 0, {"1.0", "2.0", "3"}, {1, 0}},
    {"repeat count", {"3*1.0 4.0"}, {0, 0}, "RRRR", 0, {"1.0", "1.0", "1.0", "4.0"}, {1, 0}},
    {"repeat nulls", {"2* 5.0"}, {0, 0}, "RRR", 0, {UNTOUCHED, UNTOUCHED, "5.0"}, {1, 0}},
    {"repeat nulls then slash", {"1*/"}, {0, 0}, "RR", 0, {UNTOUCHED, UNTOUCHED}, {1, 0}},
    {"repeat beyond the items", {"5*2"}, {0, 0}, "RI", 0, {"2", "2"}, {1, 0}},
    {"star without count", {" 1.0 *5"}, {0, 0}, "RR", INVALID_NUMBER, {"1.0", UNTOUCHED}, {0, 5}},
    {"repeat count zero", {"0*5"}, {0, 0}, "R", INVALID_NUMBER, {UNTOUCHED}, {0, 0}},
    {"end of file mid-card", {"1.0 2.0"}, {0, 0}, "RRRR", END_OF_FILE, {"1.0", "2.0", UNTOUCHED, UNTOUCHED}, {1, 0}},
    {"empty file", {}, {0, 0}, "R", END_OF_FILE, {UNTOUCHED}, {0, 0}},
    {"blank lines before values", {"   ", "\t", "", " 1.5  2"}, {0, 0}, "RI", 0, {"1.5", "2"}, {4, 0}},
    {"only the first value of a typed answer", {"12,5"}, {0, 0}, "R", 0, {"12"}, {1, 0}},
    {"integer answer 12 5", {"12 5"}, {0, 0}, "I", 0, {"12"}, {1, 0}},
    {"exponent E", {"1.5E2"}, {0, 0}, "R", 0, {"150"}, {1, 0}},
    {"exponent D into a double", {"-1.5d-2"}, {0, 0}, "D", 0, {"-0.015"}, {1, 0}},
    {"double straight from text", {"0.1 456000.123456789"}, {0, 0}, "DD", 0, {"0.1", "456000.123456789"}, {1, 0}},
    {"integer with a point", {"12.5"}, {0, 0}, "I", INVALID_NUMBER, {UNTOUCHED}, {0, 0}},
    {"integer with an exponent", {" 1E2"}, {0, 0}, "I", INVALID_NUMBER, {UNTOUCHED}, {0, 1}},
    {"integer range high", {"2147483647 -2147483648"}, {0, 0}, "II", 0, {"2147483647", "-2147483648"}, {1, 0}},
    {"integer beyond range", {"2147483648"}, {0, 0}, "I", INVALID_NUMBER, {UNTOUCHED}, {0, 0}},
    {"two points", {"1.5.3"}, {0, 0}, "R", INVALID_NUMBER, {UNTOUCHED}, {0, 0}},
    {"letters after digits", {"  12abc"}, {0, 0}, "R", INVALID_NUMBER, {UNTOUCHED}, {0, 2}},
    {"text in apostrophes", {"'12'"}, {0, 0}, "R", INVALID_NUMBER, {UNTOUCHED}, {0, 0}},
    {"a word", {"HELP"}, {0, 0}, "I", INVALID_NUMBER, {UNTOUCHED}, {0, 0}},
    {"a logical", {".TRUE."}, {0, 0}, "R", INVALID_NUMBER, {UNTOUCHED}, {0, 0}},
    {"single out of range", {"1E39"}, {0, 0}, "R", INVALID_NUMBER, {UNTOUCHED}, {0, 0}},
    {"repeat of a bad value", {"2*1.5"}, {0, 0}, "RI", INVALID_NUMBER, {"1.5", UNTOUCHED}, {0, 0}},
    {"read from inside a line", {"  7.0  8.0  9.0", "1"}, {0, 5}, "RR", 0, {"8.0", "9.0"}, {1, 0}},
};

TEST(FreeForm, ReadsValuesAndLeavesThePositionWhereTheReadEnds) {
    for (const ReadCase& c : READ_CASES) {
        SCOPED_TRACE(c.id);
        LinesFixture input(c.lines);
        Items items(c.kinds);
        Position pos = c.start;
        EXPECT_EQ(free_read(input, pos, items.list), c.result);
        for (std::size_t k = 0; k < c.values.size(); ++k) items.expect_item(k, c.values[k]);
        EXPECT_EQ(pos.line, c.end.line);
        EXPECT_EQ(pos.column, c.end.column);
    }
}

struct SkipCase {
    const char* id;
    std::size_t lines;
    Position start;
    int result;
    Position end;
};

TEST(FreeForm, ReadWithoutItemsConsumesOneLine) {
    const SkipCase cases[] = {
        {"inside a line", 2, {0, 3}, 0, {1, 0}},
        {"at a line start", 2, {0, 0}, 0, {1, 0}},
        {"inside the last line", 1, {0, 5}, 0, {1, 0}},
        {"past the last line", 1, {1, 0}, END_OF_FILE, {1, 0}},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.id);
        LinesFixture input(std::vector<std::string>(c.lines, " * * * * END OF HOLE * * * *"));
        Position pos = c.start;
        EXPECT_EQ(free_read(input, pos, {}), c.result);
        EXPECT_EQ(pos.line, c.end.line);
        EXPECT_EQ(pos.column, c.end.column);
    }
}

// The help text's example hole in free form, as the drill-hole reader goes through it: the
// name line is read under (A12) elsewhere, then the collar values, the assay cards until one
// fails at the end-of-hole line, the skip of that line, and the next header meets the end.
TEST(FreeForm, ExampleHoleReadsCardByCardToItsEnd) {
    LinesFixture input({" ZXDH-87-123B", "  32566.88  456000.0  3404.00   348.0  60.0  0", "  0.00   5.00  23.0  .004",
                        "  5.00  10.00  23.0  .130", " 10.00  15.00  23.0  .045", " 15.00  20.00  23.0  .120",
                        " 20.00  24.00  23.0  .004", "  * * *   END OF HOLE   * * *"});
    Position pos{1, 0};
    Items collar("RRRRRI");
    ASSERT_EQ(free_read(input, pos, collar.list), 0);
    EXPECT_EQ(collar.r[0], 32566.88f);
    EXPECT_EQ(collar.i[5], 0);

    Items card("RRRR");
    int assays = 0;
    while (free_read(input, pos, card.list) == 0) ++assays;
    EXPECT_EQ(assays, 5);
    EXPECT_EQ(card.r[1], 24.0f);  // the failed read kept the last card's fields
    EXPECT_EQ(card.r[3], 0.004f);
    EXPECT_EQ(pos.line, 7u);
    EXPECT_EQ(pos.column, 2u);

    EXPECT_EQ(free_read(input, pos, {}), 0);
    EXPECT_EQ(pos.line, 8u);
    EXPECT_EQ(free_read(input, pos, collar.list), END_OF_FILE);
    EXPECT_EQ(free_read(input, pos, {}), END_OF_FILE);
}

// A hole whose last assay card reaches the end of the file: the skip of the end-of-hole line
// meets the end of the file too.
TEST(FreeForm, MissingEndOfHoleLineMeetsTheEndOfTheFile) {
    LinesFixture input({"  0.00   5.00  23.0  .004"});
    Position pos{0, 0};
    Items card("RRRR");
    EXPECT_EQ(free_read(input, pos, card.list), 0);
    EXPECT_EQ(free_read(input, pos, card.list), END_OF_FILE);
    EXPECT_EQ(free_read(input, pos, {}), END_OF_FILE);
}

}  // namespace
