// The comma-separated vector tables of the JPL ephemeris service, one file
// per body: field 0 the Julian Date (TDB), field 1 the calendar date, fields
// 2..7 X, Y, Z (km) and VX, VY, VZ (km/s) on the ecliptic and equinox of
// J2000, numbers with a decimal point; header lines, and the data lines
// between "$$SOE" and "$$EOE".
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datafiles/StateVector.h"

// The name of body i's table: "JPL_" + namn1 + "_" + initver + ".txt".
std::string VectorTableFileName(const RunState& s, int i);
std::string VectorTableFileName(const std::string& namn1, const std::string& initver);

// The data lines of a table, [first, end): those between "$$SOE" and
// "$$EOE" when the file marks them, else every line.
std::pair<std::size_t, std::size_t> VectorTableDataLines(const std::vector<std::string>& lines);

// Position and velocity of a data line split at its commas: field 1 the
// calendar date ("A.D. 2006-Sep-01 00:00:00.0000"), fields 2..7 the six
// numbers. A line without its calendar field would shift every number by
// one. Throws ValueError when the line ends before field 7 (VZ) or field 1
// is no calendar date, NumberFormatError for a field that is no number.
StateVector VectorTableState(const std::vector<std::string_view>& fields);
