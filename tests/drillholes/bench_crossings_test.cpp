// Bench crossings: where a hole meets the bench boundaries, the composites' positions, their
// MID_BEN to the last bit, DELTA, the bench depths, and the bench limit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "hole_fixture.h"

namespace {

using namespace shared;
using namespace drillholes;

using namespace hole_fixture;

class BenchCrossings : public HoleTest {};

// The bit pattern of a single, so that a failure shows which bits differ.
std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Benches of holes without survey stations; MID_BEN compared exactly, DELTA and the bench
// depths to the precision of the hand calculation (the last bench's DELTA comes from a
// stored single end point).
struct StraightCase {
    const char* id;
    float bench_height, base_elev;
    Collar collar;
    float hole_length;
    std::vector<float> mid_ben;
    std::vector<float> delta;
    std::vector<float> bench_depth;  // NCOMPS + 1 entries
};

TEST_F(BenchCrossings, StraightHolesGiveTheirBenches) {
    const StraightCase cases[] = {
        // The help text's slanted hole: 4 / sin 60 and 14 / sin 60 degrees, cut back at 24.
        {"help-example", 10.0f, 3400.0f, {456000.0f, 32566.88f, 3404.0f, 348.0f, 60.0f}, 24.0f,
         {3405.0f, 3395.0f, 3385.0f}, {4.0f, 10.0f, 6.7846f}, {0.0f, 4.6188f, 16.1658f, 24.0f}},
        // Collar on a boundary: a full first bench below it ...
        {"on-boundary-down", 20.0f, 0.0f, {0.0f, 0.0f, 100.0f, 0.0f, 90.0f}, 30.0f,
         {90.0f, 70.0f}, {20.0f, 10.0f}, {0.0f, 20.0f, 30.0f}},
        // ... and above it for an upward hole: 120 at 20 / sin 45, the end at 135.355.
        {"on-boundary-up", 20.0f, 0.0f, {0.0f, 0.0f, 100.0f, 45.0f, -45.0f}, 50.0f,
         {110.0f, 130.0f}, {20.0f, 15.3553f}, {0.0f, 28.2843f, 50.0f}},
        // Collar below the bench origin: the remainder starts negative.
        {"below-base", 20.0f, 0.0f, {0.0f, 0.0f, -5.0f, 0.0f, 90.0f}, 40.0f,
         {-10.0f, -30.0f, -50.0f}, {15.0f, 20.0f, 5.0f}, {0.0f, 15.0f, 35.0f, 40.0f}},
        // A hole that ends exactly on a boundary ends with the bench that boundary closes.
        {"ends-on-boundary", 10.0f, 0.0f, {0.0f, 0.0f, 25.0f, 0.0f, 90.0f}, 15.0f,
         {25.0f, 15.0f}, {5.0f, 10.0f}, {0.0f, 5.0f, 15.0f}},
        // No assay interval: one composite at the collar with nothing crossed.
        {"no-assays", 20.0f, 0.0f, {500.0f, 600.0f, 105.0f, 0.0f, 90.0f}, 0.0f,
         {110.0f}, {0.0f}, {0.0f, 0.0f}},
    };
    for (const StraightCase& c : cases) {
        SCOPED_TRACE(c.id);
        set_grid(c.bench_height, c.base_elev);
        if (c.hole_length > 0.0f) {
            set_hole(c.collar, {}, {{c.hole_length, 1.0f}});
        } else {
            set_hole(c.collar, {}, {});
        }
        BENCH_CROSSINGS(HOLE.DIP);
        ASSERT_EQ(HOLE.NCOMPS, static_cast<std::int32_t>(c.mid_ben.size()));
        for (std::int32_t k = 1; k <= HOLE.NCOMPS; ++k) {
            EXPECT_EQ(bits(HOLE.COMP_MID_BEN[k]), bits(c.mid_ben[k - 1])) << "bench " << k;
            EXPECT_NEAR(HOLE.COMP_DELTA[k], c.delta[k - 1], 5e-4) << "bench " << k;
        }
        for (std::int32_t k = 1; k <= HOLE.NCOMPS + 1; ++k) {
            EXPECT_NEAR(HOLE.BENCH_DEPTH[k], c.bench_depth[k - 1], 1e-4) << "depth " << k;
        }
    }
}

// Every value that the bench arithmetic stores, to the bit, for straight holes: worked out
// by hand in exact rational arithmetic, rounding to 64 bits wherever an expression is formed
// and to single precision wherever a value is stored. A single-precision intermediate (the
// collar's height above the bench origin, a depth divided in single precision) changes bits.
struct PinnedCase {
    const char* id;
    float bench_height, base_elev;
    Collar collar;
    float hole_length;
    std::vector<std::uint32_t> mid_ben, delta, bench_depth, east, north;
};

TEST_F(BenchCrossings, StoredValuesArePinnedToTheBit) {
    const PinnedCase cases[] = {
        {"help-example", 10.0f, 3400.0f, {456000.0f, 32566.88f, 3404.0f, 348.0f, 60.0f}, 24.0f,
         {0x4554d000, 0x45543000, 0x45539000},
         {0x40800000, 0x41200000, 0x40d91c00},
         {0x00000000, 0x4093cd3a, 0x41815393, 0x41c00000},
         {0x48dea7f8, 0x48dea7de, 0x48dea7bd},
         {0x46fe7006, 0x46fe77ee, 0x46fe8168}},
        {"slanted-east", 20.0f, 0.0f, {1000.0f, 2000.0f, 100.0f, 90.0f, 30.0f}, 70.0f,
         {0x42b40000, 0x428c0000},
         {0x41a00000, 0x41700000},
         {0x00000000, 0x42200000, 0x428c0000},
         {0x447e5483, 0x4482f434},
         {0x44fa0000, 0x44fa0000}},
        // 5035.99 - 31.34 is not a single: the remainder is taken of the unrounded difference.
        {"fractional-origin", 0.7f, 31.34f, {1000.0f, 2000.0f, 5035.99f, 0.0f, 90.0f}, 2.0f,
         {0x459d5fec, 0x459d5a52, 0x459d54b8, 0x459d4f1e},
         {0x3eb35d12, 0x3f333333, 0x3f333333, 0x3e7f8000},
         {0x00000000, 0x3eb34000, 0x3f867000, 0x3fe01000, 0x40000000},
         {0x447a0000, 0x447a0000, 0x447a0000, 0x447a0000},
         {0x44fa0000, 0x44fa0000, 0x44fa0000, 0x44fa0000}},
    };
    for (const PinnedCase& c : cases) {
        SCOPED_TRACE(c.id);
        set_grid(c.bench_height, c.base_elev);
        set_hole(c.collar, {}, {{c.hole_length, 1.0f}});
        BENCH_CROSSINGS(HOLE.DIP);
        ASSERT_EQ(HOLE.NCOMPS, static_cast<std::int32_t>(c.mid_ben.size()));
        for (std::int32_t k = 1; k <= HOLE.NCOMPS; ++k) {
            EXPECT_EQ(bits(HOLE.COMP_MID_BEN[k]), c.mid_ben[k - 1]) << "MID_BEN " << k;
            EXPECT_EQ(bits(HOLE.COMP_DELTA[k]), c.delta[k - 1]) << "DELTA " << k;
            EXPECT_EQ(bits(HOLE.COMP_EAST[k]), c.east[k - 1]) << "EASTING " << k;
            EXPECT_EQ(bits(HOLE.COMP_NORTH[k]), c.north[k - 1]) << "NORTHING " << k;
        }
        for (std::int32_t k = 1; k <= HOLE.NCOMPS + 1; ++k) {
            EXPECT_EQ(bits(HOLE.BENCH_DEPTH[k]), c.bench_depth[k - 1]) << "depth " << k;
        }
    }
}

TEST_F(BenchCrossings, HelpExamplePositions) {
    set_grid(10.0f, 3400.0f);
    set_hole({456000.0f, 32566.88f, 3404.0f, 348.0f, 60.0f}, {},
             {{5.0f, 23.0f}, {10.0f, 23.0f}, {15.0f, 23.0f}, {20.0f, 23.0f}, {24.0f, 23.0f}});
    BENCH_CROSSINGS(HOLE.DIP);
    ASSERT_EQ(HOLE.NCOMPS, 3);
    // The eastings are exact single values: the spacing near 456000 is 1/32.
    EXPECT_EQ(HOLE.COMP_EAST[1], 455999.75f);
    EXPECT_EQ(HOLE.COMP_EAST[2], 455998.9375f);
    EXPECT_EQ(HOLE.COMP_EAST[3], 455997.90625f);
    EXPECT_NEAR(HOLE.COMP_NORTH[1], 32568.01, 0.005);
    EXPECT_NEAR(HOLE.COMP_NORTH[2], 32571.96, 0.005);
    EXPECT_NEAR(HOLE.COMP_NORTH[3], 32576.70, 0.005);
}

TEST_F(BenchCrossings, MidBenRoundsOncePerBoundary) {
    // Bench height 3.3 is the single 3.2999999523162842: the collar's remainder is
    // 1.0000014305114746, the boundaries 99.0, 95.69999694824219, 92.39999389648438.
    set_grid(3.3f, 0.0f);
    set_hole({0.0f, 0.0f, 100.0f, 0.0f, 90.0f}, {}, {{8.0f, 1.0f}});
    BENCH_CROSSINGS(HOLE.DIP);
    ASSERT_EQ(HOLE.NCOMPS, 4);
    EXPECT_EQ(bits(HOLE.COMP_DELTA[1]), bits(1.0000014305114746f));
    EXPECT_EQ(bits(HOLE.COMP_MID_BEN[1]), bits(100.6500015258789f));
    EXPECT_EQ(bits(HOLE.COMP_MID_BEN[2]), bits(97.3499984741211f));
    EXPECT_EQ(bits(HOLE.COMP_MID_BEN[3]), bits(94.04999542236328f));
    EXPECT_EQ(bits(HOLE.COMP_MID_BEN[4]), bits(90.74999237060547f));

    // Collar 1234.56 (the single 1234.56005859375) on 10-unit benches: the remainder
    // 4.56005859375 puts the first boundary at 1230 exactly, every MID_BEN on the grid.
    set_grid(10.0f, 0.0f);
    set_hole({0.0f, 0.0f, 1234.56f, 0.0f, 90.0f}, {}, {{30.0f, 1.0f}});
    BENCH_CROSSINGS(HOLE.DIP);
    ASSERT_EQ(HOLE.NCOMPS, 4);
    EXPECT_EQ(bits(HOLE.COMP_DELTA[1]), bits(4.56005859375f));
    EXPECT_EQ(HOLE.COMP_MID_BEN[1], 1235.0f);
    EXPECT_EQ(HOLE.COMP_MID_BEN[2], 1225.0f);
    EXPECT_EQ(HOLE.COMP_MID_BEN[3], 1215.0f);
    EXPECT_EQ(HOLE.COMP_MID_BEN[4], 1205.0f);
}

TEST_F(BenchCrossings, SurveyedHoleFollowsItsStations) {
    // Straight down to the station at 30, then east at dip 30: boundary 80 in the first leg,
    // 60 past the station at 30 + 10 / sin 30 = 50, 40 beyond the end at 60 (point z 55).
    set_grid(20.0f, 0.0f);
    set_hole({1000.0f, 2000.0f, 100.0f, 0.0f, 90.0f}, {{30.0f, 90.0f, 30.0f}}, {{60.0f, 1.0f}});
    BENCH_CROSSINGS(HOLE.DIP);
    ASSERT_EQ(HOLE.NCOMPS, 3);
    const float east[] = {1000.0f, 1008.66f, 1021.65f};
    const float mid_ben[] = {90.0f, 70.0f, 50.0f};
    const float delta[] = {20.0f, 20.0f, 5.0f};
    const float depth[] = {0.0f, 20.0f, 50.0f, 60.0f};
    for (std::int32_t k = 1; k <= 3; ++k) {
        EXPECT_NEAR(HOLE.COMP_EAST[k], east[k - 1], 0.005) << k;
        EXPECT_NEAR(HOLE.COMP_NORTH[k], 2000.0, 0.005) << k;
        EXPECT_EQ(HOLE.COMP_MID_BEN[k], mid_ben[k - 1]) << k;
        EXPECT_NEAR(HOLE.COMP_DELTA[k], delta[k - 1], 1e-3) << k;
    }
    for (std::int32_t k = 1; k <= 4; ++k) EXPECT_NEAR(HOLE.BENCH_DEPTH[k], depth[k - 1], 1e-4) << k;
}

TEST_F(BenchCrossings, HoleAtElevFindsTheCrossingPoint) {
    // The same surveyed hole, searched directly: the point 60 lies on the second leg.
    set_hole({1000.0f, 2000.0f, 100.0f, 0.0f, 90.0f}, {{30.0f, 90.0f, 30.0f}}, {{60.0f, 1.0f}});
    float x = HOLE.EASTING, y = HOLE.NORTHING, z = HOLE.ELEV, depth = 0.0f;
    const float hole_length = 60.0f, boundary = 60.0f;
    HOLE_AT_ELEV(HOLE.ELEV, x, y, z, hole_length, HOLE.SRV_DEPTH, HOLE.SRV_AZIMUTH, HOLE.SRV_DIP, HOLE.NSURVEYS,
                 boundary, depth);
    EXPECT_NEAR(depth, 50.0, 1e-4);
    EXPECT_NEAR(x, 1017.32, 0.005);
    EXPECT_NEAR(y, 2000.0, 0.005);
    EXPECT_NEAR(z, 60.0, 1e-4);

    // A horizontal station governs with the plain elevation difference: the hole runs flat
    // from the station at 30 (elevation 70), so a boundary at 65 gets the depth
    // 30 + |70 - 65| = 35, while the point there stays at elevation 70.
    set_hole({0.0f, 0.0f, 100.0f, 0.0f, 90.0f}, {{30.0f, 0.0f, 0.0f}}, {{100.0f, 1.0f}});
    x = HOLE.EASTING, y = HOLE.NORTHING, z = HOLE.ELEV;
    const float long_hole = 100.0f, flat_boundary = 65.0f;
    HOLE_AT_ELEV(HOLE.ELEV, x, y, z, long_hole, HOLE.SRV_DEPTH, HOLE.SRV_AZIMUTH, HOLE.SRV_DIP, HOLE.NSURVEYS,
                 flat_boundary, depth);
    EXPECT_NEAR(depth, 35.0, 1e-4);
    EXPECT_NEAR(y, 5.0, 1e-4);
    EXPECT_NEAR(z, 70.0, 1e-4);
}

TEST_F(BenchCrossings, NineHundredNinetyNineBenchesAndNoMore) {
    // Collar 0.5 on unit benches, straight down: a hole of 998.5 ends on the 999th bench's
    // bottom boundary; half a unit more needs a 1000th bench.
    set_grid(1.0f, 0.0f);
    set_hole({0.0f, 0.0f, 0.5f, 0.0f, 90.0f}, {}, {{998.5f, 1.0f}});
    BENCH_CROSSINGS(HOLE.DIP);
    EXPECT_EQ(HOLE.NCOMPS, 999);
    EXPECT_EQ(HOLE.COMP_MID_BEN[999], -997.5f);

    set_hole({0.0f, 0.0f, 0.5f, 0.0f, 90.0f}, {}, {{999.0f, 1.0f}});
    const recio::RunEnd end = run_end_of([] { BENCH_CROSSINGS(HOLE.DIP); });
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.text, " ");
    EXPECT_NE(recio::take_console_output().find("MAXIMUM NUMBER OF COMPOSITES EXCEEDED:  1000"),
              std::string::npos);
}

TEST_F(BenchCrossings, ZeroBenchHeightIsAMathError) {
    set_grid(0.0f, 0.0f);
    set_hole({0.0f, 0.0f, 100.0f, 0.0f, 90.0f}, {}, {{10.0f, 1.0f}});
    const recio::RunEnd end = run_end_of([] { BENCH_CROSSINGS(HOLE.DIP); });
    EXPECT_EQ(end.status, 1);
    EXPECT_TRUE(end.diagnostic);
}

}  // namespace
