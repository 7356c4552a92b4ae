// Puts one hole straight into the per-hole tables (collar, stations, assay intervals) and
// sets the bench grid, for the tests of the bench crossings and the composite grades.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "drillholes/drillholes.h"
#include "recio/recio.h"

namespace hole_fixture {

using namespace shared;
using namespace drillholes;

struct Station {
    float depth, azimuth, dip;
};

// One assay interval ending at `to` (it starts where the one before ended), with up to five
// label values.
struct Interval {
    float to;
    float rock;
    std::vector<float> grades = {};
};

struct Collar {
    float easting, northing, elev, azimuth, dip;
};

inline void set_grid(float bench_height, float base_elev, std::int32_t labels = 1) {
    RUN_SETTINGS.BENCH_HEIGHT = bench_height;
    RUN_SETTINGS.BASE_ELEV = base_elev;
    RUN_SETTINGS.NUMBER_OF_LABELS = labels;
}

inline void set_hole(const Collar& collar, std::initializer_list<Station> stations,
                     std::initializer_list<Interval> intervals) {
    recio::assign(HOLE.DH_NAME, "TEST-HOLE");
    HOLE.EASTING = collar.easting;
    HOLE.NORTHING = collar.northing;
    HOLE.ELEV = collar.elev;
    HOLE.AZIMUTH = collar.azimuth;
    HOLE.DIP = collar.dip;
    HOLE.SRV_DEPTH[0] = 0.0f;
    HOLE.SRV_AZIMUTH[0] = collar.azimuth;
    HOLE.SRV_DIP[0] = collar.dip;
    HOLE.NSURVEYS = 0;
    for (const Station& s : stations) {
        ++HOLE.NSURVEYS;
        HOLE.SRV_DEPTH[HOLE.NSURVEYS] = s.depth;
        HOLE.SRV_AZIMUTH[HOLE.NSURVEYS] = s.azimuth;
        HOLE.SRV_DIP[HOLE.NSURVEYS] = s.dip;
    }
    HOLE.NASSAYS = 0;
    HOLE.ASSAY_TO[0] = 0.0f;
    for (const Interval& i : intervals) {
        ++HOLE.NASSAYS;
        HOLE.ASSAY_TO[HOLE.NASSAYS] = i.to;
        HOLE.ASSAY_ROCK[HOLE.NASSAYS] = i.rock;
        for (std::int32_t J = 1; J <= MAX_LABELS; ++J) HOLE.ASSAY_GRADE[HOLE.NASSAYS][J] = MISSING_VALUE;
        std::int32_t J = 0;
        for (float g : i.grades) HOLE.ASSAY_GRADE[HOLE.NASSAYS][++J] = g;
    }
}

// Runs `body`, which must end the run; returns how it ended.
template <class Body>
recio::RunEnd run_end_of(Body body) {
    try {
        body();
    } catch (const recio::RunEnd& end) {
        return end;
    }
    ADD_FAILURE() << "the run did not end";
    return recio::RunEnd{-1, "", false};
}

// A fresh run for every test: shared tables, per-hole tables and the record layer.
class HoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        recio::reset_for_tests();
        reset_shared_tables();
        HOLE = HoleTables{};
    }
};

}  // namespace hole_fixture
