// The vector tables of the JPL Horizons service, as its web interface and
// its batch interface write them: a header of "Name : value" lines, the data
// between "$$SOE" and "$$EOE", one epoch per record. The header decides how
// the numbers are read:
//   Output units     KM-S, KM-D or AU-D (1 au = 149 597 870.700 km, the
//                    value Horizons states; a day of 86 400 s)
//   Reference frame  the ecliptic and mean equinox of J2000, or the ICRF /
//   Coordinate systm Earth mean equator of J2000, which is turned to the
//                    ecliptic by the obliquity 84 381.448" that Horizons
//                    uses for its ecliptic of J2000
//   Center body name the solar-system barycentre
//   Output format    2 (position and velocity) or 3 (and LT, RG, RR)
//   Output type      geometric states
// A record is one CSV line ("JD, A.D. date, X, Y, Z, VX, VY, VZ[, LT, RG,
// RR],") under a column line, or, with CSV off, a line "JD = A.D. date TDB"
// followed by labelled lines " X = … Y = … Z = …", " VX= … VY= … VZ= …"
// (and " LT= … RG= … RR= …").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "datafiles/StateVector.h"

// What the header of a table says about its records.
struct HorizonsHeader {
    double kmPerLength = 1;     // km per unit of length of the file
    double secondsPerTime = 1;  // seconds per unit of time of the file's velocities
    bool equatorial = false;    // axes of the Earth's mean equator of J2000, else the ecliptic
    bool labelled = false;      // "X = …" lines, else CSV
    bool withRange = false;     // LT, RG, RR after the velocity
    std::size_t first = 0;      // the data lines [first, end): between $$SOE and $$EOE
    std::size_t end = 0;
    std::size_t columnLine = 0; // CSV: the line that names the columns
};

// Reads the header of a table. Throws ValueError saying what the table
// lacks, or has that cannot be used (another centre, frame, unit, output
// format or type, columns other than a vector table's).
HorizonsHeader ReadHorizonsHeader(const std::vector<std::string>& lines);

// The records of a table whose Julian Date is jd, by the line (from 0) on
// which each begins.
std::vector<std::size_t> HorizonsRecordsAt(const HorizonsHeader& h, const std::vector<std::string>& lines,
                                           double jd);

// The state of the record that begins at line `at`, in km and km/s on the
// ecliptic and equinox of J2000. The record must have the fields its header
// names, no more and no fewer, a calendar date that is its Julian Date, and
// (with LT, RG, RR) a range and range rate that its position and velocity
// give. Throws ValueError or NumberFormatError saying what is wrong.
StateVector HorizonsState(const HorizonsHeader& h, const std::vector<std::string>& lines, std::size_t at);
