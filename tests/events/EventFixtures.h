// Hand-placed geometries for the event finders: bodies put where the
// answer is known in closed form, and the reading of the finders' texts.
#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "astro/Constants.h"
#include "state/RunState.h"

namespace events_test {


// JD of 2006-09-22 12:00 UT: model time 0 is noon, so that a search of a
// few hours stays within one day.
inline constexpr double kNoonJD = 2454001.0;

inline void Place(RunState& s, int i, double x, double y, double z, double vx = 0, double vy = 0, double vz = 0) {
    s.posX[i] = x, s.posY[i] = y, s.posZ[i] = z;
    s.velX[i] = vx, s.velY[i] = vy, s.velZ[i] = vz;
    s.accX[i] = s.accY[i] = s.accZ[i] = 0;
}

inline void FillDistances(RunState& s) {
    for (int i = 1; i <= s.antp; ++i)
        for (int j = 1; j <= s.antp; ++j)
            s.bodyDist(i, j) = std::hypot(s.posX[i] - s.posX[j], s.posY[i] - s.posY[j], s.posZ[i] - s.posZ[j]);
}

// A Sun, an Earth and a Moon with the radii of the default settings, UT =
// dynamical time (deltaTSeconds 0), model time 0 at noon.
inline RunState SunEarthMoon() {
    RunState s;
    s.antp = 3;
    s.epochJD = kNoonJD;
    s.loop.stepSeconds = 60;
    s.bodyRadius(1, 1) = 696000;
    s.bodyRadius(2, 1) = 6378.137;
    s.bodyRadius(2, 2) = 6356.752;
    s.bodyRadius(3, 1) = 1737.4;
    return s;
}

// Seconds after noon of the "HH:MI:SS" text that follows key in text; NaN
// when the key is missing or its time is empty.
inline double SecondsAfterNoon(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos || text.size() < at + key.size() + 8) return std::nan("");
    const std::string t = text.substr(at + key.size(), 8);
    if (t[2] != ':' || t[5] != ':') return std::nan("");
    return std::stoi(t.substr(0, 2)) * 3600.0 + std::stoi(t.substr(3, 2)) * 60.0 + std::stoi(t.substr(6, 2)) -
           43200;
}

// A number written with a decimal comma.
inline double CommaNumber(std::string t) {
    for (char& c : t)
        if (c == ',') c = '.';
    return std::stod(t);
}

}  // namespace events_test
