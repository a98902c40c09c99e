// The Moon's node and rotation laws of a start epoch (astro/Frames.h), from
// the mean elements of the lunar theory ELP 2000-82 (Chapront-Touzé and
// Chapront 1988, as printed in Meeus, Astronomical Algorithms, 2nd ed.,
// ch. 47), referred to the fixed equinox of J2000 (the integration's frame)
// by the general precession of IAU 2006, p = 5028.796195 T + 1.1054348 T^2
// arcsec, and its rate.
#pragma once

struct LunarLaws {
    double koffunodma = 0;  // rate of the mean ascending node, degrees per day
    double koffunodmb = 0;  // the mean ascending node at the epoch, degrees in [0, 360)
    double koffrotma = 0;   // rate of the rotation angle (the mean motion of the mean longitude), degrees per day
    double koffrotmb = 0;   // rotation angle at the epoch: the mean longitude + 180, degrees in [0, 360)
};

// The laws at the Julian Date epochJD (TDB).
LunarLaws MeanLunarLaws(double epochJD);
