// A fresh run in a fresh folder for the level loop and report tests: shared tables and
// record layer reset (the report's sums are cleared by CLEAR_TOTALS and CLEAR_LEVEL_SUMS, as
// in a run), the report (unit 15) and polygon file (unit 14) opened as named files whose
// lines the test reads back after closing them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "polygons/polygons.h"
#include "recio/recio.h"
#include "recio/run_end_check.h"

namespace report_fixture {

using namespace shared;
using namespace polygons;

inline constexpr std::int32_t POLYGON_UNIT = 14;
inline constexpr std::int32_t REPORT_UNIT = 15;

// How `body` ended the run (a failure when it returned).
template <class Body>
recio::RunEnd run_end_of(Body body) {
    const auto end = recio::testing::run_end_of(body);
    if (!end) ADD_FAILURE() << "the run did not end";
    return end.value_or(recio::RunEnd{-1, "", false});
}

class ReportTest : public recio::testing::InFreshFolder {
public:
    void SetUp() override {
        InFreshFolder::SetUp();
        reset_shared_tables();
        RUN_SETTINGS.NUMBER_OF_LABELS = 1;
        recio::assign(RUN_SETTINGS.LABEL_NAME[1], "LABEL1");
        recio::assign(RUN_SETTINGS.LABEL_UNITS[1], "OUNCES");
        recio::open(POLYGON_UNIT, "POLY.OUT", recio::Status::Unknown);
        recio::open(REPORT_UNIT, "VARN.RPT", recio::Status::Unknown);
    }

protected:
    // The lines of a file written on `unit`, after closing it; every line must end in CR LF.
    static std::vector<std::string> lines_of(std::int32_t unit, const char* file) {
        recio::close(unit);
        const std::string all = recio::testing::file_text(file);
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < all.size();) {
            const std::size_t end = all.find("\r\n", at);
            if (end == std::string::npos) {
                ADD_FAILURE() << "line without CR LF: " << all.substr(at);
                break;
            }
            lines.push_back(all.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
    static std::vector<std::string> report_lines() { return lines_of(REPORT_UNIT, "VARN.RPT"); }
    static std::vector<std::string> polygon_lines() { return lines_of(POLYGON_UNIT, "POLY.OUT"); }
};

}  // namespace report_fixture
