// The calls that the level loop makes of the level plot, recorded by the stand-in plot of
// the polygons test program.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plot_recorder {

struct PlotCall {
    std::string what;
    double value = 0.0;  // the level and its area for a frame
    std::vector<std::pair<double, double>> vertices;
};
extern std::vector<PlotCall> plot_calls;

}  // namespace plot_recorder
