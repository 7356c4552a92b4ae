// BENCH_CROSSINGS and HOLE_AT_ELEV: the hole's path through its survey stations, cut at the
// bench boundaries into one bench per level crossed. Every expression is evaluated in
// extended precision and rounded to single precision only where a value is stored.
#include <cmath>
#include <limits>

#include "drillholes/drillholes.h"
#include "recio/errors.h"
#include "recio/recio.h"

namespace drillholes {

// The shared limits, types and tables that this file uses.
using shared::MAX_COMPOSITES, shared::DEG_TO_RAD, shared::RUN_SETTINGS;

std::int32_t NCOMPS = 0;
BenchTable BENCH_DEPTH{};
BenchTable COMP_EAST{}, COMP_NORTH{}, COMP_MID_BEN{}, COMP_DELTA{};

namespace {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the bench arithmetic needs the 80-bit extended format (64-bit mantissa)");

// Working values of BENCH_CROSSINGS, set again for every hole.
float BENCH_STEP = 0.0f;     // elevation step from one boundary to the next along the hole
float FIRST_OFFSET = 0.0f;   // collar elevation minus the first boundary's elevation
float BOUNDARY_ELEV = 0.0f;  // the boundary whose crossing is sought
float BOUNDARY_DEPTH = 0.0f; // its along-hole depth
float CROSSING_X = 0.0f, CROSSING_Y = 0.0f, CROSSING_Z = 0.0f;
float PREV_CROSSING_X = 0.0f, PREV_CROSSING_Y = 0.0f, PREV_CROSSING_Z = 0.0f;

// Working values of HOLE_AT_ELEV.
float TOP_ELEV = 0.0f, BOTTOM_ELEV = 0.0f;  // the two ends of the survey leg under test
float LEG_LENGTH = 0.0f;
std::int32_t GOVERNING_STATION = 0;         // the station whose direction reaches the boundary
float HORIZONTAL_RUN = 0.0f;                // horizontal length of one piece of the path

// Degrees to radians, the product left unrounded.
Extended radians(float degrees) {
    return static_cast<Extended>(degrees) * static_cast<Extended>(DEG_TO_RAD);
}

// Moves the point (x, y, z) along a piece of the given length in the direction of a station
// with dip station_dip and azimuth station_azimuth; every coordinate is stored after the piece.
void move_along(float length, float station_dip, float station_azimuth, float& x, float& y, float& z) {
    const Extended dip = radians(station_dip);
    const Extended azimuth = radians(station_azimuth);
    HORIZONTAL_RUN = static_cast<float>(static_cast<Extended>(length) * recio::checked_cos(dip));
    x = static_cast<float>(static_cast<Extended>(x) + recio::checked_sin(azimuth) * HORIZONTAL_RUN);
    y = static_cast<float>(static_cast<Extended>(y) + recio::checked_cos(azimuth) * HORIZONTAL_RUN);
    z = static_cast<float>(static_cast<Extended>(z) - recio::checked_sin(dip) * static_cast<Extended>(length));
}

// Whether the leg from top to bottom holds the elevation, both ends included.
bool leg_holds(float top, float bottom, float elevation) {
    return (top >= elevation && elevation >= bottom) || (top <= elevation && elevation <= bottom);
}

}  // namespace

// Reads the collar (CROSSING_X/Y/Z on entry), the survey stations and the hole length;
// writes BOUNDARY_DEPTH and the hole's point at that depth. Each leg runs from station s-1 to
// station s in the direction of station s-1; past the last station the hole goes on in the
// last station's direction.
void HOLE_AT_ELEV(const float& ELEV, float& CROSSING_X, float& CROSSING_Y, float& CROSSING_Z,
                  const float& hole_length, const SurveyTable& SRV_DEPTH,
                  const SurveyTable& SRV_AZIMUTH, const SurveyTable& SRV_DIP,
                  const std::int32_t& NSURVEYS, const float& BOUNDARY_ELEV, float& BOUNDARY_DEPTH) {
    // The governing station and the depth down to it.
    float depth_so_far = 0.0f;
    TOP_ELEV = ELEV;
    GOVERNING_STATION = 0;
    if (NSURVEYS > 0) {
        GOVERNING_STATION = NSURVEYS;  // no leg holds the elevation: past the last station
        for (std::int32_t s = 1; s <= NSURVEYS; ++s) {
            // A station shallower than the one before gives a leg of negative length.
            LEG_LENGTH = static_cast<float>(static_cast<Extended>(SRV_DEPTH[s]) - SRV_DEPTH[s - 1]);
            BOTTOM_ELEV = static_cast<float>(static_cast<Extended>(TOP_ELEV) -
                                             recio::checked_sin(radians(SRV_DIP[s - 1])) * LEG_LENGTH);
            if (leg_holds(TOP_ELEV, BOTTOM_ELEV, BOUNDARY_ELEV)) {
                GOVERNING_STATION = s - 1;
                break;
            }
            depth_so_far = SRV_DEPTH[s];
            TOP_ELEV = BOTTOM_ELEV;
        }
    }

    // The depth of the crossing in the governing station's direction; a horizontal station
    // adds the plain elevation difference so that the depth stays finite.
    const float governing_dip = SRV_DIP[GOVERNING_STATION];
    const Extended rise = static_cast<Extended>(TOP_ELEV) - BOUNDARY_ELEV;
    if (governing_dip == 0.0f) {
        BOUNDARY_DEPTH = static_cast<float>(depth_so_far + std::fabs(rise));
    } else {
        BOUNDARY_DEPTH = static_cast<float>(
            depth_so_far + std::fabs(rise / recio::checked_sin(radians(governing_dip))));
    }
    // A boundary beyond the hole's end: the point is the hole's end.
    if (BOUNDARY_DEPTH > hole_length) BOUNDARY_DEPTH = hole_length;

    // Walk the path from the collar: every whole leg whose end station is not deeper than
    // the crossing, then the rest in the direction of the station reached.
    std::int32_t station = 0;
    while (station < NSURVEYS && SRV_DEPTH[station + 1] <= BOUNDARY_DEPTH) {
        const float leg = static_cast<float>(static_cast<Extended>(SRV_DEPTH[station + 1]) - SRV_DEPTH[station]);
        move_along(leg, SRV_DIP[station], SRV_AZIMUTH[station], CROSSING_X, CROSSING_Y, CROSSING_Z);
        ++station;
    }
    const float rest = static_cast<float>(static_cast<Extended>(BOUNDARY_DEPTH) - SRV_DEPTH[station]);
    move_along(rest, SRV_DIP[station], SRV_AZIMUTH[station], CROSSING_X, CROSSING_Y, CROSSING_Z);
}

// Reads the collar, the stations, ASSAY_TO(NASSAYS) (the hole length), BENCH_HEIGHT and
// BASE_ELEV; writes NCOMPS, BENCH_DEPTH and the composites' position, MID_BEN and DELTA,
// benches numbered along the hole from the collar. Stops the run at the 1000th bench.
void BENCH_CROSSINGS(const float& DIP) {
    static const recio::Format COMPOSITES_EXCEEDED{"(' MAXIMUM NUMBER OF COMPOSITES EXCEEDED: ',I5)"};
    const float BENCH_HEIGHT = RUN_SETTINGS.BENCH_HEIGHT;
    const float hole_length = ASSAY_TO[NASSAYS];

    // The first boundary beyond the collar in the hole's direction.
    PREV_CROSSING_X = CROSSING_X = EASTING;
    PREV_CROSSING_Y = CROSSING_Y = NORTHING;
    PREV_CROSSING_Z = CROSSING_Z = ELEV;
    NCOMPS = 1;
    BENCH_DEPTH[1] = 0.0f;
    BENCH_STEP = DIP < 0.0f ? BENCH_HEIGHT : -BENCH_HEIGHT;
    FIRST_OFFSET = static_cast<float>(recio::checked_remainder(
        static_cast<Extended>(ELEV) - RUN_SETTINGS.BASE_ELEV, BENCH_HEIGHT));
    // A collar exactly on a boundary gets a full first bench: the one below it for a
    // downward hole, the one above it for an upward hole.
    if (DIP < 0.0f && FIRST_OFFSET >= 0.0f) {
        FIRST_OFFSET = static_cast<float>(static_cast<Extended>(FIRST_OFFSET) - BENCH_HEIGHT);
    } else if (DIP > 0.0f && FIRST_OFFSET <= 0.0f) {
        FIRST_OFFSET = static_cast<float>(static_cast<Extended>(FIRST_OFFSET) + BENCH_HEIGHT);
    }
    BOUNDARY_ELEV = static_cast<float>(static_cast<Extended>(ELEV) - FIRST_OFFSET);
    COMP_DELTA[1] = std::fabs(FIRST_OFFSET);

    // One pass per bench: the crossing at the bench's far boundary, every crossing sought
    // from the collar afresh.
    for (;;) {
        HOLE_AT_ELEV(ELEV, CROSSING_X, CROSSING_Y, CROSSING_Z, hole_length, SRV_DEPTH, SRV_AZIMUTH,
                     SRV_DIP, NSURVEYS, BOUNDARY_ELEV, BOUNDARY_DEPTH);
        // The middle of the hole's chord within the bench, and the middle of the whole bench.
        COMP_EAST[NCOMPS] = static_cast<float>((static_cast<Extended>(CROSSING_X) - PREV_CROSSING_X) * 0.5L +
                                               PREV_CROSSING_X);
        COMP_NORTH[NCOMPS] = static_cast<float>((static_cast<Extended>(CROSSING_Y) - PREV_CROSSING_Y) * 0.5L +
                                                PREV_CROSSING_Y);
        COMP_MID_BEN[NCOMPS] = static_cast<float>(static_cast<Extended>(BOUNDARY_ELEV) -
                                                  static_cast<Extended>(BENCH_STEP) * 0.5L);
        if (hole_length <= BOUNDARY_DEPTH) {
            // The hole ends in this bench: the crossing point is the hole's end.
            COMP_DELTA[NCOMPS] = static_cast<float>(std::fabs(static_cast<Extended>(CROSSING_Z) - PREV_CROSSING_Z));
            BENCH_DEPTH[NCOMPS + 1] = hole_length;
            return;
        }
        PREV_CROSSING_X = CROSSING_X;
        PREV_CROSSING_Y = CROSSING_Y;
        PREV_CROSSING_Z = CROSSING_Z;
        CROSSING_X = EASTING;
        CROSSING_Y = NORTHING;
        CROSSING_Z = ELEV;
        ++NCOMPS;
        if (NCOMPS > MAX_COMPOSITES) {
            recio::write(recio::CONSOLE, COMPOSITES_EXCEEDED, {NCOMPS});
            recio::stop(" ");
        }
        BENCH_DEPTH[NCOMPS] = BOUNDARY_DEPTH;
        COMP_DELTA[NCOMPS] = BENCH_HEIGHT;
        BOUNDARY_ELEV = static_cast<float>(static_cast<Extended>(BOUNDARY_ELEV) + BENCH_STEP);
    }
}

}  // namespace drillholes
