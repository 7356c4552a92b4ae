// The level loop with its short cuts (the neighbour index, no bisector for a neighbour clear
// of the polygon) against the plain pass that tests every pair and makes every cut, on
// generated levels: the polygon file, the report, the console, every scratch record and
// every vertex drawn must be the same to the bit.
#include "polygons/neighbour_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plot_recorder.h"
#include "polygons/level_reserves.h"
#include "report_fixture.h"
#include "shared/composite_record.h"

namespace {

using namespace shared;
using namespace polygons;

using report_fixture::POLYGON_UNIT;
using report_fixture::REPORT_UNIT;

constexpr std::int32_t SCRATCH_UNIT = 12;

struct Point {
    float east, north;
};

// A composite's place in the vector matters: run() derives its name, its level and whether it has
// an assay from that index.
struct Level {
    const char* id;
    std::int32_t sides;
    float radius;
    std::vector<Point> composites;
};

// Holds copies, because the next run resets the tables, the folder and the plot record they came
// from.
struct RunResult {
    std::vector<std::string> polygons, report;
    std::string console;
    std::vector<CompositeBytes> records;
    std::vector<plot_recorder::PlotCall> drawn;  // every polygon, exactly as built
};

class NeighbourIndex : public report_fixture::ReportTest {
public:
    RunResult run(const Level& level, bool indexed) {
        // The test framework has already called SetUp once, so that state is torn down before a
        // fresh one is built; the framework's own TearDown then pairs with the SetUp of the last
        // run.
        TearDown();
        SetUp();
        RUN_SETTINGS.NVARN_SIDES = level.sides;
        RUN_SETTINGS.VARN_AZIMUTH = 15.0f;
        RUN_SETTINGS.VARN_RADIUS = level.radius;
        RUN_SETTINGS.BENCH_HEIGHT = 10.0f;
        // The plot sees every polygon whole: the window holds every level.
        RUN_SETTINGS.SCREEN_PLOT = true;
        XMIN = YMIN = -1.0E9;
        XMAX = YMAX = 1.0E9;
        plot_recorder::plot_calls.clear();
        // The rock tables count from 1. Composites of rock 1.0 match this one entry, those of rock
        // 0.0 match none.
        NUM_FOUND_ROCKS = 1;
        FOUND_ROCK[1] = 1.0f;
        FOUND_TONNAGE_FACT[1] = 12.5f;
        recio::open(SCRATCH_UNIT, "", recio::Status::Scratch, recio::Access::Direct, COMPOSITE_RECORD_LENGTH);
        std::int32_t nrec = 0;
        for (const Point& p : level.composites) {
            CompositeRecord composite{};
            recio::assign(composite.DH_NAME, "DH" + std::to_string(nrec + 1));
            composite.EASTING = p.east;
            composite.NORTHING = p.north;
            // Three levels, every 17th composite without an assay (rock 0.0).
            composite.MID_BEN = 95.0f - 10.0f * static_cast<float>(nrec % 3);
            composite.DELTA = 10.0f;
            // nrec still counts from 0 here, so DH6, DH23 and DH40 are the first without an assay.
            // The write below raises nrec before using it, which keeps record number and DH number
            // equal.
            composite.ROCK = nrec % 17 == 5 ? 0.0f : 1.0f;
            composite.GRADES = {0.0f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f};
            CompositeBytes bytes{};
            pack_composite_record(composite, bytes);
            recio::write_record(SCRATCH_UNIT, ++nrec, bytes);
        }
        polygons::FAST_NEIGHBOUR_PASS = indexed;
        std::int32_t scratch = SCRATCH_UNIT, polygon_unit = POLYGON_UNIT, report_unit = REPORT_UNIT;
        // Mid-bench heights of the top and bottom level: nrec % 3 of 0, 1 and 2 gave 95, 85 and
        // 75.
        float zmax = 95.0f, zmin = 75.0f;
        GradeBuffer grades{};
        LEVEL_RESERVES(scratch, polygon_unit, report_unit, nrec, zmax, zmin, grades);
        // The switch is global, so it is turned on again for whatever runs next in the program.
        polygons::FAST_NEIGHBOUR_PASS = true;
        RunResult result;
        result.console = recio::take_console_output();
        result.drawn = plot_recorder::plot_calls;
        // Read back after the level loop, so that a change it made to a scratch record enters the
        // comparison.
        for (std::int32_t k = 1; k <= nrec; ++k) {
            CompositeBytes bytes{};
            recio::read_record(SCRATCH_UNIT, k, bytes);
            result.records.push_back(bytes);
        }
        result.polygons = polygon_lines();
        result.report = report_lines();
        return result;
    }
};

// Points run north along a column before the next column starts, and run() deals them out to three
// levels in that order. With 12 rows at spacing 50 a level therefore gets whole rows 150 apart;
// with 10 rows its points shift from column to column.
std::vector<Point> grid(int columns, int rows, float spacing, float east0, float north0) {
    std::vector<Point> points;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) points.push_back({east0 + spacing * i, north0 + spacing * j});
    }
    return points;
}

// The fixed seed repeats the same points on each execution. Only the easting has a chosen origin;
// the northing starts at 5000.
std::vector<Point> random_points(unsigned seed, int count, float width, float east0) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> along(0.0f, width);
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) points.push_back({east0 + along(generator), 5000.0f + along(generator)});
    return points;
}

// Random points of which every few share a point: clusters of two, three and more.
std::vector<Point> clusters(unsigned seed, int count, float width) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> along(0.0f, width);
    std::uniform_int_distribution<int> size(1, 5);
    std::vector<Point> points;
    // The count is tested between clusters only, so the result can exceed it by up to four: 299
    // points plus a cluster of five give 304.
    while (static_cast<int>(points.size()) < count) {
        const Point p{1000.0f + along(generator), 2000.0f + along(generator)};
        for (int k = size(generator); k > 0; --k) points.push_back(p);
    }
    // Shuffling parts the equal points, so they reach the levels in mixed order instead of in
    // consecutive records.
    std::shuffle(points.begin(), points.end(), generator);
    return points;
}

TEST_F(NeighbourIndex, GivesTheSameFilesAsThePlainPass) {
    // Dealt out to three levels, 120 equal points give 40 on each. The extra point has index 120,
    // so it joins the 95 level, 10 east of the pile and within the radius of 20.
    std::vector<Point> many_on_one_point(120, Point{1000.0f, 2000.0f});
    many_on_one_point.push_back({1010.0f, 2000.0f});
    std::vector<Point> utm_twins = grid(6, 6, 20.0f, 455000.0f, 5331000.0f);
    utm_twins.push_back({455020.0f, 5331040.0f});
    utm_twins.push_back({455020.0f, 5331040.0f});
    const Level levels[] = {
        {"grid, hexagon", 6, 40.0f, grid(12, 10, 50.0f, 1000.0f, 2000.0f)},
        {"grid, cells of exactly 2 x radius", 4, 25.0f, grid(12, 12, 50.0f, 1000.0f, 2000.0f)},
        {"grid, 61 sides", 61, 60.0f, grid(9, 9, 50.0f, 1000.0f, 2000.0f)},
        {"random points", 8, 30.0f, random_points(7, 400, 1000.0f, 1000.0f)},
        {"random points at a large easting", 5, 30.0f, random_points(8, 300, 800.0f, 300000.0f)},
        {"clusters on one point", 6, 20.0f, clusters(9, 300, 400.0f)},
        {"forty on one point per level: the index gives way", 4, 20.0f, many_on_one_point},
        {"twins on a UTM grid", 6, 15.0f, utm_twins},
        {"very small radius", 6, 0.001f, random_points(10, 300, 0.05f, 1000.0f)},
        {"very large radius: one cell", 6, 1.0E6f, random_points(11, 150, 5000.0f, 1000.0f)},
        {"small radius, wide level", 4, 0.5f, random_points(12, 500, 1.0E5f, 1000.0f)},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(level.id);
        const RunResult indexed = run(level, true);
        const RunResult plain = run(level, false);
        EXPECT_EQ(indexed.console, plain.console);
        EXPECT_EQ(indexed.records, plain.records);
        EXPECT_EQ(indexed.report, plain.report);
        // The sizes must match before the loop indexes both vectors by the plain run's length. A
        // failed ASSERT leaves the whole test, so later levels are then not run.
        ASSERT_EQ(indexed.drawn.size(), plain.drawn.size());
        for (std::size_t i = 0; i < plain.drawn.size(); ++i) {
            ASSERT_EQ(indexed.drawn[i].what, plain.drawn[i].what) << "plot call " << i + 1;
            // Values and vertices are compared with no tolerance, since a short cut may not alter
            // even the last digit.
            ASSERT_EQ(indexed.drawn[i].value, plain.drawn[i].value) << "plot call " << i + 1;
            ASSERT_EQ(indexed.drawn[i].vertices, plain.drawn[i].vertices) << "plot call " << i + 1;
        }
        ASSERT_EQ(indexed.polygons.size(), plain.polygons.size());
        for (std::size_t i = 0; i < plain.polygons.size(); ++i) {
            ASSERT_EQ(indexed.polygons[i], plain.polygons[i]) << "polygon file line " << i + 1;
        }
    }
}

}  // namespace
