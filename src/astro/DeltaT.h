// Delta T = TT - UT: the difference between dynamical time and Universal
// Time, in seconds, by the polynomial expressions of Espenak and Meeus with
// whole-second values (TAI - UTC + 32.184 s) for 1972-2012.
//
// Reference: F. Espenak and J. Meeus, Five Millennium Canon of Solar
// Eclipses: -1999 to +3000, NASA/TP-2006-214141, section 2.6.
#pragma once

struct RunState;

// Delta T in seconds at the decimal year y. Each interval of the table
// includes its lower bound and excludes its upper bound.
double DeltaTForYear(double y);

// Delta T in seconds at the model time `days` (days of dynamical time from
// epochJD), with the decimal year y = (epochJD + days - 1721057.5) / 365.2425.
double ComputeDeltaT(const RunState& s, double days);
