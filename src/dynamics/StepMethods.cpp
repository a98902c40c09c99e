/*
 * Turns a method code into a row of one constant table and lets that row drive set-up, stepping
 * and continuation memory. SetUpMethod records the code in s.steps and runs the row's set-up;
 * StepByMethod later finds the row from that recorded code, not from metod, so set-up has to come
 * before the first step. A code without a row travels on as a null pointer, which makes no step
 * and has no memory lines.
 */
#include "dynamics/StepMethods.h"

#include "astro/Frames.h"

#include "dynamics/CompositionSteppers.h"
#include "dynamics/GaussJackson.h"
#include "dynamics/Hermite.h"
#include "dynamics/Multistep.h"

namespace {

// The exact degrees are those of an acceleration given as a function of time
// alone: the Hermite stepper then sees no jerk and is the trapezoidal rule
// with its end correction. Gauss-Jackson is exact two degrees beyond what
// its order needs.
constexpr StepMethod kStepMethods[] = {
    // code   step       set-up            half-   pair    start-up  first-call  starts  order  exact  memory
    //                                     kicked  tables  steps     steps       as             x, v
    {"LF",    StepLF,    nullptr,           true,  false,  0,        1,          "",     2,     0, 1,  StartAccelerationMemory},
    {"YO4",   StepYO4,   LoadCoefYO4,       true,  false,  0,        1,          "",     4,     2, 3,  StartAccelerationMemory},
    {"YO6",   StepYO6,   LoadCoefYO6,       true,  false,  0,        1,          "",     6,     4, 5,  StartAccelerationMemory},
    {"YO8",   StepYO8,   LoadCoefYO8,       true,  false,  0,        1,          "",     8,     6, 7,  StartAccelerationMemory},
    {"HE4",   StepHE4,   nullptr,           false, true,   0,        1,          "",     4,     1, 1,  StartAccelerationMemory},
    {"MS4",   StepMS4,   SetUpMultistep,    false, false,  3,        1,          "",     4,     2, 3,  MultistepMemory},
    {"MS4C",  StepMS4C,  SetUpMultistep,    false, false,  3,        1,          "",     4,     2, 3,  MultistepMemory},
    {"MS8",   StepMS8,   SetUpMultistep,    false, false,  7,        1,          "",     8,     6, 7,  MultistepMemory},
    {"MS8C",  StepMS8C,  SetUpMultistep,    false, false,  7,        1,          "",     8,     6, 7,  MultistepMemory},
    {"GJ8",   StepGJ8,   SetUpGaussJackson, false, false,  4,        4,          "",     8,     8, 8,  GaussJacksonMemory},
    {"GJ8S",  StepGJ8S,  nullptr,           false, false,  0,        1,          "GJ8",  8,     8, 8,  GaussJacksonMemory},
};

}  // namespace

std::span<const StepMethod> StepMethods() { return kStepMethods; }

const StepMethod* FindStepMethod(std::string_view code) {
    // Whole codes are compared, so "MS4" does not match the "MS4C" row. The pointer returned is
    // into the constant table and stays valid for the whole program.
    for (const StepMethod& m : kStepMethods)
        if (m.code == code) return &m;
    return nullptr;
}

const StepMethod* MethodOfRun(const RunState& s) { return FindStepMethod(UpperCaseCode(s.steps.runMethod)); }

ContinuationLines MemoryOf(const StepMethod* m) { return m && m->memory ? m->memory() : ContinuationLines(); }

bool RunsAs(std::string_view runCode, std::string_view code) {
    const StepMethod* m = FindStepMethod(code);
    // The relation runs one way: "GJ8S" is accepted in a "GJ8" run through its startsAs, but "GJ8"
    // is not accepted in a "GJ8S" run.
    return code == runCode || (m && m->startsAs == runCode);
}

void StepWith(RunState& s, const StepMethod* m) {
    if (!m) return;
    RestoreSunAcceleration(s);
    // Set before the step because its force evaluations use it; the multistep start-up overrides
    // it for its composition steps and then puts this value back.
    s.steps.halfKicked = m->halfKicked;
    s.force.pairTablesUnread = !m->readsPairTables;
    m->step(s);
    // Cleared again so that force evaluations made outside a step do not inherit this method's
    // setting.
    s.force.pairTablesUnread = false;
}

void StepByMethod(RunState& s) { StepWith(s, MethodOfRun(s)); }

void SetUpMethod(RunState& s, std::string_view code) {
    const StepMethod* m = FindStepMethod(code);
    s.steps.runMethod = code;
    s.steps.memory = MemoryOf(m);
    if (m && m->setUp) m->setUp(s);
}

void NormaliseMethodCode(RunState& s) {
    const StepMethod* m = FindStepMethod(s.metod);
    // Without the empty test, a method that starts under its own code would have metod blanked.
    if (m && !m->startsAs.empty()) s.metod = m->startsAs;
}

std::string UpperCaseCode(std::string_view code) {
    std::string upper(code);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}
