#include "run/RunIntegration.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "astro/Angles.h"
#include "astro/Barycentre.h"
#include "astro/DateText.h"
#include "astro/Frames.h"
#include "astro/LunarLaws.h"
#include "astro/Schedules.h"
#include "datafiles/PlanetPos.h"
#include "dynamics/GaussJackson.h"
#include "dynamics/StepMethods.h"
#include "events/Occultations.h"
#include "events/Oppositions.h"
#include "events/OrbitalElements.h"
#include "run/CoordinateSample.h"
#include "run/EnergyCheck.h"
#include "run/LunarMonths.h"
#include "run/PlanetData.h"
#include "run/SampleSchedule.h"
#include "run/SolarSystemPicture.h"
#include "run/WindowFigures.h"
#include "text/NumberText.h"
#include "text/OutputFiles.h"

namespace {

// The first body whose position, velocity or acceleration is not finite,
// or 0 when every body is: the sum of a body's nine values is finite only
// when they all are. The sums of all bodies are formed side by side.
int FirstNonFiniteBody(const RunState& s) {
    PerBody<double> sum;
    for (int i = 1; i <= s.antp; ++i)
        sum[i] = s.posX[i] + s.posY[i] + s.posZ[i] + s.velX[i] + s.velY[i] + s.velZ[i] + s.accX[i] + s.accY[i] +
                 s.accZ[i];
    for (int i = 1; i <= s.antp; ++i)
        if (!std::isfinite(sum[i])) return i;
    return 0;
}

// The first of body i's quantities that is not finite, named as the
// message says it.
std::string NonFiniteQuantity(const RunState& s, int i) {
    const std::pair<const char*, double> quantities[] = {
        {"läget X (posX)", s.posX[i]},         {"läget Y (posY)", s.posY[i]},
        {"läget Z (posZ)", s.posZ[i]},         {"hastigheten X (velX)", s.velX[i]},
        {"hastigheten Y (velY)", s.velY[i]},   {"hastigheten Z (velZ)", s.velZ[i]},
        {"accelerationen X (accX)", s.accX[i]}, {"accelerationen Y (accY)", s.accY[i]},
        {"accelerationen Z (accZ)", s.accZ[i]},
    };
    for (const auto& [name, value] : quantities)
        if (!std::isfinite(value)) return name;
    return "tillståndet";
}

void ReportNonFiniteState(RunState& s, int body) {
    s.desk->ShowMessage("Körningen",
                        "Kropp " + std::to_string(body) + " (" + s.bodyName(body, 1) + "): " +
                            NonFiniteQuantity(s, body) + " är inte längre ändligt vid " +
                            FormatDayOffset(s, s.elapsedDays, "YYYY-MM-DD HH:MI", "CT") +
                            " (CT); körningen avbryts.",
                        MessageIcon::Critical);
}

// The run time as a single-precision number shown with at most 7
// significant digits, in the plain number text.
std::string RunTimeText(float seconds) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, seconds, std::chars_format::general, 7).ptr;
    return NumText(ParseNumber(std::string_view(digits, static_cast<std::size_t>(end - digits))));
}

// What a stepper call changes of the state the loop's finders read: put
// aside while they look at the steps inside a start-up's first call.
struct DynamicalState {
    explicit DynamicalState(const RunState& s)
        : posX(s.posX), posY(s.posY), posZ(s.posZ), velX(s.velX), velY(s.velY), velZ(s.velZ), accX(s.accX),
          accY(s.accY), accZ(s.accZ), bodyDist(s.bodyDist), elapsedDays(s.elapsedDays) {}
    void Restore(RunState& s) const {
        s.posX = posX, s.posY = posY, s.posZ = posZ;
        s.velX = velX, s.velY = velY, s.velZ = velZ;
        s.accX = accX, s.accY = accY, s.accZ = accZ;
        s.bodyDist = bodyDist;
        s.elapsedDays = elapsedDays;
    }
    PerBody<double> posX, posY, posZ, velX, velY, velZ, accX, accY, accZ;
    BodyTable bodyDist;
    double elapsedDays;
};

// The state made heliocentric by plain differences, the carries of a
// compensated run left alone: a state the finders look at and the
// integration never goes on from.
void ReCentreCopy(RunState& s) {
    for (PerBody<double>* q : {&s.posX, &s.posY, &s.posZ, &s.velX, &s.velY, &s.velZ, &s.accX, &s.accY, &s.accZ}) {
        const double sun = (*q)[kSun];
        for (int i = 1; i <= s.antp; ++i) (*q)[i] = (*q)[i] - sun;
    }
}

// The mutual distances of bodies 1..antp, as the force sums leave them.
void ComputeDistances(RunState& s) {
    for (int i = 1; i <= s.antp; ++i) {
        for (int j = i + 1; j <= s.antp; ++j) {
            const double dx = s.posX[i] - s.posX[j], dy = s.posY[i] - s.posY[j], dz = s.posZ[i] - s.posZ[j];
            s.bodyDist(i, j) = s.bodyDist(j, i) = std::sqrt(dx * dx + dy * dy + dz * dz);
        }
    }
}

void KeepPrevPosY(RunState& s) {
    for (int i = 2; i <= s.antp; ++i) s.loop.prevPosY[i] = s.posY[i];
}

// Every enabled finder and writer of one step, in their fixed order, on the
// state after the step; lastStep: the step is the run's last, which always
// shows the window's figures. Says whether the figures were shown.
bool RunFindersAndWriters(RunState& s, bool lastStep) {
    if (s.skrivbanelem) UpdateOrbitalElements(s);
    if (s.eber) WriteEnergyCheck(s);
    if (s.findOppConj) TrackOppositions(s);
    if (s.findOccultations && PastOutputStart(s)) FindOccultations(s);
    RecordLunarNodeSample(s);
    SaveMoonGeocentre(s);
    if (s.berplanetdata) TrackRevolutions(s);
    if (s.bermåndata) TrackSiderealMonth(s);
    if (s.berplanetdata) TrackPlanetData(s);
    if (s.bermåndata) TrackMoonPhases(s);
    const bool figuresShown = (s.berplanetdata && Due(s, s.nextDisplayDay) && PastOutputStart(s)) || lastStep;
    if (figuresShown) UpdateWindowFigures(s);
    if (Due(s, s.nextDisplayDay)) s.nextDisplayDay = s.elapsedDays + 5 * Sgn(s.loop.stepSeconds);
    if (s.skrivkoord && SampleDue(s) && PastOutputStart(s)) {
        WriteCoordinateSample(s);
        AdvanceSampleSchedule(s);
    }
    return figuresShown;
}

// The steps a stepper call has made: one, or more where a start-up's first
// call makes several and advances the clock by those beyond the first.
std::int64_t StepsOfTheCall(const RunState& s, double stepStart) {
    if (s.elapsedDays == stepStart) return 1;  // a step: the loop moves the clock
    return 1 + RoundToInteger((s.elapsedDays - stepStart) * 86400 / s.loop.stepSeconds);
}

// The steps a start-up's first call made before the one it ends at: each
// has its finders and writers run on its own state, heliocentric, at its
// own time, as if the loop had made it. The state the call ended at is put
// back afterwards, untouched.
void RunStartUpSteps(RunState& s, double stepStart, std::int64_t made) {
    const DynamicalState end(s);
    for (int k = 1; k < made; ++k) {
        LoadStartUpPoint(s, k);
        ReCentreCopy(s);
        ComputeDistances(s);
        s.elapsedDays = SnappedToWholeDay(s, stepStart + k * s.loop.stepSeconds / 86400);
        ++s.sampleSchedule.stepsMade;
        ComputeBarycentre(s);
        RunFindersAndWriters(s, false);
        KeepPrevPosY(s);
    }
    end.Restore(s);
}

}  // namespace

void ShowRunTime(RunState& s, std::chrono::steady_clock::time_point start) {
    const std::chrono::duration<float> wall = std::chrono::steady_clock::now() - start;
    s.desk->SetField(FieldName("txtTimer"), RunTimeText(wall.count()));
}

double SnappedToWholeDay(const RunState& s, double day) {
    if (std::fabs(s.loop.stepSeconds / 86400) <= 2e-6) return day;
    const double whole = std::nearbyint(day);  // halves to even, as RoundToInteger
    return std::fabs(day - whole) <= 1e-6 ? whole : day;
}

void AdvanceClock(RunState& s) { s.elapsedDays = SnappedToWholeDay(s, s.elapsedDays + s.loop.stepSeconds / 86400); }

void RunIntegration(RunState& s, std::int64_t steps) {
    s.loop.runSteps = steps;
    s.desk->SetBusy(true);
    const auto wallStart = std::chrono::steady_clock::now();
    s.stopAfterStep = false;
    s.appendFailed = false;
    s.loop.runFailed = false;
    s.loop.runInProgress = true;

    const StepMethod* method = MethodOfRun(s);
    for (std::int64_t j = 1; j <= steps; ++j) {
        s.desk->ProcessEvents();
        KeepPrevPosY(s);
        if (Due(s, s.nextRefreshDay)) {
            RefreshFrames(s);
            s.nextRefreshDay = s.nextRefreshDay + 10 * Sgn(s.loop.stepSeconds);
        }
        const double stepStart = s.elapsedDays;
        StepWith(s, method);
        if (const std::int64_t made = StepsOfTheCall(s, stepStart); made > 1) RunStartUpSteps(s, stepStart, made);
        ReCentreOnSun(s);
        AdvanceClock(s);
        ++s.sampleSchedule.stepsMade;
        if (const int body = FirstNonFiniteBody(s)) {
            ReportNonFiniteState(s, body);
            s.loop.runFailed = true;
            break;
        }
        // The barycentre now when the next step's relativistic term needs
        // it, else when an output or finder first asks for it.
        if (s.relkorr)
            ComputeBarycentre(s);
        else
            s.baryDeferred = true;
        const bool figuresShown = RunFindersAndWriters(s, j == steps);
        // After an element line, the snapshot of the step as every finder
        // has left it: the state the next step starts from.
        if (s.elements.snapshotDue) {
            s.elements.snapshotDue = false;
            SkrivPlanetPos(s);
        }
        if (s.stopAfterStep || s.desk->StopRequested()) {
            // The step a run stops at is its last: the window shows its figures.
            if (!figuresShown) UpdateWindowFigures(s);
            break;
        }
    }

    s.loop.runInProgress = false;
    s.loop.runFailed = s.loop.runFailed || s.appendFailed;
    if (s.outputFiles) s.outputFiles->CloseAll();
    ShowRunTime(s, wallStart);
    if (!s.optimiseRun && !s.långtidber) RitaPlanet(s);
    // The state the next link goes on from, with elements too (the element
    // finder's unfinished batch is in the continuation block).
    if (s.långtidber) SkrivPlanetPos(s);
    s.desk->SetBusy(false);
}
