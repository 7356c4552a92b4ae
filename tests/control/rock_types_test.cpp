// Tests of SORT_REALS and MATCH_ROCK_TYPES: the order of the found rock codes and the
// tonnage factor each takes from the settings rock list.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "control/control.h"

namespace {

using namespace shared;
using namespace control;

// Runs the sort of the found rock codes and the match against the settings rock list on the shared
// global tables, then checks what they leave there. Each case loads the tables through set_tables,
// calls the routine under test and reads the result back through found_codes and found_factors.
// The tables are used from slot 1, so the loader and both readers shift by one. The codes must be
// loaded before the sort and sorted before the match, as the last test does.
struct RockEntry {
    float code;
    float factor;
};

// Fills the found-rock table (factors 0, as the compositing leaves them) and the settings
// rock list.
void set_tables(const std::vector<float>& found, const std::vector<RockEntry>& list, std::int32_t count) {
    // The factors are not written below, so their zero start rests on this reset, which also keeps
    // one case from seeing the entries of the case before.
    reset_shared_tables();
    NUM_FOUND_ROCKS = static_cast<std::int32_t>(found.size());
    for (std::size_t k = 0; k < found.size(); ++k) FOUND_ROCK[k + 1] = found[k];
    // The count is given apart from the list, so a case can load more entries than it declares:
    // entry-beyond-count loads two with a count of 1, and code 23 stays at 0.
    RUN_SETTINGS.NUMBER_OF_ROCKS = count;
    for (std::size_t k = 0; k < list.size(); ++k) {
        RUN_SETTINGS.ROCK_TYPE[k + 1] = list[k].code;
        RUN_SETTINGS.ROCK_TONNAGE_FACT[k + 1] = list[k].factor;
    }
}

// Copies slots 1 to NUM_FOUND_ROCKS; a count of 0 makes both ends equal and gives an empty vector.
std::vector<float> found_codes() { return {FOUND_ROCK.begin() + 1, FOUND_ROCK.begin() + 1 + NUM_FOUND_ROCKS}; }
std::vector<float> found_factors() {
    return {FOUND_TONNAGE_FACT.begin() + 1, FOUND_TONNAGE_FACT.begin() + 1 + NUM_FOUND_ROCKS};
}

TEST(RockTypes, SortPutsCodesInAscendingOrder) {
    struct Case {
        const char* id;
        std::vector<float> in;
        std::vector<float> out;
    };
    const Case cases[] = {
        {"three", {23.0f, 5.0f, 12.0f}, {5.0f, 12.0f, 23.0f}},
        {"negative-and-zero", {3.0f, -23.0f, 0.0f, -1.5f}, {-23.0f, -1.5f, 0.0f, 3.0f}},
        {"reversed", {5.0f, 4.0f, 3.0f, 2.0f, 1.0f}, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}},
        {"one", {7.0f}, {7.0f}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        set_tables(c.in, {}, -1);
        SORT_REALS(FOUND_ROCK, NUM_FOUND_ROCKS);
        EXPECT_EQ(found_codes(), c.out);
    }
}

TEST(RockTypes, SortTouchesOnlyTheFirstNEntries) {
    set_tables({9.0f, 8.0f, 1.0f}, {}, -1);
    const std::int32_t two = 2;
    SORT_REALS(FOUND_ROCK, two);
    // Only 9 and 8 change places; the 1 stays last although it is the smallest, where a sort of
    // all three would give 1, 8, 9.
    EXPECT_EQ(found_codes(), (std::vector<float>{8.0f, 9.0f, 1.0f}));
    const std::int32_t zero = 0;
    SORT_REALS(FOUND_ROCK, zero);  // N of 0 (or less) changes nothing
    EXPECT_EQ(found_codes(), (std::vector<float>{8.0f, 9.0f, 1.0f}));
}

TEST(RockTypes, MatchGivesEachFoundCodeTheFactorOfItsEntry) {
    struct Case {
        const char* id;
        std::vector<float> found;  // already in ascending order
        std::vector<RockEntry> list;
        std::int32_t count;
        std::vector<float> factors;
        std::int32_t status;
    };
    // The status depends on whether each found code has an entry within the count, not on the
    // factor: a listed factor of 0 still counts as matched, and so does an empty table of found
    // codes.
    const Case cases[] = {
        {"all-matched", {5.0f, 23.0f}, {{5.0f, 12.0f}, {23.0f, 13.5f}}, 2, {12.0f, 13.5f}, ROCKS_MATCHED},
        {"one-unmatched", {5.0f, 12.0f, 23.0f}, {{5.0f, 12.0f}, {23.0f, 13.5f}}, 2, {12.0f, 0.0f, 13.5f},
         ROCKS_UNMATCHED},
        {"last-entry-wins", {23.0f}, {{23.0f, 12.0f}, {23.0f, 14.0f}}, 2, {14.0f}, ROCKS_MATCHED},
        {"default-empty-list", {5.0f, 23.0f}, {}, -1, {0.0f, 0.0f}, ROCKS_UNMATCHED},
        {"count-zero-ignores-entries", {5.0f}, {{5.0f, 12.0f}}, 0, {0.0f}, ROCKS_UNMATCHED},
        {"entry-beyond-count", {5.0f, 23.0f}, {{5.0f, 12.0f}, {23.0f, 13.5f}}, 1, {12.0f, 0.0f}, ROCKS_UNMATCHED},
        {"zero-code-needs-zero-entry", {0.0f, 5.0f}, {{5.0f, 12.0f}}, 1, {0.0f, 12.0f}, ROCKS_UNMATCHED},
        {"zero-code-matched", {0.0f}, {{0.0f, 11.0f}}, 1, {11.0f}, ROCKS_MATCHED},
        {"sign-counts", {-23.0f, 23.0f}, {{23.0f, 12.0f}, {-23.0f, 15.0f}}, 2, {15.0f, 12.0f}, ROCKS_MATCHED},
        {"zero-factor-still-matched", {5.0f}, {{5.0f, 0.0f}}, 1, {0.0f}, ROCKS_MATCHED},
        {"no-found-code", {}, {{5.0f, 12.0f}}, 1, {}, ROCKS_MATCHED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        set_tables(c.found, c.list, c.count);
        std::int32_t status = 0;
        MATCH_ROCK_TYPES(status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(found_factors(), c.factors);
        EXPECT_EQ(found_codes(), c.found);  // the codes themselves are not changed
    }
}

TEST(RockTypes, SortThenMatchAfterCompositingOrder) {
    // Codes in the order of first appearance, then sorted and matched as the driver does.
    set_tables({23.0f, 5.0f, 12.0f}, {{12.0f, 11.0f}, {5.0f, 12.0f}, {23.0f, 13.5f}}, 3);
    // The sort is handed the codes alone, so it has to run before the match; sorting afterwards
    // would move codes away from their factors.
    SORT_REALS(FOUND_ROCK, NUM_FOUND_ROCKS);
    std::int32_t status = 0;
    MATCH_ROCK_TYPES(status);
    EXPECT_EQ(status, ROCKS_MATCHED);
    EXPECT_EQ(found_codes(), (std::vector<float>{5.0f, 12.0f, 23.0f}));
    // The list stands in another order (12, 5, 23), so these factors show that entries are found
    // by code and not by position.
    EXPECT_EQ(found_factors(), (std::vector<float>{12.0f, 11.0f, 13.5f}));
}

}  // namespace
