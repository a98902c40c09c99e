// The continuation block of the snapshot "PlanetPos.txt": what the next run
// of a long-term chain needs, beyond the state and the element ring of the
// snapshot's lines, to go on exactly where this run stopped, and which its
// initialisation would otherwise compute afresh or reset.
//
// The block follows the element ring. Lines of fields separated by ";",
// numbers in the program's number text with as many digits as a double
// needs to read back exactly; after its label, a line of several of a kind
// carries its index (the body, the table entry, the row):
//   Fortsättning                    the block's name
//   Version;4                       the layout's version (absent in version
//                                   1, the first)
//   Hör till;metod=GJ8;t=3600;antp=14;kompsumma=j;relkorr=j;figurkorr=j;dag=…
//                                   the run it belongs to: the code its
//                                   method was set up under, the signed step
//                                   (s), the bodies, the switches, the model
//                                   time of line 1 (days)
//   Metod;GJ8S;1                    metod as it is now; start-up calls made
//   DeltaT;…                        deltaTSeconds (s)
//   Ramuppdatering;…                nextRefreshDay, the next 10-day refresh
//   Orientering;k;…                 entry k = 0..3 of the orientation table:
//                                   tiltDeg, spinNodeDeg, sinTilt, cosTilt,
//                                   sinSpinNode, cosSpinNode, sinPlaneIncl,
//                                   cosPlaneIncl, sinPlaneNode, cosPlaneNode
//   Nutation;nutLon;nutObl          degrees
//   Barycentrum;x;y;z;vx;vy;vz      the relativistic barycentre, km, km/s
//   Acceleration;i;…                body i = 1..antp: accX..accZ of the last
//                                   force evaluation, heliocentric, and its
//                                   post-Newtonian part relAccX..relAccZ,
//                                   km/s^2
//   Rest;i;…                        with kompsumma: posCarryX..Z (km) and
//                                   velCarryX..Z (km/s)
//   Månlagar;…                      koffunodma, koffunodmb, koffrotma,
//                                   koffrotmb as the run has refitted them
//   Nodpassager;n;…                 the Moon's node samples in use, then
//                                   prevNodeLong, prevMoonLong (degrees)
//   Nodpassage;r;t;node;longitude   sample row r = 0..n
//   Energi;energy0;nextEnergyDay    the energy check's reference and schedule
//                                   (version 4)
//   Månader;…                       the sidereal and synodic months' counts,
//                                   passages, full moons and extremes
//                                   (LunarMonthTrackers, version 4)
//   Elementschema;i;taken;next;write  body i: the element samples taken of
//                                   its current batch, the model days of its
//                                   next sample and next line (version 4)
//   Elementprov;i;…                 the batch's samples 1..taken, columns
//                                   0..10 each (version 4)
// and then the lines of the step method's memory (steps.memory), which its
// stepper describes beside it (dynamics/StepMethods.h):
//   Solacceleration;ax;ay;az        the leapfrog, its compositions and HE4,
//                                   whose steps start from the state's
//                                   accelerations (since version 3):
//                                   steps.sunAccX..Z, the Sun's acceleration
//                                   the re-centring took from the others
//                                   (km/s^2), which the next step puts back
//   Historik;i;…                    multistep methods: accHistX..Z of slots
//                                   0..7, slot by slot, x, y, z
//   Fönster;i;…                     Gauss-Jackson: gjAccHistX..Z of window
//                                   slots 0..8, slot by slot, x, y, z
//   Summor;i;…                      gjSum1X..Z, gjSum2X..Z
//   Summarest;i;…                   with kompsumma: gjCarry1X..Z, gjCarry2X..Z
//   Solhastighet;vx;vy;vz           gjSunVelX..Z
// and last (from version 3 on):
//   Kontrollsumma;block;rader       FNV-1a (64 bits, 16 hexadecimal digits)
//                                   of the block's lines above it and of the
//                                   snapshot's lines before the block, each
//                                   line's text followed by CR LF: a block
//                                   that does not match its own sum is
//                                   damaged and let go; one whose lines do
//                                   not match the snapshot's belongs to
//                                   other positions (the lines were edited)
//                                   and is let go, the lines winning
//
// Adding a line: a row of the table in ContinuationBlock.cpp (or of the
// method's memory, for what a step method remembers), with the next version
// as the version that added it, and kContinuationBlockVersion raised to it.
// A block of an older version is read as that version wrote
// it; when it lacks a line the run needs, it is let go as unreadable, with
// the line it lacks, and the run starts afresh from the snapshot's lines.
// A block of a newer version than the program's is let go likewise.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "state/RunState.h"

// The block's first line.
inline constexpr const char* kContinuationBlockName = "Fortsättning";

// The version of the block's layout this program writes.
inline constexpr int kContinuationBlockVersion = 4;

// A switch as the block writes it, in the settings file's form: "j" or "n".
std::string SwitchText(bool on);

// The block's lines for the current run state, each ended by CR LF, for a
// snapshot whose lines before the block are `snapshotLines`. The
// barycentre must be current (RequireBarycentre).
std::string ContinuationBlockText(RunState& s, const std::string& snapshotLines);

// The first number of the block that is not finite, named as a person
// finds it in the file ("Acceleration 3"), or empty.
std::string FirstNonFiniteBlockValue(RunState& s);

// Reads the lines from index `first` (0-based) on, lines[0..first) being
// the snapshot's: Absent when there is none but blank lines or the first is
// not the block's name, Read with every number of it when it is whole,
// Unreadable with "path, rad N: why" otherwise (a line missing, out of
// order, of the wrong length, a field that is no number of its kind, or a
// block that does not match its checksum), Edited when the block is whole
// but the snapshot's lines are not those it was written with.
ContinuationState ReadContinuationBlock(const std::vector<std::string>& lines, std::size_t first,
                                        const std::string& path);

// Puts the block read into the run state, in place of what the run's
// initialisation computed: metod, gj.startupCount and every field of the
// lines above (the barycentre then is current), and clears continuation.
// The block must belong to the run (ChooseContinuation): the same antp,
// kompsumma and method (whose memory SetUpMethod has put in steps.memory),
// so that its lines are the ones the run would write.
void ResumeContinuation(RunState& s);
