// List-directed output: the leading blank, texts as they are, the columns of integers,
// singles and doubles with and without exponent, and the record width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recio/engine.h"
#include "recio/recio.h"
#include "recio/records_fixture.h"

namespace {

using recio::Out;

// Each case is laid out by list_write into its own Records, then read back with lines_of and
// compared as whole strings, so column counts and leading blanks matter as much as digits.
struct ListCase {
    const char* id;
    // The C++ type of each literal picks the layout: 1.5f gives six decimals, 1.5 gives fifteen.
    std::vector<Out> items;
    std::vector<std::string> records;
};

TEST(ListWrite, LaysOutItemsInRecordsThatBeginWithABlank) {
    // An integer fills 11 columns, with one blank more between two numbers but none next to a
    // text. Six integers therefore end at column 72; a seventh would reach 84, past 79, and starts
    // a new record with its own blank. A single keeps seven significant digits, so 1234567.5f
    // becomes 1234568 followed by zeros.
    const ListCase cases[] = {
        {"text-then-integer", {"# OF ROCK TYPE EXCEEDS MAXIMUM", 50}, {" # OF ROCK TYPE EXCEEDS MAXIMUM         50"}},
        {"integers", {1, -2}, {"           1          -2"}},
        {"integer-extremes", {-2147483647 - 1}, {" -2147483648"}},
        {"text-after-number", {1, "AB", "CD"}, {"           1ABCD"}},
        {"text-between-numbers", {"X", 1, 2}, {" X          1           2"}},
        {"single-fixed", {1.5f}, {"        1.500000"}},
        {"single-negative", {-2.5f}, {"       -2.500000"}},
        {"single-seventh-digit", {1234567.5f}, {"  1234568.000000"}},
        {"single-below-one", {0.5f}, {"    5.000000E-01"}},
        {"single-zero", {0.0f}, {"    0.000000E+00"}},
        {"single-large", {12345678.0f}, {"    1.234568E+07"}},
        {"single-small", {-1.5e-20f}, {"   -1.500000E-20"}},
        {"double-fixed", {1.5}, {"        1.500000000000000"}},
        {"double-sixteenth-digit", {1234.1}, {"     1234.100000000000000"}},
        {"double-below-one", {2.0 / 3.0}, {"    6.666666666666666E-01"}},
        {"double-large", {12345678.9}, {"    1.234567890000000E+07"}},
        {"double-three-digit-exponent", {1.0e100}, {"   1.000000000000000E+100"}},
        {"double-level", {"TOO MANY HOLES AT LEVEL", 3405.0}, {" TOO MANY HOLES AT LEVEL    3405.000000000000000"}},
        {"logical", {"FLAG ", true, false}, {" FLAG T F"}},
        {"no-items", {}, {" "}},
        {"wraps-at-79", {1, 2, 3, 4, 5, 6, 7},
         {"           1           2           3           4           5           6", "           7"}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.id);
        recio::detail::Records out;
        recio::detail::list_write(c.items, out);
        // Comparing the vectors also checks the number of records, so a missing or extra wrap
        // fails.
        EXPECT_EQ(recio::testing::lines_of(out), c.records);
        EXPECT_FALSE(out.keep_cursor);
    }
}

}  // namespace
