// The table of step methods: one entry per method code, read by the main
// loop's dispatch, the run initialisation's set-up, the start command's
// checks and step count, the tests and the benchmarks.
//
// Adding a method is one entry here and one stepper file (its step procedure
// and, when it needs one, its set-up). A method that remembers something
// from one step to the next keeps it in a state header of its own and
// describes it, beside its stepper, as the lines the snapshot's
// continuation block carries (state/ContinuationLines.h), which its entry
// names.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "state/RunState.h"

struct StepMethod {
    // The method code, upper case, as metod holds it ("LF", "YO6", "GJ8").
    std::string_view code;
    // One step of loop.stepSeconds, the procedure the main loop calls for
    // the code.
    void (*step)(RunState& s);
    // What the method needs before the first step of a run (SetUpMethod):
    // its composition coefficients, start-up counter and tables; null when
    // it needs nothing.
    void (*setUp)(RunState& s);
    // Its force evaluations see velocities half a kick behind the positions
    // (the leapfrog and its compositions): the relativistic term is then
    // given the velocities advanced by that half kick.
    bool halfKicked;
    // Its steps read the pair tables of their force evaluations (the
    // Hermite jerks); without relativity the tables are filled only then.
    bool readsPairTables;
    // Steps of a run its start-up makes with composition steps before the
    // method's own formulas take over; 0 when it needs no start-up.
    int startUpSteps;
    // Steps the first call of its step procedure advances the run; the main
    // loop counts one, so the start command takes the rest off the run.
    int firstCallSteps;
    // The code a run chosen with this code starts under, when the method
    // cannot start by itself; empty when it starts under its own.
    std::string_view startsAs;
    // Global order of convergence.
    int order;
    // Highest degree of an acceleration that is a polynomial in time for
    // which its positions, and its velocities, are exact to rounding.
    int exactPositionDegree;
    int exactVelocityDegree;
    // What its steps remember beyond the state and its accelerations (for
    // the methods that start a step from those, the Sun's acceleration the
    // re-centring took out of them): the lines of the snapshot's
    // continuation block that carry it to the next run of a chain; null
    // when it remembers nothing. The block's "Metod"
    // line carries metod and the start-up count of every method, so the
    // start-up's switch of code (a row whose startsAs is this code) needs
    // no line of its own.
    ContinuationLines (*memory)();
};

// Every method, in the order the settings file's documentation lists them.
std::span<const StepMethod> StepMethods();

// The entry of exactly this code (case-sensitive), or null.
const StepMethod* FindStepMethod(std::string_view code);

// The memory lines of method m; none for a null m or a method without
// memory.
ContinuationLines MemoryOf(const StepMethod* m);

// Whether metod may hold code during a run set up under runCode: the code
// itself, or the one its start-up switches to ("GJ8S" in a "GJ8" run).
bool RunsAs(std::string_view runCode, std::string_view code);

// The entry of the upper-cased code the integration in progress was set up
// with (steps.runMethod), or null for a code not in the table: the main
// loop looks it up once per call. The Gauss-Jackson start-up changes metod
// from "GJ8" to "GJ8S", whose step is the one StepGJ8 makes from then on,
// so the entry of the code set up serves the whole integration, its
// continuations by "Nästa" included.
const StepMethod* MethodOfRun(const RunState& s);

// One step with method m, from the accelerations in the frame of the state
// (RestoreSunAcceleration): its halfKicked goes to steps.halfKicked and, for
// the step's duration, force.pairTablesUnread says whether the step reads
// the pair tables. A null m makes no step and leaves the state as it is.
void StepWith(RunState& s, const StepMethod* m);

// StepWith the method the integration was set up with (MethodOfRun), looked
// up at this call.
void StepByMethod(RunState& s);

// Called once per integration after the first force evaluation: the set-up
// of the method whose code is exactly `code` (case-sensitive; the run's
// metod, or the "Synka UT-ET" pre-run's "YO6"); nothing for a code without
// one or not in the table. loop.stepPow2 and loop.stepPow3 are the run
// initialisation's. Notes the code and the method's memory lines in
// steps.runMethod and steps.memory (none for a code not in the table).
void SetUpMethod(RunState& s, std::string_view code);

// A metod whose method cannot start by itself becomes the code it starts
// under ("GJ8S" becomes "GJ8"): called by the start command before it fixes
// the step count, so that the count and the set-up are those of the
// start-up. Other codes are left as they are.
void NormaliseMethodCode(RunState& s);

// The code with a..z in upper case, as method codes are compared.
std::string UpperCaseCode(std::string_view code);
