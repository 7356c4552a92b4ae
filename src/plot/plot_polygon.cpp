// PLOT_POLYGON: one composite's polygon of influence on the level plot, filled from the
// vertex mean, framed in light grey, with a black cross at the composite.
#include <algorithm>

#include "graphics/graphics.h"
#include "plot/plot.h"
#include "plot/plot_state.h"

namespace plot {

// The shared limits, types and tables that this file uses.
using shared::VertexArray;

namespace {

// The outline from vertex 1 through vertex NV and back to vertex 1.
void draw_outline(const VertexArray& XP, const VertexArray& YP, const std::int32_t& NV) {
    PLOT_STATE.PLOT_LAST_POINT = graphics::move_to(XP[1], YP[1]);
    for (std::int32_t I = 2; I <= NV; ++I) graphics::line_to(XP[I], YP[I]);
    graphics::line_to(XP[1], YP[1]);
}

}  // namespace

// Draws the polygon (XP, YP) of NV vertices in colour ICOL, fills it from the mean of its
// vertices up to that outline (not at all when the mean lies outside it), draws the outline again in colour 7 and a cross reaching two
// pixels from (XC, YC) in colour 0. Fewer than 3 vertices draw nothing.
void PLOT_POLYGON(const double& XC, const double& YC, const VertexArray& XP, const VertexArray& YP,
                  const std::int32_t& NV, const std::int32_t& ICOL) {
    if (NV < 3) return;
    const auto COLOR = static_cast<std::int16_t>(ICOL);  // the low 16 bits

    graphics::set_color(COLOR);
    draw_outline(XP, YP, NV);
    double x_sum = XP[1];
    double y_sum = YP[1];
    // The vertices' extent: the outline's pixels lie within the pixels of its corners.
    double x_low = XP[1], x_high = XP[1], y_low = YP[1], y_high = YP[1];
    for (std::int32_t I = 2; I <= NV; ++I) {
        x_sum = static_cast<double>(static_cast<long double>(x_sum) + XP[I]);
        y_sum = static_cast<double>(static_cast<long double>(y_sum) + YP[I]);
        x_low = std::min(x_low, XP[I]);
        x_high = std::max(x_high, XP[I]);
        y_low = std::min(y_low, YP[I]);
        y_high = std::max(y_high, YP[I]);
    }
    const double x_seed = static_cast<double>(static_cast<long double>(x_sum) / NV);
    const double y_seed = static_cast<double>(static_cast<long double>(y_sum) / NV);
    // A polygon thinner than a pixel can have its vertex mean on a pixel that its outline
    // does not enclose: the fill would then run out over the level. It is filled only when
    // the fill stays within the outline's extent, and otherwise keeps its outline alone.
    graphics::flood_fill_within(x_seed, y_seed, COLOR, x_low, y_low, x_high, y_high);

    graphics::set_color(graphics::LIGHT_GREY);
    draw_outline(XP, YP, NV);

    graphics::set_color(graphics::BLACK);
    const long double arm_x = 2.0L * PLOT_STATE.PIXEL_SIZE_X;
    const long double arm_y = 2.0L * PLOT_STATE.PIXEL_SIZE_Y;
    PLOT_STATE.PLOT_LAST_POINT = graphics::move_to(static_cast<double>(XC - arm_x), YC);
    graphics::line_to(static_cast<double>(XC + arm_x), YC);
    PLOT_STATE.PLOT_LAST_POINT = graphics::move_to(XC, static_cast<double>(YC - arm_y));
    graphics::line_to(XC, static_cast<double>(YC + arm_y));
}

}  // namespace plot
