// BENCH_CROSSINGS and HOLE_AT_ELEV: the hole's path through its survey stations, cut at the
// bench boundaries into one bench per level crossed. Every expression is evaluated in
// extended precision and rounded to single precision only where a value is stored.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "drillholes/drillholes.h"
#include "recio/errors.h"
#include "recio/recio.h"

namespace drillholes {

// The shared limits, types and tables that this file uses.
using shared::MAX_COMPOSITES, shared::DEG_TO_RAD, shared::RUN_SETTINGS;

namespace {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the bench arithmetic needs the 80-bit extended format (64-bit mantissa)");

// A point of the hole's path: its easting, northing and elevation.
struct PathPoint {
    float X, Y, Z;
};

// Degrees to radians, the product left unrounded.
Extended radians(float degrees) {
    return static_cast<Extended>(degrees) * static_cast<Extended>(DEG_TO_RAD);
}

// The sines and cosines of the stations' angles, kept from call to call: every crossing is
// sought along the path from the collar afresh, so a hole's few angles come back for every
// bench, and an extended sine costs far more than a look-up. An entry holds the angle's bit
// pattern; the same angle always gives the same value, and each function is first taken
// through its checked form, which ends the run for an angle beyond its range.
struct AngleEntry {
    std::uint32_t degrees_bits;
    bool has_sin, has_cos;
    Extended sin, cos;
};
constexpr std::size_t ANGLE_ENTRIES = 1024;  // a power of two, far more than a hole's angles
std::array<AngleEntry, ANGLE_ENTRIES> angle_entries{};

AngleEntry& angle_entry(float degrees) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(degrees);
    AngleEntry& entry = angle_entries[(bits ^ (bits >> 13)) & (ANGLE_ENTRIES - 1)];
    if (entry.degrees_bits != bits) entry = {bits, false, false, 0.0L, 0.0L};
    return entry;
}

// sin or cos of an angle in degrees, the argument turned into radians unrounded.
Extended sin_or_cos_of(float degrees, bool cosine) {
    AngleEntry& entry = angle_entry(degrees);
    bool& known = cosine ? entry.has_cos : entry.has_sin;
    Extended& value = cosine ? entry.cos : entry.sin;
    if (!known) {
        value = cosine ? recio::checked_cos(radians(degrees)) : recio::checked_sin(radians(degrees));
        known = true;
    }
    return value;
}
Extended sin_of(float degrees) { return sin_or_cos_of(degrees, false); }
Extended cos_of(float degrees) { return sin_or_cos_of(degrees, true); }

// Moves the point (x, y, z) along a piece of the given length in the direction of a station
// with dip station_dip and azimuth station_azimuth; every coordinate is stored after the piece.
void move_along(float length, float station_dip, float station_azimuth, float& x, float& y, float& z) {
    // The horizontal length of the piece, stored.
    const float HORIZONTAL_RUN = static_cast<float>(static_cast<Extended>(length) * cos_of(station_dip));
    x = static_cast<float>(static_cast<Extended>(x) + sin_of(station_azimuth) * HORIZONTAL_RUN);
    y = static_cast<float>(static_cast<Extended>(y) + cos_of(station_azimuth) * HORIZONTAL_RUN);
    z = static_cast<float>(static_cast<Extended>(z) - sin_of(station_dip) * static_cast<Extended>(length));
}

// Whether the leg from top to bottom holds the elevation, both ends included.
bool leg_holds(float top, float bottom, float elevation) {
    return (top >= elevation && elevation >= bottom) || (top <= elevation && elevation <= bottom);
}

}  // namespace

// Reads the collar (CROSSING_X/Y/Z on entry), the survey stations and the hole length;
// writes BOUNDARY_DEPTH and the hole's point at that depth. Each leg runs from station s-1 to
// station s in the direction of station s-1; past the last station the hole goes on in the
// last station's direction. Keeps nothing from one call to the next.
void HOLE_AT_ELEV(const float& ELEV, float& CROSSING_X, float& CROSSING_Y, float& CROSSING_Z,
                  const float& hole_length, const SurveyTable& SRV_DEPTH,
                  const SurveyTable& SRV_AZIMUTH, const SurveyTable& SRV_DIP,
                  const std::int32_t& NSURVEYS, const float& BOUNDARY_ELEV, float& BOUNDARY_DEPTH) {
    // The governing station (the one whose direction reaches the boundary), the depth down to
    // it and the elevation there (TOP_ELEV: the upper end of the leg under test).
    float depth_so_far = 0.0f;
    float TOP_ELEV = ELEV;
    std::int32_t GOVERNING_STATION = 0;
    if (NSURVEYS > 0) {
        GOVERNING_STATION = NSURVEYS;  // no leg holds the elevation: past the last station
        for (std::int32_t s = 1; s <= NSURVEYS; ++s) {
            // A station shallower than the one before gives a leg of negative length.
            const float LEG_LENGTH = static_cast<float>(static_cast<Extended>(SRV_DEPTH[s]) - SRV_DEPTH[s - 1]);
            const float BOTTOM_ELEV = static_cast<float>(static_cast<Extended>(TOP_ELEV) -
                                                         sin_of(SRV_DIP[s - 1]) * LEG_LENGTH);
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
            depth_so_far + std::fabs(rise / sin_of(governing_dip)));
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
// benches numbered along the hole from the collar. Every working value is set again at each
// call. Stops the run at the 1000th bench.
void BENCH_CROSSINGS(const float& DIP) {
    static const recio::Format COMPOSITES_EXCEEDED{"(' MAXIMUM NUMBER OF COMPOSITES EXCEEDED: ',I5)"};
    auto& h = HOLE;
    const float BENCH_HEIGHT = RUN_SETTINGS.BENCH_HEIGHT;
    const float hole_length = h.ASSAY_TO[h.NASSAYS];

    // The first boundary beyond the collar in the hole's direction. CROSSING is the collar
    // when handed to HOLE_AT_ELEV and the hole's point at the boundary when it comes back;
    // PREV_CROSSING is the point at the bench's first boundary (the collar for the first).
    const PathPoint collar{h.EASTING, h.NORTHING, h.ELEV};
    PathPoint PREV_CROSSING = collar;
    PathPoint CROSSING = collar;
    h.NCOMPS = 1;
    h.BENCH_DEPTH[1] = 0.0f;
    // The elevation step from one boundary to the next along the hole.
    const float BENCH_STEP = DIP < 0.0f ? BENCH_HEIGHT : -BENCH_HEIGHT;
    // The collar elevation minus the first boundary's elevation.
    float FIRST_OFFSET = static_cast<float>(recio::checked_remainder(
        static_cast<Extended>(h.ELEV) - RUN_SETTINGS.BASE_ELEV, BENCH_HEIGHT));
    // A collar exactly on a boundary gets a full first bench: the one below it for a
    // downward hole, the one above it for an upward hole.
    if (DIP < 0.0f && FIRST_OFFSET >= 0.0f) {
        FIRST_OFFSET = static_cast<float>(static_cast<Extended>(FIRST_OFFSET) - BENCH_HEIGHT);
    } else if (DIP > 0.0f && FIRST_OFFSET <= 0.0f) {
        FIRST_OFFSET = static_cast<float>(static_cast<Extended>(FIRST_OFFSET) + BENCH_HEIGHT);
    }
    // The boundary whose crossing is sought, and its along-hole depth.
    float BOUNDARY_ELEV = static_cast<float>(static_cast<Extended>(h.ELEV) - FIRST_OFFSET);
    float BOUNDARY_DEPTH = 0.0f;
    h.COMP_DELTA[1] = std::fabs(FIRST_OFFSET);

    // One pass per bench: the crossing at the bench's far boundary, every crossing sought
    // from the collar afresh.
    for (;;) {
        HOLE_AT_ELEV(h.ELEV, CROSSING.X, CROSSING.Y, CROSSING.Z, hole_length, h.SRV_DEPTH, h.SRV_AZIMUTH,
                     h.SRV_DIP, h.NSURVEYS, BOUNDARY_ELEV, BOUNDARY_DEPTH);
        // The middle of the hole's chord within the bench, and the middle of the whole bench.
        const std::int32_t k = h.NCOMPS;
        h.COMP_EAST[k] = static_cast<float>((static_cast<Extended>(CROSSING.X) - PREV_CROSSING.X) * 0.5L +
                                            PREV_CROSSING.X);
        h.COMP_NORTH[k] = static_cast<float>((static_cast<Extended>(CROSSING.Y) - PREV_CROSSING.Y) * 0.5L +
                                             PREV_CROSSING.Y);
        h.COMP_MID_BEN[k] = static_cast<float>(static_cast<Extended>(BOUNDARY_ELEV) -
                                               static_cast<Extended>(BENCH_STEP) * 0.5L);
        if (hole_length <= BOUNDARY_DEPTH) {
            // The hole ends in this bench: the crossing point is the hole's end.
            h.COMP_DELTA[k] = static_cast<float>(std::fabs(static_cast<Extended>(CROSSING.Z) - PREV_CROSSING.Z));
            h.BENCH_DEPTH[k + 1] = hole_length;
            return;
        }
        PREV_CROSSING = CROSSING;
        CROSSING = collar;
        ++h.NCOMPS;
        if (h.NCOMPS > MAX_COMPOSITES) stop_at_limit(COMPOSITES_EXCEEDED, h.NCOMPS);
        h.BENCH_DEPTH[h.NCOMPS] = BOUNDARY_DEPTH;
        h.COMP_DELTA[h.NCOMPS] = BENCH_HEIGHT;
        BOUNDARY_ELEV = static_cast<float>(static_cast<Extended>(BOUNDARY_ELEV) + BENCH_STEP);
    }
}

}  // namespace drillholes
