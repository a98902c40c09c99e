// The dynamical state one axis at a time, for the steppers that treat x, y
// and z alike.
#pragma once

#include <array>

#include "CompensatedSum.h"
#include "WideLanes.h"

#include "state/RunState.h"

// Positions (km), velocities (km/s) and accelerations (km/s^2) of one axis,
// and the carries of the compensated position and velocity updates.
struct StateAxis {
    PerBody<double>& pos;
    PerBody<double>& vel;
    PerBody<double>& acc;
    PerBody<double>& posCarry;
    PerBody<double>& velCarry;
};

// The x, y and z axes of the state, in that order.
inline std::array<StateAxis, 3> StateAxes(RunState& s) {
    StepperState& c = s.steps;
    return {{{s.posX, s.velX, s.accX, c.posCarryX, c.velCarryX},
             {s.posY, s.velY, s.accY, c.posCarryY, c.velCarryY},
             {s.posZ, s.velZ, s.accZ, c.posCarryZ, c.velCarryZ}}};
}

// x += dx, or with compensated summation (kompsumma) x + carry += dx.
inline void AddUpdate(bool compensated, double& x, double& carry, double dx) {
    if (compensated)
        CompensatedAdd(x, carry, dx);
    else
        x += dx;
}

// Body i (V = double) or bodies i and i + 1 (V = Lanes2) of a per-body
// array, two bodies side by side each with the operations of its own
// scalar formula (WideLanes.h); the steppers go over the bodies with
// EveryTwoBodies.
template <class V>
V LoadBodies(const PerBody<double>& x, int i) {
    return LoadLanes<V>(x.data(), i);
}

template <class V>
void StoreBodies(PerBody<double>& x, int i, V v) {
    StoreLanes<kLaneCount<V>>(x.data(), i, v);
}

// AddUpdate of body i, or of bodies i and i + 1 side by side.
template <class V>
void AddUpdateAt(bool compensated, PerBody<double>& x, PerBody<double>& carry, int i, V dx) {
    V value = LoadBodies<V>(x, i);
    if (compensated) {
        V c = LoadBodies<V>(carry, i);
        CompensatedAdd(value, c, dx);
        StoreBodies(carry, i, c);
    } else {
        value += dx;
    }
    StoreBodies(x, i, value);
}

// Positions and velocities of every body with their carries, x, y and z: a
// state to go back to.
struct SavedState {
    std::array<PerBody<double>, 3> pos, vel, posCarry, velCarry;
};

inline SavedState SaveState(RunState& s) {
    SavedState saved;
    const std::array<StateAxis, 3> axes = StateAxes(s);
    for (int c = 0; c < 3; ++c) {
        saved.pos[c] = axes[c].pos;
        saved.vel[c] = axes[c].vel;
        saved.posCarry[c] = axes[c].posCarry;
        saved.velCarry[c] = axes[c].velCarry;
    }
    return saved;
}

// The carries of the positions and velocities of bodies 1..antp set to 0:
// the state is its rounded values alone (a state just loaded, or the
// Gauss-Jackson state computed from its sums).
inline void ClearStateCarries(RunState& s) {
    for (const StateAxis& q : StateAxes(s))
        for (int i = 1; i <= s.antp; ++i) q.posCarry[i] = q.velCarry[i] = 0;
}
