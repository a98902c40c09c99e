// RunState: everything one program start knows.
//
// One record holds the body table, the dynamical state, the settings, the
// dialog's choices, the clocks and the trackers of every finder. Procedures
// are free functions taking it by reference. A value-initialised RunState is
// a fresh program: every field zero, false or empty.
//
// Index ranges are kept as the formulas write them: per-body arrays have
// slots 0..20 with body i in slot i (slot 0 is the barycentre for outputs and
// is never integrated); two-index per-body tables are addressed (body, column)
// with the columns numbered as written (column 0 unused where they start at 1).
//
// Units: km, km/s, km/s^2, GM in km^3/s^2, step in seconds, model time in
// days. Axes: ecliptic and equinox of J2000. Between steps the state is
// heliocentric: body 1 (the Sun) has position, velocity and acceleration
// exactly zero.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/BodyTable.h"
#include "state/Bodies.h"
#include "state/ContinuationState.h"
#include "state/Desk.h"
#include "state/ForceTables.h"
#include "state/GaussJacksonState.h"
#include "state/HermiteState.h"
#include "state/LoopState.h"
#include "state/LunarLawSamples.h"
#include "state/LunarLimbProfile.h"
#include "state/LunarMonthTrackers.h"
#include "state/MultistepState.h"
#include "state/OccultationTrackers.h"
#include "state/OppositionTrackers.h"
#include "state/OptimisationState.h"
#include "state/OrbitalElementsState.h"
#include "state/OsculatingElementsState.h"
#include "state/ReferenceComparison.h"
#include "state/SampleOutputTrackers.h"
#include "state/SampleSchedule.h"
#include "state/SolarSystemWindowState.h"
#include "state/StarTables.h"
#include "state/StepperState.h"
#include "state/ZeroedTable.h"

class OutputFiles;


struct RunState {
    // ---- Window services -------------------------------------------------
    // The front end's desk; a fresh state talks to a desk that shows nothing.
    Desk* desk = &silentDesk;
    // The front end's writer of the output files (text/OutputFiles.h): the
    // files it keeps open during a run and the lock of the output directory.
    // Not owned. Null where no front end runs (tests, copies of the state):
    // then each line opens its file in datapath for itself.
    OutputFiles* outputFiles = nullptr;

    // ---- Per-body constants (settings file, [PlanetN] sections) ----------
    BodyColumns<std::string, 3> bodyName{};  // (i,1) namn1 (reference file names), (i,2) namn2 (output file names)
    PerBody<double> bodyGM{};                         // my: GM, km^3/s^2
    PerBody<double> bodyMass{};                       // m: mass in the settings file's unit; stored, used by no computation
    BodyColumns<double, 3> bodyRadius{};      // (i,1) radiee equatorial, (i,2) radiep polar radius, km
    PerBody<double> bodyJ2{}, bodyJ3{}, bodyJ4{};     // j2, j3, j4: zonal harmonics
    PerBody<double> bodyC22{}, bodyS22{};             // c22, s22: sectoral harmonics
    BodyColumns<double, 3> bodyMag{};         // (i,1) absmag, (i,2) slopemag
    // Element schedule of body i (events/OrbitalElements.h): (i,1) samples
    // taken in the current batch, (i,2) the sample interval in days
    // (ellipstid / antep, set by the settings file), (i,3) the model day of
    // the next sample, (i,4) the model day of the next written line.
    BodyColumns<double, 5> elemSchedule{};
    // Ring of averaged orbital elements per body: [i][0][0] the ring
    // position (1..19, 0 before the first batch), [i][k][j] element k = 1..10
    // of slot j = 1..20. Saved and restored whole by the snapshot file.
    ZeroedTable<PerBody<ElementRing>> elemRing;

    // Derived at run initialisation.
    double sumGM = 0;                // sum of bodyGM(1..antp)
    PerBody<double> massFraction{};  // bodyGM(i) / sumGM

    // ---- Dynamical state (heliocentric between steps) --------------------
    PerBody<double> posX{}, posY{}, posZ{};  // km
    PerBody<double> velX{}, velY{}, velZ{};  // km/s
    PerBody<double> accX{}, accY{}, accZ{};  // km/s^2

    // ---- Derived geometry --------------------------------------------------
    BodyTable bodyDist{};                     // mutual distances, km; symmetric, zero diagonal
    PerBody<double> bodySpeed{};              // heliocentric speed, km/s
    double baryPosX = 0, baryPosY = 0, baryPosZ = 0;  // barycentre, heliocentric, km
    double baryVelX = 0, baryVelY = 0, baryVelZ = 0;  // barycentre velocity, km/s
    // The main loop has moved the state without computing the barycentre
    // (a run without relativity): its first reader computes it
    // (RequireBarycentre, astro/Barycentre.h); ComputeBarycentre clears it.
    bool baryDeferred = false;
    PairTable relPair{};                      // 1 where the pair enters the relativistic sum
    ForceTables force;                        // pair tables, relative velocities, subStepOffset (force model)

    // ---- Steppers ------------------------------------------------------------
    StepperState steps;     // composition coefficients, force seam (composition steppers, set-up)
    HermiteState hermite;   // jerks (Hermite stepper)
    MultistepState ms;      // acceleration history (multistep steppers)
    GaussJacksonState gj;   // window, sums, tables, start-up counter (Gauss-Jackson, set-up)

    // ---- Model time ----------------------------------------------------------
    double starttid = 0;        // start epoch as a date value (days from 1899-12-30 00:00)
    double epochJD = 0;         // the start epoch as a Julian Date
    double elapsedDays = 0;     // model time: days since the start epoch (dynamical time)
    // Settings key t; its sign is the direction of the run (the start
    // command's). The integration in progress steps with loop.stepSeconds.
    double stepSeconds = 0;
    std::int64_t stepCount = 0; // steps of the run: the start command's count, or "Nästa"'s
    double outputStartDay = 0;  // model time from which outputs are written
    double outputInterval = 0;  // days between coordinate samples, signed as the run
    double deltaTSeconds = 0;   // dynamical time minus UT, seconds, as last computed
    double nextRefreshDay = 0;  // next 10-day refresh of the Earth's frame and of deltaTSeconds
    double nextDisplayDay = 0;  // next update of the window figures

    // ---- Settings ([Grund]) ------------------------------------------------
    // Where the settings file failed to read, or held a value a run cannot
    // use: its name and line ("Tav.ini, rad 7"), as its message said. Set by
    // ReadSettings, empty when the file was read whole; no run starts while
    // it is set.
    std::string settingsFault;
    int antp = 0;                // number of bodies, 1..20
    std::string metod;           // step method code, trimmed and upper-cased when read
    std::string datapath;        // directory prefix of every input and output file, ends in '/'
    std::string optpath;         // directory of the optimisation's "mar1.txt", ends in '/'; empty: datapath + "OptRef/"
    std::string initjd;          // text that begins the wanted line of every reference file
    std::string initver;         // version tag in the reference file names
    bool eber = false;           // energy check, Energi.txt
    bool relkorr = false;        // relativistic correction
    bool figurkorr = false;      // figure and tide forces
    // Tuning of the initial velocities read from the reference files, when
    // relkorr and figurkorr are on too. On at program start, so that a
    // settings file without the key keeps it; hastkorr=n turns it off.
    bool hastkorr = true;
    bool berplanetdata = false;  // planet data (presets "Planetdata")
    bool bermåndata = false;     // Moon data (presets "Måndata")
    bool skrivmåndata = false;   // write the Moon files (presets "Skriv måndata")
    bool skrivbanelem = false;   // write orbital elements (presets "Banelement")
    bool skrivkoord = false;     // write coordinates (presets "Koordinater")
    bool långtidber = false;     // long-term run through the snapshot (presets "Långtidsber.")
    // Compensated summation of every stepper's position and velocity
    // updates (the carries in steps and gj); absent means off.
    bool kompsumma = false;
    // The event finders on apparent places as almanacs define them (light
    // time, annual aberration, the ecliptic of date) and the almanacs'
    // magnitude laws; off, the finders' own geometric conventions.
    bool skenbar = false;
    double prectid = 0;          // period of the precession of the equinoxes, years
    int antep = 0;               // element samples per batch
    double ellipsper = 0;        // years between element batches
    double ellipsskriv = 0;      // years between written element lines
    double koffunodma = 0;       // rate of the Moon's node, degrees per day
    double koffunodmb = 0;       // the Moon's node at the start epoch, degrees
    double koffrotma = 0;        // rate of the Moon's rotation angle, degrees per day
    double koffrotmb = 0;        // the Moon's rotation angle at the start epoch, degrees
    // The long-period terms of the Moon's mean longitude added to its
    // rotation angle (astro/Frames.h, LunarLongPeriodTerms); absent: off,
    // the uniform law alone.
    bool månlångper = false;
    double obslong = 0;          // observer's east longitude, degrees
    double obslat = 0;           // observer's latitude, degrees
    double obshöjd = 0;          // observer's height above the ellipsoid, metres
    std::string obsort;          // observer's place name
    std::string stjärnkatalog;   // "BSC" or "SKYMAP"
    double stjärnminmag = 0;     // faintest magnitude of the stars loaded
    double ockultmaxsalt = 0;    // highest altitude of the Sun for a reported occultation, degrees
    double ockultminpalt = 0;    // lowest altitude of the occulting body, degrees

    // ---- Run choices of the settings dialog --------------------------------
    bool syncUtEt = false;          // "Synka UT-ET"
    bool optimiseRun = false;       // "Optimering"
    bool findOppConj = false;       // "Opp/Konj/Elong"
    bool findOccultations = false;  // "Ockultationer"
    BodyColumns<bool, 3> bodySelect{};  // (i,1) coordinates wanted (0 = barycentre), (i,2) elements wanted
    std::string posType;            // one of "H", "G", "T", "S"
    std::string coordSys;           // "Ekl" or "Ekv"

    // ---- Orientation table (entries 0 J2000 equator, 1 Sun, 2 Earth, 3 Moon)
    // Each entry turns the body's equator frame into the integration frame.
    std::array<double, 4> tiltDeg{};      // tilt of the equator to its orbit plane of date, degrees (entry 2)
    std::array<double, 4> spinNodeDeg{};  // body's equinox of date from the fixed equinox, degrees (entries 2 and 3)
    std::array<double, 4> sinTilt{}, cosTilt{};            // of minus the tilt
    std::array<double, 4> sinSpinNode{}, cosSpinNode{};    // of the spin-node angle
    std::array<double, 4> sinPlaneIncl{}, cosPlaneIncl{};  // inclination of the orbit plane of date
    std::array<double, 4> sinPlaneNode{}, cosPlaneNode{};  // node of that plane on the integration frame
    double nutLon = 0;          // nutation in longitude, degrees (principal term)
    double nutObl = 0;          // nutation in obliquity, degrees (principal term)
    double lunarSpinAngle = 0;  // the Moon's rotation angle counted from its spin node in the table, degrees

    // ---- Observer ---------------------------------------------------------------
    double obsRhoCos = 0, obsRhoSin = 0;  // site's distance from the axis and above the equator plane, km
    double obsX = 0, obsY = 0, obsZ = 0;  // site's geocentric position in the integration frame, km

    // ---- Run control ------------------------------------------------------------
    // Set when the run must end after the current step (a failed append, a
    // stop asked for by the user).
    bool stopAfterStep = false;
    // Set by the first failed append of a run: its message shows once and
    // no file is appended to until the next run starts.
    bool appendFailed = false;
    // The step of the integration in progress, prevPosY, prevMoonGeoX..Z and
    // the run-in-progress flag of the main loop.
    LoopState loop;
    // Osculating elements of the body last asked for (ComputeOsculatingElements).
    OsculatingElementsState osc;
    // Trackers of the energy check, revolutions, window figures and coordinate files.
    SampleOutputTrackers outputs;
    // The steps of the coordinate samples (run/SampleSchedule.h).
    SampleSchedule sampleSchedule;
    // Scale of the solar-system picture (RitaPlanet).
    SolarSystemWindowState window;
    // The Moon's sidereal month and phases (run/LunarMonths.h).
    LunarMonthTrackers months;
    // Opposition, conjunction and elongation finder; lonDiff(3) also serves the Moon's phases.
    OppositionTrackers opp;
    // The Moon's node passages for the refit of its laws (astro/LunarLaws.h).
    LunarLawSamples lunarLaws;
    // Samples of the current element batch and the header flag of
    // Ellipsdata.txt (events/OrbitalElements.h).
    OrbitalElementsState elements;
    // The snapshot's continuation block as a long-term run has read it,
    // until the run takes it up (datafiles/ContinuationBlock.h).
    ContinuationState continuation;
    // The reference ephemeris the coordinates are compared with, and the
    // largest distances so far (run/ReferenceComparison.h); empty: none.
    ReferenceComparison comparison;
    // Reference positions and the thread choice of the optimisation (ui/Optimera.h).
    OptimisationState opt;
    // Catalogue stars, planet entries and their grid (datafiles/StarCatalogue.h, events/Occultations.h).
    StarTables stars;
    // The Moon's limb heights (datafiles/LunarLimb.h).
    LunarLimbProfile limb;
    // The occultation finder's schedule, planet entries and scratch (events/Occultations.h).
    OccultationTrackers occ;
};
