// Initial states from the reference ephemeris tables.
#pragma once

struct RunState;

// Reads the line of the start epoch (the first line whose first field begins
// with initjd) from each body's file datapath + "JPL/JPL_" + namn1 + "_" +
// initver + ".txt" into posX..velZ of bodies 1..antp, then makes the state
// heliocentric. A missing file, a missing epoch or a bad line shows a
// message titled "LäsInitdata" and ends the program (throws ProgramEnd).
void LäsInitdata(RunState& s);
