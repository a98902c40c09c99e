// Writing vector tables in the layout the initial-state reader reads
// (datafiles/VectorTable.h): the comma-separated layout of a JPL Horizons
// vector table with LT, RG and RR, origin the solar-system barycentre, km
// and km/s, axes the ecliptic and mean equinox of J2000.
#pragma once

#include <string>
#include <vector>

#include "state/ReferenceComparison.h"

// What a table's header says about its numbers.
struct VectorTableSource {
    std::string target;                // "Earth (399)"
    std::string targetSource;          // "DE405", or "integrated, DE405 field"
    std::string ephemeris;             // the ephemeris of the centre: "DE405"
    std::string au;                    // its astronomical unit in km, as text: "149597870.691"
    std::vector<std::string> origin;   // lines that say where the states come from
};

// The whole text of a table of the lines (in increasing time, one a day or
// at any steps), LF-ended: a header in Horizons' form that names the source
// and the span, "$$SOE", one line per state ("2453979.500000000, A.D.
// 2006-Sep-01 00:00:00.0000,  1.407786706641000E+08, ..." with the light
// time LT (s), the range RG (km) and the range rate RR (km/s) after the six
// numbers, every number in 16 significant digits, and the trailing comma),
// "$$EOE" and the description of the columns.
std::string VectorTableText(const VectorTableSource& source, const std::vector<ReferenceLine>& lines);

// "A.D. 2006-Sep-01 00:00:00.0000" of a Julian Date (TDB), to the 0.1 ms.
std::string HorizonsCalendarDate(double jd);
