// The geometry of a polygon of influence: the template polygon around a composite, the
// bisector segment that a close neighbour cuts with, and the polygon's area.
#include "polygons/polygons.h"

#include <array>
#include <cmath>

#include "recio/errors.h"

namespace polygons {

// The shared limits, types and tables that this file uses.
using shared::MIN_SIDES, shared::MAX_VERTICES, shared::DEG_TO_RAD, shared::VertexArray;

namespace {

// Degrees to radians: the single-precision value of pi/180 held as a double, so a turn of
// corners is 6.283185258507729 radians, a little short of 2 pi.
constexpr double DEG_TO_RAD_DOUBLE = DEG_TO_RAD;
constexpr double FULL_TURN = 360.0;  // degrees in a turn
constexpr double HALF = 0.5;         // half step, midpoint, area

// The corners' offsets from the centre, RC x sin and RC x cos of each corner's angle, held
// in extended precision as the corner sums use them. They depend only on the sides, the
// start azimuth and the radius, the same for every composite of a run, so they are worked
// out again only when one of these changes.
struct TemplateOffsets {
    bool made;
    std::int32_t sides;
    double start_azimuth, radius;
    std::array<long double, MAX_VERTICES + 1> east, north;  // 1..sides
};
TemplateOffsets offsets{};

void make_offsets(std::int32_t NSIDES, double START_AZIMUTH, double RADIUS) {
    const double STEP = static_cast<long double>(DEG_TO_RAD_DOUBLE) * FULL_TURN / NSIDES;
    // The sides touch the circle of RADIUS: the corners lie RADIUS / cos(half a step) away.
    const double RC = RADIUS / recio::checked_cos(static_cast<long double>(STEP) * HALF);
    double A = static_cast<long double>(START_AZIMUTH) * DEG_TO_RAD_DOUBLE;
    for (std::int32_t i = 1; i <= NSIDES; ++i) {
        offsets.east[i] = RC * recio::checked_sin(A);
        offsets.north[i] = RC * recio::checked_cos(A);
        A = static_cast<long double>(A) + STEP;
    }
    offsets.made = true;
    offsets.sides = NSIDES;
    offsets.start_azimuth = START_AZIMUTH;
    offsets.radius = RADIUS;
}

}  // namespace

// Reads its arguments and the offsets kept from the last call; writes corners 1 to NSIDES of
// XP, YP (NSIDES at most MAX_VERTICES, the arrays' size). Every value is a double;
// each expression is formed in extended precision and rounded where it is stored. The angle
// advances by repeated addition and is passed to sine and cosine unreduced.
std::int32_t TEMPLATE_POLYGON(const std::int32_t& NSIDES, const double& START_AZIMUTH,
                              const double& RADIUS, const double& X0, const double& Y0,
                              VertexArray& XP, VertexArray& YP) {
    if (RADIUS <= 0.0 || NSIDES < MIN_SIDES) return 1;
    if (!offsets.made || offsets.sides != NSIDES || offsets.start_azimuth != START_AZIMUTH ||
        offsets.radius != RADIUS) {
        make_offsets(NSIDES, START_AZIMUTH, RADIUS);
    }
    for (std::int32_t i = 1; i <= NSIDES; ++i) {
        XP[i] = X0 + offsets.east[i];
        YP[i] = Y0 + offsets.north[i];
    }
    return 0;
}

// Reads only its arguments. The unit normal turns the direction from point 1 to point 2 a
// quarter turn counterclockwise, so A lies on the left of that direction and B on its right.
void BISECTOR_SEGMENT(const double& X1, const double& Y1, const double& X2, const double& Y2,
                      const double& HALF_LENGTH, double& XA, double& YA, double& XB, double& YB) {
    const double MX = (static_cast<long double>(X1) + X2) * HALF;
    const double MY = (static_cast<long double>(Y1) + Y2) * HALF;
    if (X1 == X2 && Y1 == Y2) {
        // Coincident composites: a segment of length 0 at the point, which cuts nothing.
        XA = XB = MX;
        YA = YB = MY;
        return;
    }
    const double DX = static_cast<long double>(X2) - X1;
    const double DY = static_cast<long double>(Y2) - Y1;
    const double L = std::sqrt(static_cast<long double>(DX) * DX + static_cast<long double>(DY) * DY);
    const double UX = -(static_cast<long double>(DY) / L);
    const double UY = static_cast<long double>(DX) / L;
    XA = MX + static_cast<long double>(UX) * HALF_LENGTH;
    YA = MY + static_cast<long double>(UY) * HALF_LENGTH;
    XB = MX - static_cast<long double>(UX) * HALF_LENGTH;
    YB = MY - static_cast<long double>(UY) * HALF_LENGTH;
}

// Reads vertices 1 to NV. The sum is formed about (X0, Y0) and rounded to double after every
// edge; no absolute value is taken, so a counterclockwise polygon comes out negative.
void POLYGON_AREA(const VertexArray& XP, const double& X0, const VertexArray& YP, const double& Y0,
                  const std::int32_t& NV, double& AREA) {
    AREA = 0.0;
    if (NV < MIN_SIDES) return;
    auto dx = [&](std::int32_t i) { return static_cast<long double>(XP[i]) - X0; };
    auto dy = [&](std::int32_t i) { return static_cast<long double>(YP[i]) - Y0; };
    for (std::int32_t i = 2; i <= NV; ++i) {
        AREA = (AREA + dy(i) * dx(i - 1)) - dx(i) * dy(i - 1);
    }
    const long double S = (AREA + dy(1) * dx(NV)) - dx(1) * dy(NV);
    AREA = -(S * HALF);
}

}  // namespace polygons
