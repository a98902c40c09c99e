// One body's state vector as the state files hold it: x, y, z (km) and
// vx, vy, vz (km/s), J2000 ecliptic.
#pragma once

#include <array>
#include <cmath>
#include <string>

#include "state/RunState.h"

using StateVector = std::array<double, 6>;

inline StateVector StateVectorOf(const RunState& s, int i) {
    return {s.posX[i], s.posY[i], s.posZ[i], s.velX[i], s.velY[i], s.velZ[i]};
}

inline void SetStateVector(RunState& s, int i, const StateVector& v) {
    s.posX[i] = v[0];
    s.posY[i] = v[1];
    s.posZ[i] = v[2];
    s.velX[i] = v[3];
    s.velY[i] = v[4];
    s.velZ[i] = v[5];
}

// How far from the origin a state may lie, km (some 6700 au, a hundred
// times Pluto's aphelion), and how fast it may move, km/s (the speed of
// light): beyond them every derived quantity of a run overflows or means
// nothing.
inline constexpr double kMaxStateDistanceKm = 1e12;
inline constexpr double kMaxStateSpeedKmS = 299792.458;

// What is wrong with a state read from a file, or empty: a position or a
// velocity beyond the limits above.
std::string StateOutOfRange(const StateVector& v);
