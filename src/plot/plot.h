// The level plot: start and end of the graphics screen, polygon drawing, and the level
// frame with its labels and the pause between levels.
#pragma once

#include <cstdint>

#include "shared/shared.h"

namespace plot {

// Enters the graphics mode, selects the font, maps the plot window onto the screen.
// Stops the run when no graphics mode or no font file is available.
void PLOT_START(const double& XMIN, const double& YMIN, const double& XMAX, const double& YMAX);
// Releases the fonts and gives the screen back in the mode of program start.
void PLOT_END();
// Draws one composite's polygon: filled and outlined, with a cross at the composite.
void PLOT_POLYGON(const double& XC, const double& YC, const shared::VertexArray& XP, const shared::VertexArray& YP,
                  const std::int32_t& NV, const std::int32_t& ICOL);
// Border, grid, corner labels and bench text of one level, the pause, then the clear.
void PLOT_LEVEL_FRAME(const double& XMIN, const double& YMIN, const double& XMAX, const double& YMAX,
                      const double& LEVEL_ELEV, const double& LEVEL_AREA, const std::int32_t& ICOL,
                      const float& PAUSE_RATE_SEC);

}  // namespace plot
