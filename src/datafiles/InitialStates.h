// Initial states from the reference ephemeris tables.
#pragma once

struct RunState;

// Reads the record of the start epoch (the one record whose Julian Date is
// initjd) from each body's file datapath + "JPL/JPL_" + namn1 + "_" +
// initver + ".txt", a vector table of JPL Horizons in any of the units,
// axes and layouts of datafiles/HorizonsTable.h, into posX..velZ of bodies
// 1..antp in km, km/s and the ecliptic of J2000, then makes the state
// heliocentric. A missing file, one that is no regular file, a header that
// cannot be used, a missing epoch, an epoch that stands twice or a record
// that is not whole shows a message titled "LäsInitdata" naming the file
// (and the line) and ends the program (throws ProgramEnd{kInputRefused}):
// nothing has been written.
void LäsInitdata(RunState& s);
