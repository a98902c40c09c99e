// The fixed text forms of right ascension and declination.
#pragma once

#include <string>

// "05h34m31,94s": whole hours and minutes truncated, seconds rounded to two
// decimals (decimal comma). A seconds field that rounds to 60 carries into
// the minutes, and the minutes into the hours; 24h is written 00h.
std::string FormatRa(double raDeg);

// " 22°00'52,1\"" or "-05°23'27,9\"": whole degrees and arcminutes
// truncated, arcseconds rounded to one decimal, with the same carries. A
// negative value always begins with "-" (also -00°...), any other with one
// blank, so both have the same width.
std::string FormatDec(double decDeg);
