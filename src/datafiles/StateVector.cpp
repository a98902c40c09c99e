#include "datafiles/StateVector.h"

#include "text/NumberText.h"

std::string StateOutOfRange(const StateVector& v) {
    const double distance = std::hypot(v[0], v[1], v[2]);
    if (!(distance <= kMaxStateDistanceKm))
        return "läget ligger " + NumText(distance) + " km från origo, högst " + NumText(kMaxStateDistanceKm) +
               " km går att räkna med";
    const double speed = std::hypot(v[3], v[4], v[5]);
    if (!(speed < kMaxStateSpeedKmS))
        return "hastigheten är " + NumText(speed) + " km/s, mer än ljusets " + NumText(kMaxStateSpeedKmS) + " km/s";
    return {};
}
