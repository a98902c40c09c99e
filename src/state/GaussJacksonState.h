// GaussJacksonState: the window, sums and tables of the eighth-order
// Gauss-Jackson steppers, and the start-up counter of the methods that start
// with composition steps.
//
// Owned by StepGJ8, StepGJ8S and their set-up (dynamics/GaussJackson.h:
// SetUpGaussJackson, LoadCoefGJ8); bodyCount is set by the run
// initialisation (PrepareRun). startupCount is shared with the multistep
// steppers and their set-up (dynamics/Multistep.h) and read by the start
// command. The window, the sums, their carries, gjSunVel and startupCount
// are put back from the snapshot's continuation block when a long-term run
// continues the run that wrote it (ResumeContinuation).
// Everything here stays in memory after a run.
#pragma once

#include <array>
#include <cstddef>

#include "state/BodyTable.h"

// A window history of the start-up: 10 slots by 21 bodies, element
// (slot, body) at slot + 10*body. Slots 0..8 hold the window points
// j = -4..4 (slot j + 4, slot 8 the newest); slot 9 is not used.
struct WindowHistory {
    static constexpr int kSlotCount = 10;
    std::array<double, static_cast<std::size_t>(kSlotCount * kSlots)> cell{};

    double& operator()(int slot, int body) { return cell[static_cast<std::size_t>(slot + kSlotCount * body)]; }
    double operator()(int slot, int body) const { return cell[static_cast<std::size_t>(slot + kSlotCount * body)]; }
    double* data() { return cell.data(); }
};

// The accelerations at the window points, slots 0..8 for j = -4..4 (slot 8
// the newest) as in WindowHistory, kept as the force library's predictor
// and corrector take them: a ring of 9 rows, one a window point, with the
// bodies of a point side by side (body i of row r at i + 21*r). Slot 0 is
// row oldest; a step writes its new point over that row and moves the
// window on one row (Advance), so no value is shifted.
struct AccelerationWindow {
    static constexpr int kRowCount = 9;
    std::array<double, static_cast<std::size_t>(kRowCount * kSlots)> cell{};
    int oldest = 0;  // 0..8

    double& operator()(int slot, int body) { return cell[Index(slot, body)]; }
    double operator()(int slot, int body) const { return cell[Index(slot, body)]; }
    double* data() { return cell.data(); }
    void Advance() { oldest = (oldest + 1) % kRowCount; }

private:
    std::size_t Index(int slot, int body) const {
        return static_cast<std::size_t>(body + kSlots * ((oldest + slot) % kRowCount));
    }
};

struct GaussJacksonState {
    // Number of bodies the Gauss-Jackson steppers integrate. Set to antp by
    // PrepareRun. Default 0.
    int bodyCount = 0;

    // Start-up calls made in this run by the multistep steppers (0..3 or
    // 0..7) or the Gauss-Jackson start-up (0, then 1). Reset to 0 by the
    // set-up of the methods that start up; 0 means not started.
    // Default 0.
    int startupCount = 0;

    // Ordinate coefficients, [row][column]: row r = 0..8 belongs to window
    // point j = r - 4, row 9 to j = 5 (the predictor); column m = 0..8 is the
    // weight of the acceleration at window point k = m - 4. gjCoefA gives
    // positions from second sums (Gauss-Jackson), gjCoefB velocities from
    // first sums (summed Adams). Dimensionless. Filled by LoadCoefGJ8.
    // Default 0.
    std::array<std::array<double, 9>, 10> gjCoefA{}, gjCoefB{};

    // Accelerations at the window points, km/s^2, epoch frame. Filled by the
    // start-up, moved on one point by the corrector at every step, the three
    // axes together (the same oldest). Default 0.
    AccelerationWindow gjAccHistX{}, gjAccHistY{}, gjAccHistZ{};

    // Positions (km) and velocities (km/s) at the window points during the
    // start-up; slot 4 holds the state the start-up began from. Default 0.
    WindowHistory gjPosHistX{}, gjPosHistY{}, gjPosHistZ{};
    WindowHistory gjVelHistX{}, gjVelHistY{}, gjVelHistZ{};
    // With kompsumma, the rounding of those positions (km): the forces at a
    // window point take it in. Default 0.
    WindowHistory gjPosRestHistX{}, gjPosRestHistY{}, gjPosRestHistZ{};

    // First sums s (velocity / h, km/s^2) and second sums S (position / h^2,
    // km/s^2) of the accelerations at the newest window point,
    // bodies 1..bodyCount, epoch frame. Set by the start-up, advanced by the
    // predictor (S) and the corrector (s) at every step. Default 0.
    PerBody<double> gjSum1X{}, gjSum1Y{}, gjSum1Z{};
    PerBody<double> gjSum2X{}, gjSum2Y{}, gjSum2Z{};

    // With kompsumma, the rounding the first and second sums have carried
    // (GJ8PK, GJ8CK): the first sum is gjSum1X + gjCarry1X, and so on; 0
    // after the start-up. Default 0.
    PerBody<double> gjCarry1X{}, gjCarry1Y{}, gjCarry1Z{};
    PerBody<double> gjCarry2X{}, gjCarry2Y{}, gjCarry2Z{};

    // The Sun's velocity in the frame of the sums at the newest window point
    // (the state a step leaves, before the main loop re-centres it), km/s:
    // the velocity of that frame relative to the heliocentric frame in which
    // the main loop computes the barycentre. Set by the start-up and by every
    // step; read by the next step's force evaluation. Default 0.
    double gjSunVelX = 0, gjSunVelY = 0, gjSunVelZ = 0;
};
