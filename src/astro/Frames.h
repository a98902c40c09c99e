// Reference frames and the orientation of the Sun, the Earth and the Moon.
//
// The integration frame is the ecliptic and equinox of J2000. The
// orientation table of RunState (tiltDeg ... cosPlaneNode, entries 0 the
// fixed J2000 equator, 1 the Sun, 2 the Earth, 3 the Moon) carries a body's
// equator-and-equinox-of-date frame into the integration frame by five plane
// turns:
//   1. about x by minus the tilt         RotX( sinTilt,      cosTilt)
//   2. about z by the spin node          RotZ( sinSpinNode,  cosSpinNode)
//   3. about z by minus the plane node   RotZ(-sinPlaneNode, cosPlaneNode)
//   4. about x by the plane inclination  RotX( sinPlaneIncl, cosPlaneIncl)
//   5. about z by the plane node         RotZ( sinPlaneNode, cosPlaneNode)
// Turns 3-5 carry the orbit plane of date onto the J2000 ecliptic keeping
// its node line. sinTilt and cosTilt hold the sine and cosine of minus the
// tilt, so turn 1 uses them as they stand.
//
// Model times are days of dynamical time from the start epoch; angles are
// degrees. Nutation is the principal (18.6-year) term only.
#pragma once

#include <array>
#include <functional>

#include "EquatorTurns.h"

struct RunState;

// The ten arrays of the orientation table, entries 0..3 each: tiltDeg,
// spinNodeDeg, sinTilt, cosTilt, sinSpinNode, cosSpinNode, sinPlaneIncl,
// cosPlaneIncl, sinPlaneNode, cosPlaneNode, in that order.
using OrientationArrays = std::array<std::array<double, 4>*, 10>;
OrientationArrays OrientationTable(RunState& s);

// Obliquity of the J2000 equator to the J2000 ecliptic, degrees (entry 0).
inline constexpr double kJ2000Obliquity = 23.439291;

// Fills the orientation table at run start: entries 0, 1 and 3 with their
// fixed values, entry 2 from ObliquityOfDate and EquinoxShiftAngle at the
// current elapsedDays (0, or the model time a long-term run resumes at),
// the Moon's spin node and rotation angle at that time
// (UpdateLunarOrientation), and the orbit-plane entries 1 to 3 at
// inclination 0 and node 0 until the first RefreshFrames.
void SeedOrientationTable(RunState& s);

// True obliquity of the Earth's equator at model time `days`, degrees: the
// IAU 2006 mean obliquity (Capitaine et al. 2003) for T < 40 Julian
// centuries from J2000, a sinusoidal long-term law from there on, plus
// nutObl. Refreshes the nutation for `days` first.
double ObliquityOfDate(RunState& s, double days);

// Angle that takes longitudes on the true equinox of date at `days` to the
// fixed equinox, degrees: a uniform precession of 360 degrees per prectid
// years, reduced to a full turn, minus nutLon.
double EquinoxShiftAngle(const RunState& s, double days);

// Sets nutLon and nutObl from the Moon's node at model time `days`.
void UpdateNutation(RunState& s, double days);

// Longitude of the Moon's ascending node at `days`, degrees in [0, 360]:
// the linear law koffunodma * days + koffunodmb.
double LunarNodeLongitude(const RunState& s, double days);

// The long-period terms of the Moon's mean longitude at `days`, degrees:
// the Venus term 0.003958 sin(119.75 + 131.849 T) (T Julian centuries from
// J2000) and the node term 0.001962 sin(node). The mean direction of the
// Earth seen from the Moon leaves the uniform rotation law by them.
double LunarLongPeriodTerms(const RunState& s, double days);

// The Moon's rotation angle at `days` counted from a node at nodeDeg:
// koffrotma * days + koffrotmb - nodeDeg, with månlångper on plus
// LunarLongPeriodTerms, degrees in [0, 360]. Its prime meridian, nodeDeg
// plus the angle, faces the Earth's mean direction: the orientation of the
// Moon's body frame is the equator of a node and the angle counted from
// that same node.
double LunarSpinAngle(const RunState& s, double days, double nodeDeg);

// The Moon's entry 3 of the orientation table and lunarSpinAngle at
// `days`: its spin node LunarNodeLongitude(days) and the rotation angle
// counted from it. Every force evaluation sets it for its own time, so
// that the Moon's figure turns with the laws at every moment and no force
// depends on the direction of the run.
void UpdateLunarOrientation(RunState& s, double days);

// Sets the orbit-plane entries 2 and 3 from the angular momentum of the
// Earth-Moon barycentre about the Sun in the integration frame.
void UpdateEclipticPlane(RunState& s);

// Refreshes entry 2 (tilt, spin node), deltaTSeconds and the ecliptic plane
// for the current elapsedDays.
void RefreshFrames(RunState& s);

// Refreshes entry 2 and the ecliptic plane as RefreshFrames does, leaving
// deltaTSeconds as it is.
void RefreshEarthFrame(RunState& s);

// The orientation every force evaluation turns the figures with: the
// Earth's entry (with the nutation) and the Moon's at model time `days`,
// the ecliptic plane from the state being evaluated. Between the 10-day
// refreshes the table thus holds the orientation of the last evaluation.
void UpdateOrientationOfEvaluation(RunState& s, double days);

// Calls use() with the Earth's frame refreshed for the current elapsedDays
// (RefreshEarthFrame), then puts the whole orientation table and the
// nutation back as they were: a frame of the caller's own for its outputs,
// while the force model goes on with the table as the main loop keeps it.
void WithEarthFrameOfNow(RunState& s, const std::function<void()>& use);

// The sines and cosines of entry k of the orientation table, for the turns
// of EquatorToFrame and FrameToEquator.
EquatorTurns OrientationEntry(const RunState& s, int k);

// Turns the vector (x, y, z) in place from the equator frame of entry k of
// the orientation table to the integration frame (turns 1-5 above).
void BodyEquatorToIntegrationFrame(const RunState& s, int k, double& x, double& y, double& z);

// The inverse: from the integration frame to the equator frame of entry k,
// turns 5 to 1 each undone.
void IntegrationFrameToBodyEquator(const RunState& s, int k, double& x, double& y, double& z);

// Moves the origin of the state to body 1, the Sun: its position, velocity
// and acceleration are subtracted from those of bodies 2..antp and set to
// zero. The reference files' states and every step's end are made
// heliocentric this way. With kompsumma the carries of the compensated
// updates (steps.posCarryX ...) move with the state, and the subtractions'
// own rounding joins them. The Sun's acceleration is kept in
// steps.sunAccX..Z: moving the origin to where the Sun is, at the velocity
// it has, changes no acceleration, so the next step takes it back.
void ReCentreOnSun(RunState& s);

// The accelerations as the last force evaluation gave them, in the frame of
// the positions and velocities: steps.sunAccX..Z added to every body's, the
// Sun's included, and cleared. Called before every step; a state whose
// accelerations were not re-centred since (sunAcc 0) is left as it is.
void RestoreSunAcceleration(RunState& s);
