// NewtonAll against the inverse-square law evaluated independently in long
// double, and against the momentum balance of every pair.
#include <gtest/gtest.h>

#include <cmath>

#include "nkropp.h"

#include "state/BodyTable.h"

namespace {

struct Bodies {
    int n = 0;
    PerBody<double> x{}, y{}, z{}, gm{};
    BodyTable dist{}, ax{}, ay{}, az{};
    PerBody<double> accX{}, accY{}, accZ{};

    void Newton() {
        NewtonAll(n, kSlots, x.data(), y.data(), z.data(), gm.data(), dist.data(), ax.data(),
                  ay.data(), az.data(), accX.data(), accY.data(), accZ.data());
    }
};

// Five bodies of very different masses, off every axis, with stale values
// left in every output.
Bodies FiveBodies() {
    Bodies b;
    b.n = 5;
    const double pos[6][3] = {{0, 0, 0},
                              {1.2e3, -3.0e2, 4.0e1},
                              {1.5e8, 2.0e7, -3.0e6},
                              {1.5e8 + 3.8e5, 2.0e7 - 1.0e5, -3.0e6 + 2.0e4},
                              {-7.4e8, 2.1e8, 1.6e7},
                              {5.0e7, -4.5e7, 6.0e6}};
    const double gm[6] = {0, 1.32712440018e11, 3.986004418e5, 4.9028e3, 1.26686534e8, 2.2032e4};
    for (int i = 1; i <= 5; ++i) {
        b.x[i] = pos[i][0];
        b.y[i] = pos[i][1];
        b.z[i] = pos[i][2];
        b.gm[i] = gm[i];
        b.accX[i] = b.accY[i] = b.accZ[i] = 99;
        for (int j = 1; j <= 5; ++j) b.dist(i, j) = b.ax(i, j) = b.ay(i, j) = b.az(i, j) = 99;
    }
    return b;
}

TEST(NewtonAll, PairTablesFollowTheInverseSquareLaw) {
    Bodies b = FiveBodies();
    b.Newton();
    for (int i = 1; i <= b.n; ++i) {
        EXPECT_EQ(b.dist(i, i), 0);
        for (int j = 1; j <= b.n; ++j) {
            if (i == j) continue;
            const long double dx = static_cast<long double>(b.x[j]) - b.x[i];
            const long double dy = static_cast<long double>(b.y[j]) - b.y[i];
            const long double dz = static_cast<long double>(b.z[j]) - b.z[i];
            const long double r = std::sqrt(dx * dx + dy * dy + dz * dz);
            const long double k = b.gm[j] / (r * r * r);
            EXPECT_EQ(b.dist(i, j), b.dist(j, i));
            EXPECT_NEAR(b.dist(i, j), static_cast<double>(r), 1e-15 * static_cast<double>(r));
            const double size = static_cast<double>(k * r);
            EXPECT_NEAR(b.ax(i, j), static_cast<double>(k * dx), 1e-14 * size) << i << "," << j;
            EXPECT_NEAR(b.ay(i, j), static_cast<double>(k * dy), 1e-14 * size) << i << "," << j;
            EXPECT_NEAR(b.az(i, j), static_cast<double>(k * dz), 1e-14 * size) << i << "," << j;
        }
    }
}

TEST(NewtonAll, PairsBalanceMomentumAndRowsSumInOrder) {
    Bodies b = FiveBodies();
    b.Newton();
    for (int i = 1; i <= b.n; ++i) {
        double sumX = 0, sumY = 0, sumZ = 0;
        for (int j = 1; j <= b.n; ++j) {
            sumX += b.ax(i, j);
            sumY += b.ay(i, j);
            sumZ += b.az(i, j);
            if (i == j) continue;
            // GM_i pull(i, j) = -GM_j pull(j, i): action equals reaction.
            const double size = std::abs(b.gm[i] * b.ax(i, j)) + std::abs(b.gm[i] * b.az(i, j));
            EXPECT_NEAR(b.gm[i] * b.ax(i, j), -b.gm[j] * b.ax(j, i), 1e-15 * size);
            EXPECT_NEAR(b.gm[i] * b.ay(i, j), -b.gm[j] * b.ay(j, i), 1e-15 * size);
            EXPECT_NEAR(b.gm[i] * b.az(i, j), -b.gm[j] * b.az(j, i), 1e-15 * size);
        }
        // Row sums in increasing j, bit for bit: the summation order is fixed.
        EXPECT_EQ(b.accX[i], sumX);
        EXPECT_EQ(b.accY[i], sumY);
        EXPECT_EQ(b.accZ[i], sumZ);
    }
}

TEST(NewtonAll, LeavesBodiesBeyondNUntouched) {
    Bodies b = FiveBodies();
    b.n = 3;
    b.Newton();
    EXPECT_EQ(b.accX[4], 99);
    EXPECT_EQ(b.dist(4, 1), 99);
    EXPECT_EQ(b.ax(1, 4), 99);
}

// NewtonAcc: the same distances and accelerations bit for bit, and no pair
// table written.
TEST(NewtonAcc, IsNewtonAllWithoutThePairTables) {
    Bodies all = FiveBodies(), acc = FiveBodies();
    all.Newton();
    NewtonAcc(acc.n, kSlots, acc.x.data(), acc.y.data(), acc.z.data(), acc.gm.data(), acc.dist.data(),
              acc.accX.data(), acc.accY.data(), acc.accZ.data());
    for (int i = 1; i <= acc.n; ++i) {
        EXPECT_EQ(acc.accX[i], all.accX[i]) << i;
        EXPECT_EQ(acc.accY[i], all.accY[i]) << i;
        EXPECT_EQ(acc.accZ[i], all.accZ[i]) << i;
        for (int j = 1; j <= acc.n; ++j) {
            EXPECT_EQ(acc.dist(i, j), all.dist(i, j)) << i << "," << j;
            EXPECT_EQ(acc.ax(i, j), 99) << i << "," << j;
        }
    }
}

// NewtonAllK and NewtonAccK: bodies far from the origin whose positions
// carry what their rounding cut off pull as the same bodies moved near the
// origin, where those digits fit: the pair differences keep the carries.
// The carries are binary fractions, so both sides are exact.
TEST(NewtonAllK, PairDifferencesKeepThePositionsCarries) {
    constexpr double kFar = 0x1p40;  // the last bit of a coordinate is 2^-12
    const double carry[6] = {0, 0x1p-14, -0x1p-16, 0x1p-13, 0x1p-15, -0x1p-14};
    Bodies near = FiveBodies(), far = FiveBodies(), acc = FiveBodies();
    PerBody<double> cx{}, cy{}, cz{};
    for (int i = 1; i <= 5; ++i) {
        near.x[i] += carry[i];
        near.y[i] -= carry[i];
        near.z[i] += 2 * carry[i];
        far.x[i] += kFar, far.y[i] += kFar, far.z[i] += kFar;
        cx[i] = carry[i], cy[i] = -carry[i], cz[i] = 2 * carry[i];
    }
    near.Newton();
    NewtonAllK(far.n, kSlots, far.x.data(), far.y.data(), far.z.data(), cx.data(), cy.data(), cz.data(),
               far.gm.data(), far.dist.data(), far.ax.data(), far.ay.data(), far.az.data(), far.accX.data(),
               far.accY.data(), far.accZ.data());
    NewtonAccK(acc.n, kSlots, far.x.data(), far.y.data(), far.z.data(), cx.data(), cy.data(), cz.data(),
               acc.gm.data(), acc.dist.data(), acc.accX.data(), acc.accY.data(), acc.accZ.data());
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(far.accX[i], near.accX[i]) << i;
        EXPECT_EQ(far.accY[i], near.accY[i]) << i;
        EXPECT_EQ(far.accZ[i], near.accZ[i]) << i;
        EXPECT_EQ(acc.accZ[i], near.accZ[i]) << i;
        for (int j = 1; j <= 5; ++j) {
            EXPECT_EQ(far.dist(i, j), near.dist(i, j)) << i << "," << j;
            EXPECT_EQ(far.ay(i, j), near.ay(i, j)) << i << "," << j;
        }
    }
}

}  // namespace
