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
    recio::assign(DH_NAME, "TEST-HOLE");
    EASTING = collar.easting;
    NORTHING = collar.northing;
    ELEV = collar.elev;
    AZIMUTH = collar.azimuth;
    DIP = collar.dip;
    SRV_DEPTH[0] = 0.0f;
    SRV_AZIMUTH[0] = collar.azimuth;
    SRV_DIP[0] = collar.dip;
    NSURVEYS = 0;
    for (const Station& s : stations) {
        ++NSURVEYS;
        SRV_DEPTH[NSURVEYS] = s.depth;
        SRV_AZIMUTH[NSURVEYS] = s.azimuth;
        SRV_DIP[NSURVEYS] = s.dip;
    }
    NASSAYS = 0;
    ASSAY_TO[0] = 0.0f;
    for (const Interval& i : intervals) {
        ++NASSAYS;
        ASSAY_TO[NASSAYS] = i.to;
        ASSAY_ROCK[NASSAYS] = i.rock;
        for (std::int32_t J = 1; J <= MAX_LABELS; ++J) ASSAY_GRADE[NASSAYS][J] = MISSING_VALUE;
        std::int32_t J = 0;
        for (float g : i.grades) ASSAY_GRADE[NASSAYS][++J] = g;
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
        reset_drillhole_tables();
    }
};

}  // namespace hole_fixture
