// The star catalogues of the occultation search.
//
// Two published catalogues of fixed-width lines, with J2000 positions:
// - "BSC": the Yale Bright Star Catalogue, 5th revised edition
//   (Hoffleit & Warren 1991, CDS V/50), datapath + "BSC/catalog.txt";
// - "SKYMAP": the SKY2000 Master Star Catalog, version 4 (Myers et al.
//   2001, CDS V/109), datapath + "SKY2000/sky2kv4.dat.00" ... ".23", read in
//   that order.
#pragma once

struct RunState;

// Loads the stars of the catalogue stjärnkatalog (exactly "BSC" or
// "SKYMAP"; any other text loads nothing and says nothing) that are
// brighter than stjärnminmag (the Bright Star Catalogue: strictly; SKY2000:
// or equal) into the emptied star tables, as entries 1..starCount, each in
// its grid cell and with its direction in the integration frame.
//
// A line it cannot read (a field that is no number) or a file that cannot
// be read stops the reading with a message, titled "LäsStjärndata", naming
// the file (the line and the text); a missing file shows "Stjärnkatalog
// saknas." followed by the number of stars accepted before it, and the
// file's name. The stars read so far stay: the run goes on with them.
//
// Notes:
// 1. A line shorter than its position columns (90 in the Bright Star
//    Catalogue, 140 in SKY2000), or a Bright Star Catalogue line with a
//    blank at column 76, has no position and is passed over; other short
//    lines read as if padded with blanks.
// 2. Proper motion in right ascension is stored as the motion of the right
//    ascension itself, degrees per year: the Bright Star Catalogue gives
//    mu_alpha cos(dec) in arcseconds of a great circle, divided here by
//    3600 cos(dec); SKY2000 gives seconds of time, divided by 240.
void LäsStjärndata(RunState& s);
