// The Moon's limb profile: its radius around the disk as a function of the
// position angle and of the libration, for the limb correction of
// occultation times.
#pragma once

struct RunState;

// Reads the section "[Månradie]" of datapath + "Månradie.ini" into
// limbTable. Each line "key = value" of the section with a whole-number key
// n, |n| <= 359, sets position angle |n|: one value (a radius in km, decimal
// comma) sets all nine libration slots, nine values separated by ";" set
// them in the order (L, B) = (-5, -5), (-5, 0), (-5, +5), (0, -5), ... (+5,
// +5); each slot holds the radius minus bodyRadius(3, 1). Blank lines and
// lines beginning with "#" or "'" are comments; lines with another key or
// another number of values change nothing. At the end, entry 360 is copied
// from entry 0.
//
// A value that is no number leaves its own slot (or, as the one value of a
// line, every slot of the line) as it was, and the line's other values are
// set; a message, titled "LäsMånradie", names the file, the line and the
// text, and the reading goes on. A file that cannot be read shows a message
// and changes nothing; a missing file changes nothing and shows nothing.
void ReadLunarLimbFile(RunState& s);

// The limb radius minus the Moon's equatorial radius, km, at position angle
// p (degrees from the Moon's north pole, 0 <= p <= 360) for the librations
// L in longitude and B in latitude (degrees): bilinear in L and B on the
// nodes -5, 0, +5 (clamped to them), first along L, then along B, and
// linear in p between whole degrees.
double LimbCorrection(const RunState& s, double p, double L, double B);
