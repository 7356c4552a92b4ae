// Composite grades: the length-weighted grades with missing values, the dominant rock and
// its tie rule, gap intervals, exhausted intervals, and the found-rock table.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "hole_fixture.h"

namespace {

using namespace shared;
using namespace drillholes;

using namespace hole_fixture;

constexpr Collar VERTICAL{0.0f, 0.0f, 100.0f, 0.0f, 90.0f};

// Benches given by their depths: bench k spans depths[k-1] to depths[k].
void set_benches(std::initializer_list<float> depths) {
    HOLE.NCOMPS = static_cast<std::int32_t>(depths.size()) - 1;
    std::int32_t k = 0;
    for (float d : depths) HOLE.BENCH_DEPTH[++k] = d;
}

class CompositeGrades : public HoleTest {};

struct GradeCase {
    const char* id;
    std::int32_t labels;
    std::vector<Interval> intervals;
    std::vector<float> bench_depths;
    std::vector<float> rock;                  // per bench
    std::vector<std::vector<float>> grades;   // per bench, per label
};

TEST_F(CompositeGrades, WeightsMeasuredLengthsAndPicksTheLongestRock) {
    const GradeCase cases[] = {
        // A missing value: label 2 averages over the 6 measured units only.
        {"missing-inside", 2, {{4.0f, 1.0f, {1.0f, MISSING_VALUE}}, {10.0f, 1.0f, {2.0f, 3.0f}}},
         {0.0f, 10.0f}, {1.0f}, {{1.6f, 3.0f}}},
        // Every interval of the bench missing for label 1: that grade is missing.
        {"all-missing", 2, {{5.0f, 1.0f, {MISSING_VALUE, 0.5f}}, {10.0f, 1.0f, {MISSING_VALUE, 1.5f}}},
         {0.0f, 10.0f}, {1.0f}, {{MISSING_VALUE, 1.0f}}},
        // A measured length of 1E-5 or less gives no grade.
        {"too-short", 1, {{0.00001f, 1.0f, {7.0f}}, {10.0f, 1.0f, {MISSING_VALUE}}},
         {0.0f, 10.0f}, {1.0f}, {{MISSING_VALUE}}},
        // Equal lengths: the code met first along the hole wins, whichever it is.
        {"tie-12-first", 1, {{5.0f, 12.0f, {1.0f}}, {10.0f, 7.0f, {1.0f}}}, {0.0f, 10.0f}, {12.0f}, {{1.0f}}},
        {"tie-7-first", 1, {{5.0f, 7.0f, {1.0f}}, {10.0f, 12.0f, {1.0f}}}, {0.0f, 10.0f}, {7.0f}, {{1.0f}}},
        // A gap interval counts for the rock of the card after it, never for a grade.
        {"gap-rock", 1, {{6.0f, 9.0f, {MISSING_VALUE}}, {10.0f, 4.0f, {1.0f}}}, {0.0f, 10.0f}, {9.0f}, {{1.0f}}},
        // Intervals ending on bench boundaries, and a bench of no length at 10: an interval
        // that only touches a bench adds nothing to it, not even a rock.
        {"touching", 1, {{10.0f, 1.0f, {1.0f}}, {20.0f, 2.0f, {2.0f}}}, {0.0f, 10.0f, 10.0f, 20.0f},
         {1.0f, 0.0f, 2.0f}, {{1.0f}, {MISSING_VALUE}, {2.0f}}},
        // One bench of 20: 0.1 at 0.5 and 19.9 at 0.2.
        {"one-bench", 1, {{0.1f, 5.0f, {0.5f}}, {20.0f, 5.0f, {0.2f}}}, {0.0f, 20.0f}, {5.0f}, {{0.2015f}}},
        // Benches out of order after a falling survey depth: the intervals run out after the
        // first bench, and the benches left gathered nothing (rock 0, grades missing).
        {"exhausted", 1, {{10.0f, 3.0f, {2.0f}}}, {0.0f, 10.0f, 5.0f, 8.0f}, {3.0f, 0.0f, 0.0f},
         {{2.0f}, {MISSING_VALUE}, {MISSING_VALUE}}},
        // A bench bottom far above its top: the walk must not stall short of it.
        {"bottom-above-top", 1, {{200.0f, 3.0f, {2.0f}}}, {0.0f, 100.3f, 3.7f, 50.0f},
         {3.0f, 0.0f, 3.0f}, {{2.0f}, {MISSING_VALUE}, {2.0f}}},
        // No label: the rock is still made.
        {"no-labels", 0, {{4.0f, 8.0f}, {10.0f, 6.0f}}, {0.0f, 10.0f}, {6.0f}, {{}}},
    };
    for (const GradeCase& c : cases) {
        SCOPED_TRACE(c.id);
        reset_shared_tables();
        set_grid(10.0f, 0.0f, c.labels);
        set_hole(VERTICAL, {}, {});
        HOLE.NASSAYS = 0;
        for (const Interval& i : c.intervals) {
            ++HOLE.NASSAYS;
            HOLE.ASSAY_TO[HOLE.NASSAYS] = i.to;
            HOLE.ASSAY_ROCK[HOLE.NASSAYS] = i.rock;
            std::int32_t J = 0;
            for (float g : i.grades) HOLE.ASSAY_GRADE[HOLE.NASSAYS][++J] = g;
        }
        HOLE.NCOMPS = static_cast<std::int32_t>(c.bench_depths.size()) - 1;
        for (std::size_t k = 0; k < c.bench_depths.size(); ++k) HOLE.BENCH_DEPTH[k + 1] = c.bench_depths[k];

        COMPOSITE_GRADES();
        for (std::int32_t I = 1; I <= HOLE.NCOMPS; ++I) {
            EXPECT_EQ(HOLE.COMP_ROCK[I], c.rock[I - 1]) << "bench " << I;
            for (std::int32_t J = 1; J <= c.labels; ++J) {
                const float want = c.grades[I - 1][J - 1];
                if (want == MISSING_VALUE) {
                    EXPECT_EQ(HOLE.COMP_GRADE[I][J], MISSING_VALUE) << "bench " << I << " label " << J;
                    EXPECT_EQ(HOLE.COMP_LEN[I][J], 0.0f) << "bench " << I << " label " << J;
                } else {
                    EXPECT_NEAR(HOLE.COMP_GRADE[I][J], want, 1e-6) << "bench " << I << " label " << J;
                }
            }
        }
    }
}

TEST_F(CompositeGrades, GradeSumsArePinnedToTheBit) {
    // One bench of 10 over 0-3 and 3-10: each partial sum is stored as a single, the product
    // of value and length added unrounded. Worked out in exact arithmetic; rounding the
    // product to a single before the sum gives the bit below (3A83126E, 3CD0E55E).
    struct Case {
        const char* id;
        float first, second;
        std::uint32_t grade;
    };
    const Case cases[] = {
        {"0.001 and 0.001", 0.001f, 0.001f, 0x3a83126f},
        {"0.001 and 0.036", 0.001f, 0.036f, 0x3cd0e560},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        reset_shared_tables();
        set_grid(10.0f, 0.0f, 1);
        set_hole(VERTICAL, {}, {{3.0f, 1.0f, {c.first}}, {10.0f, 1.0f, {c.second}}});
        set_benches({0.0f, 10.0f});
        COMPOSITE_GRADES();
        EXPECT_EQ(std::bit_cast<std::uint32_t>(HOLE.COMP_GRADE[1][1]), c.grade);
    }
}

TEST_F(CompositeGrades, MeasuredLengthExcludesMissingValues) {
    set_grid(10.0f, 0.0f, 2);
    set_hole(VERTICAL, {}, {{4.0f, 1.0f, {1.0f, MISSING_VALUE}}, {10.0f, 1.0f, {2.0f, 3.0f}}});
    set_benches({0.0f, 10.0f});
    COMPOSITE_GRADES();
    EXPECT_EQ(HOLE.COMP_LEN[1][1], 10.0f);
    EXPECT_EQ(HOLE.COMP_LEN[1][2], 6.0f);
}

TEST_F(CompositeGrades, HelpExampleHole) {
    set_grid(10.0f, 3400.0f, 1);
    set_hole({456000.0f, 32566.88f, 3404.0f, 348.0f, 60.0f}, {},
             {{5.0f, 23.0f, {0.004f}}, {10.0f, 23.0f, {0.130f}}, {15.0f, 23.0f, {0.045f}},
              {20.0f, 23.0f, {0.120f}}, {24.0f, 23.0f, {0.004f}}});
    BENCH_CROSSINGS(HOLE.DIP);
    COMPOSITE_GRADES();
    ASSERT_EQ(HOLE.NCOMPS, 3);
    for (std::int32_t I = 1; I <= 3; ++I) EXPECT_EQ(HOLE.COMP_ROCK[I], 23.0f) << I;
    EXPECT_NEAR(HOLE.COMP_GRADE[1][1], 0.004, 1e-7);
    EXPECT_NEAR(HOLE.COMP_GRADE[2][1], 0.0880247, 1e-6);
    EXPECT_NEAR(HOLE.COMP_GRADE[3][1], 0.0607725, 1e-6);
}

TEST_F(CompositeGrades, HoleWithoutAssaysHasNoRockAndNoGrade) {
    set_grid(20.0f, 0.0f, 2);
    set_hole(VERTICAL, {}, {});
    BENCH_CROSSINGS(HOLE.DIP);
    COMPOSITE_GRADES();
    ASSERT_EQ(HOLE.NCOMPS, 1);
    EXPECT_EQ(HOLE.COMP_ROCK[1], 0.0f);
    EXPECT_EQ(HOLE.COMP_GRADE[1][1], MISSING_VALUE);
    EXPECT_EQ(HOLE.COMP_GRADE[1][2], MISSING_VALUE);
    EXPECT_EQ(NUM_FOUND_ROCKS, 0);
}

TEST_F(CompositeGrades, FoundRocksKeepTheirFirstAppearance) {
    // First hole 23 then 5, the second 5 then 12: each code once, in order of first sight.
    set_grid(10.0f, 0.0f, 1);
    set_hole(VERTICAL, {}, {{10.0f, 23.0f, {1.0f}}, {20.0f, 5.0f, {1.0f}}, {30.0f, 23.0f, {1.0f}}});
    set_benches({0.0f, 10.0f, 20.0f, 30.0f});
    COMPOSITE_GRADES();
    set_hole(VERTICAL, {}, {{10.0f, 5.0f, {1.0f}}, {20.0f, 12.0f, {1.0f}}});
    set_benches({0.0f, 10.0f, 20.0f});
    COMPOSITE_GRADES();
    ASSERT_EQ(NUM_FOUND_ROCKS, 3);
    EXPECT_EQ(FOUND_ROCK[1], 23.0f);
    EXPECT_EQ(FOUND_ROCK[2], 5.0f);
    EXPECT_EQ(FOUND_ROCK[3], 12.0f);
}

TEST_F(CompositeGrades, FiftyRockCodesAndNoMore) {
    // Codes 1 to 50 in one bench each are accepted; a 51st stops the run.
    set_grid(1.0f, 0.0f, 1);
    set_hole(VERTICAL, {}, {});
    HOLE.NASSAYS = 0;
    for (std::int32_t n = 1; n <= 51; ++n) {
        ++HOLE.NASSAYS;
        HOLE.ASSAY_TO[HOLE.NASSAYS] = static_cast<float>(n);
        HOLE.ASSAY_ROCK[HOLE.NASSAYS] = static_cast<float>(n);
        HOLE.ASSAY_GRADE[HOLE.NASSAYS][1] = 1.0f;
    }
    HOLE.NASSAYS = 50;
    HOLE.NCOMPS = 50;
    for (std::int32_t k = 1; k <= 51; ++k) HOLE.BENCH_DEPTH[k] = static_cast<float>(k - 1);
    COMPOSITE_GRADES();
    EXPECT_EQ(NUM_FOUND_ROCKS, 50);

    HOLE.NASSAYS = 51;
    HOLE.NCOMPS = 51;
    HOLE.BENCH_DEPTH[52] = 51.0f;
    const recio::RunEnd end = run_end_of([] { COMPOSITE_GRADES(); });
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.text, " ");
    EXPECT_EQ(FOUND_ROCK[50], 50.0f);
    EXPECT_NE(recio::take_console_output().find("# OF ROCK TYPE EXCEEDS MAXIMUM"), std::string::npos);
}

}  // namespace
