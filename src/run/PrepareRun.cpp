#include "run/PrepareRun.h"

#include <array>
#include <cmath>

#include "astro/Angles.h"
#include "astro/Barycentre.h"
#include "astro/DeltaT.h"
#include "astro/Frames.h"
#include "astro/LunarLaws.h"
#include "astro/Observer.h"
#include "datafiles/ContinuationBlock.h"
#include "datafiles/InitialStates.h"
#include "datafiles/PlanetPos.h"
#include "dynamics/Forces.h"
#include "dynamics/StateAxes.h"
#include "dynamics/StepMethods.h"
#include "events/Occultations.h"
#include "events/Oppositions.h"
#include "events/OrbitalElements.h"
#include "run/LunarMonths.h"
#include "run/PlanetData.h"

namespace {

// The bodies i (first..last) whose relativistic acceleration by the source
// body j is summed. Pairs not listed, and every index 0 or above 14, stay out
// of the sum: the program's choice of the pairs whose post-Newtonian terms
// matter at its accuracy.
struct PairRange {
    int source, first, last;
};
constexpr std::array<PairRange, 21> kRelativisticPairs{{
    {1, 2, 14},
    {2, 1, 1}, {2, 3, 4}, {2, 6, 14},
    {3, 1, 2},
    {4, 1, 3}, {4, 5, 14},
    {5, 1, 4}, {5, 7, 13},
    {6, 1, 4}, {6, 7, 14},
    {7, 1, 2}, {7, 9, 11},
    {8, 1, 2}, {8, 4, 4}, {8, 7, 7}, {8, 9, 14},
    {9, 1, 1}, {9, 10, 11},
    {10, 1, 1}, {10, 9, 9},
}};
// Source bodies 12 and 13 act on the Sun only; 11 and 14 on nobody.
constexpr std::array<int, 2> kSunOnlySources{12, 13};

void ScaleVelocity(RunState& s, int b, double factor) {
    s.velX[b] = s.velX[b] * factor;
    s.velY[b] = s.velY[b] * factor;
    s.velZ[b] = s.velZ[b] * factor;
}

// Adds k * pos(b) / bodyDist(b, 1): a small radial velocity term.
void AddRadialVelocity(RunState& s, int b, double k) {
    const double r = s.bodyDist(b, 1);
    s.velX[b] = s.velX[b] + k * s.posX[b] / r;
    s.velY[b] = s.velY[b] + k * s.posY[b] / r;
    s.velZ[b] = s.velZ[b] + k * s.posZ[b] / r;
}

void FillDistances(RunState& s) {
    for (int i = 1; i <= s.antp - 1; ++i)
        for (int j = i; j <= s.antp; ++j) {
            const double dx = s.posX[i] - s.posX[j];
            const double dy = s.posY[i] - s.posY[j];
            const double dz = s.posZ[i] - s.posZ[j];
            s.bodyDist(i, j) = s.bodyDist(j, i) = std::sqrt(dx * dx + dy * dy + dz * dz);
        }
}

}  // namespace

void TuneInitialVelocities(RunState& s) {
    // The calibration factors below are the program's own: chosen so that
    // the integrated orbits keep their mean motions over long runs with the
    // full force model. They are not physical constants.
    if (s.antp >= 3) {
        const double m2 = s.bodyGM[2];
        const double m3 = s.bodyGM[3];
        const double f3 = m3 / (m2 + m3);
        const double f2 = m2 / (m2 + m3);
        // The Earth-Moon barycentre's velocity grows by 1 + 1.6e-11; the
        // Moon's velocity relative to the Earth is unchanged.
        const double vx = s.velX[2] + f3 * (s.velX[3] - s.velX[2]);
        const double vy = s.velY[2] + f3 * (s.velY[3] - s.velY[2]);
        const double vz = s.velZ[2] + f3 * (s.velZ[3] - s.velZ[2]);
        s.velX[2] = s.velX[2] + 1.6e-11 * vx;
        s.velY[2] = s.velY[2] + 1.6e-11 * vy;
        s.velZ[2] = s.velZ[2] + 1.6e-11 * vz;
        s.velX[3] = s.velX[3] + 1.6e-11 * vx;
        s.velY[3] = s.velY[3] + 1.6e-11 * vy;
        s.velZ[3] = s.velZ[3] + 1.6e-11 * vz;
        // The relative velocity grows by 1 + 3.135e-8; the barycentre's
        // velocity is unchanged.
        const double wx = 3.135e-8 * (s.velX[3] - s.velX[2]);
        const double wy = 3.135e-8 * (s.velY[3] - s.velY[2]);
        const double wz = 3.135e-8 * (s.velZ[3] - s.velZ[2]);
        s.velX[2] = s.velX[2] - f3 * wx;
        s.velY[2] = s.velY[2] - f3 * wy;
        s.velZ[2] = s.velZ[2] - f3 * wz;
        s.velX[3] = s.velX[3] + f2 * wx;
        s.velY[3] = s.velY[3] + f2 * wy;
        s.velZ[3] = s.velZ[3] + f2 * wz;
    }
    struct Tuning {
        int body;
        double factor;
        double radial;  // 0: no radial term
    };
    constexpr std::array<Tuning, 7> kTunings{{
        {4, 1.00000000018, 0},
        {5, 1.0000000000046, 0},
        {6, 1.0000000000041, 0},
        {7, 1.000000000078, 0},
        {8, 1.000000000102, -6e-11},
        {9, 1.0000000000012, -8.5e-10},
        {10, 0.999999999964, -7.5e-10},
    }};
    for (const Tuning& t : kTunings) {
        if (t.body > s.antp) break;
        ScaleVelocity(s, t.body, t.factor);
        if (t.radial != 0) AddRadialVelocity(s, t.body, t.radial);
    }
}

void FillRelativisticPairs(RunState& s) {
    s.relPair = PairTable{};
    for (const PairRange& r : kRelativisticPairs)
        for (int i = r.first; i <= r.last; ++i) s.relPair(i, r.source) = 1;
    for (int j : kSunOnlySources) s.relPair(1, j) = 1;
}

bool PrepareRun(RunState& s) {
    s.elapsedDays = 0;
    s.deltaTSeconds = ComputeDeltaT(s, 0);
    const SnapshotRead snapshot = s.långtidber ? LäsPlanetPos(s) : SnapshotRead::Missing;
    if (snapshot == SnapshotRead::Unreadable) return false;
    const bool fromReferenceFiles = snapshot == SnapshotRead::Missing;
    if (fromReferenceFiles) LäsInitdata(s);
    ClearStateCarries(s);
    s.steps.sunAccX = s.steps.sunAccY = s.steps.sunAccZ = 0;  // the first forces are the state's own
    s.gj.bodyCount = s.antp;
    FillDistances(s);
    // The tuning belongs to the initial state: a state resumed from the
    // snapshot has had it already. hastkorr=n leaves the states as read: the
    // tuning is a calibration made for other initial states than the DE405
    // ones the program ships with.
    if (fromReferenceFiles && s.relkorr && s.figurkorr && s.hastkorr) TuneInitialVelocities(s);
    SeedOrientationTable(s);
    ComputeObserverSite(s);
    FillRelativisticPairs(s);
    if (s.findOccultations) PrepareOccultationSearch(s);
    return true;
}

void PrepareIntegrator(RunState& s, double stepSeconds, std::string_view metod) {
    const double h = stepSeconds;
    s.loop.stepSeconds = h;
    s.loop.stepPow2 = h * h;
    s.loop.stepPow3 = s.loop.stepPow2 * h;
    s.nextRefreshDay = s.elapsedDays + 10 * Sgn(h);
    s.sumGM = 0;
    for (int i = 1; i <= s.antp; ++i) s.sumGM = s.sumGM + s.bodyGM[i];
    for (int i = 1; i <= s.antp; ++i) s.massFraction[i] = s.bodyGM[i] / s.sumGM;
    ComputeBarycentre(s);
    ComputeForces(s, 0);
    SetUpMethod(s, metod);
    SeedPlanetDataTrackers(s);
    // The schedule serves only the element output, whose settings are
    // checked only when it is on.
    if (s.långtidber && s.skrivbanelem) SeedElementSchedule(s);
    SeedLunarMonthTrackers(s);
    SeedOppositionTracking(s);
    SaveMoonGeocentre(s);
    if (s.antp > 2) SeedLunarNodeSamples(s);
    s.nextDisplayDay = s.elapsedDays + Sgn(h);
    // A run that continues a chain goes on with what the run before it
    // carried, not with what was just computed afresh.
    if (s.continuation.resume) ResumeContinuation(s);
}
