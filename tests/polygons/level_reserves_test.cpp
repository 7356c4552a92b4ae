// The level loop run in-process on composite records written straight into a scratch unit:
// the coincidence shift and its rewritten record, record numbers past 16 bits, the three
// stops, the progress line, the end of the levels and the calls of the level plot.
#include "polygons/level_reserves.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "plot/plot.h"
#include "plot_recorder.h"
#include "report_fixture.h"
#include "shared/composite_record.h"

// A recording level plot: it stands in for the plot library in this test program, so the
// tests see every call the level loop makes and the polygon copy it hands on.
namespace plot_recorder {
std::vector<PlotCall> plot_calls;
}  // namespace plot_recorder
using plot_recorder::plot_calls;
using plot_recorder::PlotCall;

namespace plot {
void PLOT_START(const double&, const double&, const double&, const double&) { plot_calls.push_back({"start", 0.0, {}}); }
void PLOT_END() { plot_calls.push_back({"end", 0.0, {}}); }
void PLOT_POLYGON(const double&, const double&, const shared::VertexArray& XP,
                  const shared::VertexArray& YP, const std::int32_t& NV, const std::int32_t& ICOL) {
    PlotCall call{"polygon " + std::to_string(ICOL), 0.0, {}};
    for (std::int32_t i = 1; i <= NV; ++i) call.vertices.emplace_back(XP[i], YP[i]);
    plot_calls.push_back(call);
}
void PLOT_LEVEL_FRAME(const double&, const double&, const double&, const double&, const double& LEVEL_ELEV,
                      const double& LEVEL_AREA, const std::int32_t&, const float&) {
    plot_calls.push_back({"frame " + std::to_string(LEVEL_ELEV), LEVEL_AREA, {}});
}
}  // namespace plot

namespace {

using namespace shared;
using namespace polygons;

using report_fixture::POLYGON_UNIT;
using report_fixture::REPORT_UNIT;
using report_fixture::run_end_of;

constexpr std::int32_t SCRATCH_UNIT = 12;

class LevelReserves : public report_fixture::ReportTest {
public:
    void SetUp() override {
        ReportTest::SetUp();
        plot_calls.clear();
        nrec_ = 0;
        RUN_SETTINGS.NVARN_SIDES = 4;
        RUN_SETTINGS.VARN_AZIMUTH = 0.0f;
        RUN_SETTINGS.VARN_RADIUS = 100.0f;
        RUN_SETTINGS.BENCH_HEIGHT = 20.0f;
        NUM_FOUND_ROCKS = 1;
        FOUND_ROCK[1] = 1.0f;
        FOUND_TONNAGE_FACT[1] = 12.5f;
        recio::open(SCRATCH_UNIT, "", recio::Status::Scratch, recio::Access::Direct, COMPOSITE_RECORD_LENGTH);
    }

    // Writes the next composite record; grades 2 to 5 hold the record's filler.
    void add(float east, float north, float mid_ben, float rock = 1.0f) {
        CompositeRecord composite{};
        recio::assign(composite.DH_NAME, "DH" + std::to_string(nrec_ + 1));
        composite.EASTING = east;
        composite.NORTHING = north;
        composite.MID_BEN = mid_ben;
        composite.DELTA = 20.0f;
        composite.ROCK = rock;
        composite.GRADES = {0.0f, 0.5f, 7.0f, 8.0f, 9.0f, 10.0f};
        CompositeBytes bytes{};
        pack_composite_record(composite, bytes);
        recio::write_record(SCRATCH_UNIT, ++nrec_, bytes);
    }
    static CompositeRecord record(std::int32_t number) {
        CompositeBytes bytes{};
        recio::read_record(SCRATCH_UNIT, number, bytes);
        CompositeRecord composite{};
        unpack_composite_record(bytes, composite);
        return composite;
    }
    void run(float zmax, float zmin) {
        std::int32_t scratch = SCRATCH_UNIT, polygons = POLYGON_UNIT, report = REPORT_UNIT;
        GradeBuffer grades{};
        LEVEL_RESERVES(scratch, polygons, report, nrec_, zmax, zmin, grades);
    }
    // The vertex counts of the polygon header lines, in file order.
    static std::vector<int> vertex_counts() {
        std::vector<int> counts;
        for (const std::string& line : polygon_lines()) {
            if (line.size() > 25) counts.push_back(std::stoi(line.substr(73, 4)));
        }
        return counts;
    }

    std::int32_t nrec_ = 0;
};

TEST_F(LevelReserves, CoincidentCompositeMovesEastAndIsRewritten) {
    struct Case {
        const char* id;
        float east;
        float moved;                 // the first composite's EASTING after the run
        std::vector<int> vertices;   // both polygons' vertex counts
    };
    const Case cases[] = {
        {"at 1000", 1000.0f, 1000.010009765625f, {3, 5}},
        {"from 65536", 65536.0f, 65536.0078125f, {3, 5}},
        {"from 131072", 131072.0f, 131072.015625f, {3, 5}},
        // 0.01 rounds away from 2^18 on: the composite moves by one single step instead.
        {"at 262144", 262144.0f, 262144.03125f, {3, 5}},
        {"at 300000", 300000.0f, 300000.03125f, {3, 5}},
        {"at -300000", -300000.0f, -299999.96875f, {3, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        add(c.east, 2000.0f, 90.0f);
        add(c.east, 2000.0f, 90.0f);
        const CompositeRecord second_before = record(2);
        run(90.0f, 90.0f);
        const CompositeRecord first = record(1);
        EXPECT_EQ(first.EASTING, c.moved);
        EXPECT_EQ(recio::view(first.DH_NAME), "DH1         ");
        EXPECT_EQ(first.NORTHING, 2000.0f);
        EXPECT_EQ(first.MID_BEN, 90.0f);
        EXPECT_EQ(first.DELTA, 20.0f);
        EXPECT_EQ(first.ROCK, 1.0f);
        EXPECT_EQ(first.GRADES, (GradeBuffer{0.0f, 0.5f, 7.0f, 8.0f, 9.0f, 10.0f}));
        EXPECT_EQ(record(2).EASTING, second_before.EASTING);
        EXPECT_EQ(vertex_counts(), c.vertices);
    }
}

TEST_F(LevelReserves, ReachesRecordNumbersBeyond16Bits) {
    add(1000.0f, 2000.0f, 90.0f);
    while (nrec_ < 32767) add(0.0f, 0.0f, 50.0f);  // on no level of the run
    add(1100.0f, 2000.0f, 90.0f);                  // record 32768
    run(90.0f, 90.0f);
    EXPECT_EQ(vertex_counts(), (std::vector<int>{5, 5}));
}

TEST_F(LevelReserves, StopsAtItsLimitsAfterTheReportHead) {
    struct Case {
        const char* id;
        void (*prepare)(LevelReserves&);
        std::string console;
    };
    const Case cases[] = {
        {"32001 composites on one level",
         [](LevelReserves& t) {
             for (int i = 0; i <= MAX_LEVEL_HOLES; ++i) t.add(static_cast<float>(i) * 10.0f, 0.0f, 90.0f);
         },
         "# OF HOLES EXCEED MAXIMUM FOR LEVEL      90.000000000000000"},
        {"rock not found", [](LevelReserves& t) { t.add(1000.0f, 2000.0f, 90.0f, 3.0f); },
         " # OF ROCK TYPES EXCEED MAXIMUM:         50"},
        {"two sides",
         [](LevelReserves& t) {
             RUN_SETTINGS.NVARN_SIDES = 2;
             t.add(1000.0f, 2000.0f, 90.0f);
         },
         "INVALID # OF SIDES OR RADIUS <= 0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        c.prepare(*this);
        const recio::RunEnd end = run_end_of([this] { run(90.0f, 90.0f); });
        EXPECT_EQ(end.status, 0);
        EXPECT_EQ(end.text, " ");
        EXPECT_EQ(recio::take_console_output(), c.console);
        EXPECT_EQ(report_lines().size(), 7u);  // the head of one label and one rock
        EXPECT_EQ(polygon_lines().size(), 0u);
    }
}

TEST_F(LevelReserves, InteriorCellsOfAnExactGridAreTheGridSquare) {
    // A 10 x 10 grid at 50: every interior composite's template holds its 50 x 50 grid
    // square (the square's corners lie 35.36 from the composite, inside both templates), so
    // the neighbours' bisectors cut the cell down to the square: 2500. The cell's corners lie
    // on the diagonal neighbours' bisectors.
    struct Case {
        const char* id;
        std::int32_t sides;
        float azimuth, radius;
    };
    const Case cases[] = {{"hexagon radius 40", 6, 0.0f, 40.0f}, {"61 sides radius 60", 61, 0.0f, 60.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        RUN_SETTINGS.NVARN_SIDES = c.sides;
        RUN_SETTINGS.VARN_AZIMUTH = c.azimuth;
        RUN_SETTINGS.VARN_RADIUS = c.radius;
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 10; ++j) add(1000.0f + 50.0f * i, 1000.0f + 50.0f * j, 90.0f);
        }
        run(90.0f, 90.0f);
        const std::vector<std::string> lines = polygon_lines();
        int composite = 0;
        for (const std::string& line : lines) {
            if (line.size() <= 25) continue;
            const int i = composite / 10, j = composite % 10;
            ++composite;
            if (i == 0 || i == 9 || j == 0 || j == 9) continue;
            SCOPED_TRACE(line);
            EXPECT_EQ(line.substr(61, 12), "       2500.");
        }
        EXPECT_EQ(composite, 100);
    }
}

TEST_F(LevelReserves, UnassayedCompositeTakesNoPartUnlessZeroIsARockCode) {
    // The composite of rock 0.0 lies 100 east of the first: selected, it would cut it.
    add(1000.0f, 2000.0f, 90.0f);
    add(1100.0f, 2000.0f, 90.0f, 0.0f);
    run(90.0f, 90.0f);
    EXPECT_EQ(recio::take_console_output(), "PROCESSED        1 DRILL HOLES FOR LEVEL:    90.0");
    EXPECT_EQ(vertex_counts(), (std::vector<int>{4}));

    TearDown();
    SetUp();
    NUM_FOUND_ROCKS = 2;
    FOUND_ROCK[1] = 0.0f;
    FOUND_ROCK[2] = 1.0f;
    FOUND_TONNAGE_FACT[2] = 12.5f;
    FOUND_TONNAGE_FACT[1] = 12.5f;
    add(1000.0f, 2000.0f, 90.0f);
    add(1100.0f, 2000.0f, 90.0f, 0.0f);
    run(90.0f, 90.0f);
    EXPECT_EQ(recio::take_console_output(), "PROCESSED        2 DRILL HOLES FOR LEVEL:    90.0");
    EXPECT_EQ(vertex_counts(), (std::vector<int>{5, 5}));
}

TEST_F(LevelReserves, ShowsAProgressLineForEveryLevelWithComposites) {
    add(1000.0f, 2000.0f, 90.0f);
    add(1000.0f, 2000.0f, 50.0f);
    add(1300.0f, 2000.0f, 50.0f);
    run(90.0f, 50.0f);
    EXPECT_EQ(recio::take_console_output(),
              "PROCESSED        1 DRILL HOLES FOR LEVEL:    90.0\r\n"
              "PROCESSED        2 DRILL HOLES FOR LEVEL:    50.0");
    EXPECT_TRUE(plot_calls.empty());
}

TEST_F(LevelReserves, PlotsTheWindowClippedCopyOfEachPolygon) {
    RUN_SETTINGS.SCREEN_PLOT = true;
    XMIN = 0.0, YMIN = 0.0, XMAX = 1000.0, YMAX = 1000.0;
    add(500.0f, 500.0f, 90.0f);   // inside the window
    add(950.0f, 500.0f, 90.0f);   // its east corner outside
    add(5000.0f, 500.0f, 90.0f);  // wholly outside: nothing of it kept
    run(90.0f, 90.0f);
    EXPECT_EQ(recio::take_console_output(), "");

    ASSERT_EQ(plot_calls.size(), 6u);
    EXPECT_EQ(plot_calls[0].what, "start");
    EXPECT_EQ(plot_calls[1].what, "polygon 2");
    EXPECT_EQ(plot_calls[1].vertices.size(), 4u);
    // Cut at x = 1000 (east), then turned by the north, west and south cuts, which keep all.
    const std::vector<std::pair<double, double>> clipped = {
        {1000.0, 591.4214}, {1000.0, 408.5786}, {950.0, 358.5786}, {808.5786, 500.0}, {950.0, 641.4214}};
    ASSERT_EQ(plot_calls[2].vertices.size(), clipped.size());
    for (std::size_t i = 0; i < clipped.size(); ++i) {
        EXPECT_NEAR(plot_calls[2].vertices[i].first, clipped[i].first, 1e-4) << "vertex " << i + 1;
        EXPECT_NEAR(plot_calls[2].vertices[i].second, clipped[i].second, 1e-4) << "vertex " << i + 1;
    }
    EXPECT_EQ(plot_calls[3].vertices.size(), 0u);
    EXPECT_EQ(plot_calls[4].what, "frame " + std::to_string(90.0));
    EXPECT_NEAR(plot_calls[4].value, 3 * 40000.0, 0.01);  // the unclipped areas
    EXPECT_EQ(plot_calls[5].what, "end");
    // The polygon file holds the unclipped polygons.
    EXPECT_EQ(vertex_counts(), (std::vector<int>{4, 4, 4}));
}

TEST_F(LevelReserves, EndsTheLevelsWhenTheBenchHeightNoLongerLowersTheLevel) {
    // 1000 - 1E-14 rounds back to 1000: the level is walked once and the loop ends. Were
    // it to repeat the level for ever, the alarm ends the test program.
    RUN_SETTINGS.BENCH_HEIGHT = 1.0E-14f;
    add(1000.0f, 2000.0f, 1000.0f);
    constexpr unsigned HANG_SECONDS = 20;  // far beyond one level's run time
    alarm(HANG_SECONDS);
    run(1000.0f, 999.0f);
    alarm(0);
    EXPECT_EQ(recio::take_console_output(), "PROCESSED        1 DRILL HOLES FOR LEVEL:  1000.0");
    EXPECT_EQ(report_lines().size(), 7u + 1u + 3u);  // head, one row, dash line and totals
}

TEST_F(LevelReserves, CountsAVertexOnTheWindowEdgeAsInsideAndFramesEachLevelAlone) {
    RUN_SETTINGS.SCREEN_PLOT = true;
    RUN_SETTINGS.NVARN_SIDES = 3;
    VertexArray xp{}, yp{};
    ASSERT_EQ(TEMPLATE_POLYGON(3, 0.0, 100.0, 500.0, 500.0, xp, yp), 0);
    XMIN = 0.0, YMIN = 0.0, XMAX = 1000.0, YMAX = yp[1];  // the first corner on the north edge
    add(500.0f, 500.0f, 90.0f);
    add(300.0f, 300.0f, 70.0f);
    run(90.0f, 70.0f);

    ASSERT_EQ(plot_calls.size(), 6u);
    // Drawn as built: a clip by the north edge would have changed the corners.
    ASSERT_EQ(plot_calls[1].vertices.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(plot_calls[1].vertices[i], std::make_pair(xp[i + 1], yp[i + 1])) << "vertex " << i + 1;
    }
    // Each frame shows its own level's area: 3 x sqrt(3) x 100 x 100 for one triangle.
    const double triangle = 51961.524;
    EXPECT_EQ(plot_calls[2].what, "frame " + std::to_string(90.0));
    EXPECT_NEAR(plot_calls[2].value, triangle, 0.01);
    EXPECT_EQ(plot_calls[4].what, "frame " + std::to_string(70.0));
    EXPECT_NEAR(plot_calls[4].value, triangle, 0.01);
}

TEST_F(LevelReserves, ClipsACopyWithEveryVertexOutsideTheWindowToWhatLiesInIt) {
    // One composite at (500, 500), its template of radius 100: with azimuth 0 the square
    // with corners 141.42 north, east, south and west of it, with azimuth 45 the square from
    // (400, 400) to (600, 600). Every corner lies outside the window.
    struct Case {
        const char* id;
        float azimuth;
        double xmin, ymin, xmax, ymax;  // the window
        double area;                    // of the copy drawn: the part of the square in it
    } cases[] = {
        {"window inside the polygon", 0.0f, 490, 490, 510, 510, 20.0 * 20.0},
        // The corners lie 70 windows away: edge segments reaching one window beyond the
        // window's corners would meet none of the square's edges.
        {"polygon many windows across", 0.0f, 499, 499, 501, 501, 2.0 * 2.0},
        // A strip across the square: x from 400 to 600, y from 450 to 550.
        {"polygon across the window", 45.0f, 0, 450, 1000, 550, 200.0 * 100.0},
    };
    RUN_SETTINGS.SCREEN_PLOT = true;
    add(500.0f, 500.0f, 90.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        plot_calls.clear();
        RUN_SETTINGS.VARN_AZIMUTH = c.azimuth;
        XMIN = c.xmin, YMIN = c.ymin, XMAX = c.xmax, YMAX = c.ymax;
        run(90.0f, 90.0f);
        EXPECT_EQ(plot_calls.size(), 4u);
        if (plot_calls.size() < 2) continue;
        const std::vector<std::pair<double, double>>& copy = plot_calls[1].vertices;
        EXPECT_GE(copy.size(), 3u);
        // Every vertex within the window, and the area (clockwise: positive) of the part kept.
        long double twice_area = 0.0L;
        for (std::size_t i = 0; i < copy.size(); ++i) {
            const auto& [x, y] = copy[i];
            const auto& [next_x, next_y] = copy[(i + 1) % copy.size()];
            EXPECT_TRUE(x >= c.xmin - 1e-9 && x <= c.xmax + 1e-9 && y >= c.ymin - 1e-9 && y <= c.ymax + 1e-9)
                << "vertex " << i + 1 << ": " << x << ", " << y;
            twice_area += static_cast<long double>(next_x) * y - static_cast<long double>(x) * next_y;
        }
        EXPECT_NEAR(static_cast<double>(twice_area / 2.0L), c.area, c.area * 1e-9);
    }
    // The polygon file holds the whole template of every run.
    EXPECT_EQ(vertex_counts(), (std::vector<int>{4, 4, 4}));
}

}  // namespace
