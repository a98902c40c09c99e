// The pair loop of NewtonAll, NewtonAcc, NewtonAllK and NewtonAccK
// (NewtonAll.cpp) with the pairs of a row side by side, one pair a lane of
// a vector V (GCC's vector extension of 2 or 4 doubles). Each lane does the
// very IEEE operations of one pair of the scalar loop, and every sum
// receives its terms in the scalar loop's order, so the bits do not depend
// on the width of V.
//
// Built twice: for the baseline processor (NewtonAll.cpp, 2 lanes) and for
// processors with AVX (NewtonAllAvx.cpp, 4 lanes), which instantiates these
// templates with its own vector type only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "WideLanes.h"

// The arguments of one call; carryX..Z null without carries, pairAccX..Z
// null without the pair tables.
struct PairLoopArrays {
    int32_t n, N;
    const double *posX, *posY, *posZ, *carryX, *carryY, *carryZ, *bodyGM;
    double *bodyDist, *pairAccX, *pairAccY, *pairAccZ, *accX, *accY, *accZ;
};

// The loop two pairs at a time (baseline) and four at a time (AVX): the
// same bits.
void NewtonPairsBaseline(const PairLoopArrays& a);
void NewtonPairsAvx(const PairLoopArrays& a);

// The square root of each lane, correctly rounded: defined where V is
// instantiated, with the instruction of its width.
template <class V>
V LaneSqrt(V x);

// Bodies j .. j + Lanes - 1 of a per-body array as the lanes of V; the
// lanes beyond, in the last group of a row, repeat the last body and are
// never stored.
template <class V, int Lanes, std::size_t... k>
[[gnu::always_inline]] inline V GatherLanes(const double* x, int32_t j, std::index_sequence<k...>) {
    return V{x[j + (static_cast<int>(k) < Lanes ? static_cast<int32_t>(k) : Lanes - 1)]...};
}

template <class V, int Lanes>
[[gnu::always_inline]] inline V BodyLanes(const double* x, int32_t j) {
    if constexpr (Lanes == kLaneCount<V>) {
        return LoadLanes<V>(x, j);
    } else {
        return GatherLanes<V, Lanes>(x, j, std::make_index_sequence<kLaneCount<V>>{});
    }
}

// Pairs (i, j), (i, j + 1), ...: the differences, the distances and
// 1/r^3 = 1 / ((r r) r). With Carries each difference takes in the
// positions' carries, (x_j - x_i) + (c_j - c_i).
template <class V>
struct PairLanes {
    V dx, dy, dz, r, q;
};

// Body i of a row: its position, carries and GM, read once a row, and the
// sums of the pulls on it.
struct Row {
    int32_t i;
    double x, y, z, cx, cy, cz, gm;
    double sumX, sumY, sumZ;
};

template <class V, int Lanes, bool Carries>
[[gnu::always_inline]] inline PairLanes<V> PairsOf(const PairLoopArrays& a, const Row& b, int32_t j) {
    PairLanes<V> p;
    p.dx = BodyLanes<V, Lanes>(a.posX, j) - b.x;
    p.dy = BodyLanes<V, Lanes>(a.posY, j) - b.y;
    p.dz = BodyLanes<V, Lanes>(a.posZ, j) - b.z;
    if constexpr (Carries) {
        p.dx = p.dx + (BodyLanes<V, Lanes>(a.carryX, j) - b.cx);
        p.dy = p.dy + (BodyLanes<V, Lanes>(a.carryY, j) - b.cy);
        p.dz = p.dz + (BodyLanes<V, Lanes>(a.carryZ, j) - b.cz);
    }
    p.r = LaneSqrt(p.dx * p.dx + p.dy * p.dy + p.dz * p.dz);
    p.q = 1.0 / ((p.r * p.r) * p.r);
    return p;
}

// The pull of j on i, (GM_j q) d, and of i on j, -((GM_i q) d), of one
// axis, for the lanes' pairs.
template <class V>
struct PullLanes {
    V onI, onJ;
};

template <class V>
[[gnu::always_inline]] inline PullLanes<V> PullsOf(V gmJ, double gmI, V q, V d) {
    return {(gmJ * q) * d, -((gmI * q) * d)};
}

// The first Lanes lanes of v into p[0], p[1], ... as one copy: for the
// (j, i) elements of the tables, a row's last group stored this way is
// faster than lane by lane (StoreLanes), which the Gauss-Jackson sums' last
// group prefers (measured: ComputeForces of 11 bodies 8 % slower lane by
// lane; the Gauss-Jackson step 7 % slower as one copy).
template <int Lanes, class V>
[[gnu::always_inline]] inline void StoreTableLanes(double* p, V v) {
    static_assert(Lanes <= kLaneCount<V>);
    std::memcpy(p, &v, Lanes * sizeof(double));
}

// Body j's sums receive the pulls of i, j + 1's theirs, ...
template <class V, int Lanes>
[[gnu::always_inline]] inline void AddPulls(double* acc, int32_t j, V onJ) {
    if constexpr (Lanes == kLaneCount<V>) {
        StoreLanes<Lanes>(acc, j, LoadLanes<V>(acc, j) + onJ);
    } else {
        for (int k = 0; k < Lanes; ++k) acc[j + k] += onJ[k];
    }
}

// The pulls on i of row i's pairs j .. j + Lanes - 1, added to its sums in
// the order of j, and theirs; the distances and, with Tables, the pair
// tables.
template <class V, int Lanes, bool Tables, bool Carries>
[[gnu::always_inline]] inline void PairGroup(const PairLoopArrays& a, Row& row, int32_t j) {
    const int32_t N = a.N, i = row.i;
    const PairLanes<V> p = PairsOf<V, Lanes, Carries>(a, row, j);
    const V gmJ = BodyLanes<V, Lanes>(a.bodyGM, j);
    const PullLanes<V> x = PullsOf(gmJ, row.gm, p.q, p.dx), y = PullsOf(gmJ, row.gm, p.q, p.dy),
                       z = PullsOf(gmJ, row.gm, p.q, p.dz);
    // Elements (j, i), (j + 1, i), ... lie side by side.
    const int32_t ji = j + N * i;
    StoreTableLanes<Lanes>(a.bodyDist + ji, p.r);
    if constexpr (Tables) {
        StoreTableLanes<Lanes>(a.pairAccX + ji, x.onJ);
        StoreTableLanes<Lanes>(a.pairAccY + ji, y.onJ);
        StoreTableLanes<Lanes>(a.pairAccZ + ji, z.onJ);
    }
#pragma GCC unroll 4
    for (int k = 0; k < Lanes; ++k) {
        const int32_t ij = i + N * (j + k);
        a.bodyDist[ij] = p.r[k];
        if constexpr (Tables) a.pairAccX[ij] = x.onI[k], a.pairAccY[ij] = y.onI[k], a.pairAccZ[ij] = z.onI[k];
        row.sumX += x.onI[k], row.sumY += y.onI[k], row.sumZ += z.onI[k];
    }
    AddPulls<V, Lanes>(a.accX, j, x.onJ);
    AddPulls<V, Lanes>(a.accY, j, y.onJ);
    AddPulls<V, Lanes>(a.accZ, j, z.onJ);
}

// The last group of a row, of the lanes - 1 .. 1 pairs that are left.
template <class V, int Lanes, bool Tables, bool Carries>
[[gnu::always_inline]] inline void LastPairs(const PairLoopArrays& a, Row& row, int32_t j, int left) {
    if constexpr (Lanes > 0) {
        if (left == Lanes)
            PairGroup<V, Lanes, Tables, Carries>(a, row, j);
        else
            LastPairs<V, Lanes - 1, Tables, Carries>(a, row, j, left);
    }
}

// Row i takes its pairs j > i a group at a time (the square roots and
// divisions, the slow part, side by side); the pulls on i are added in the
// order of j, and each j's accelerations receive the pull of i, so every
// sum runs as in the scalar loop over i, then j. With Tables the pair
// tables are written too.
template <class V, bool Tables, bool Carries>
void PairRows(const PairLoopArrays& a) {
    const int32_t n = a.n, N = a.N;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t ii = i + N * i;
        a.bodyDist[ii] = 0;
        if constexpr (Tables) a.pairAccX[ii] = a.pairAccY[ii] = a.pairAccZ[ii] = 0;
        a.accX[i] = a.accY[i] = a.accZ[i] = 0;
    }
    constexpr int kLanes = kLaneCount<V>;
    for (int32_t i = 1; i < n; ++i) {
        Row row{i, a.posX[i], a.posY[i], a.posZ[i], 0, 0, 0, a.bodyGM[i], a.accX[i], a.accY[i], a.accZ[i]};
        if constexpr (Carries) row.cx = a.carryX[i], row.cy = a.carryY[i], row.cz = a.carryZ[i];
        int32_t j = i + 1;
        for (; j + kLanes - 1 <= n; j += kLanes) PairGroup<V, kLanes, Tables, Carries>(a, row, j);
        LastPairs<V, kLanes - 1, Tables, Carries>(a, row, j, n - j + 1);
        a.accX[i] = row.sumX;
        a.accY[i] = row.sumY;
        a.accZ[i] = row.sumZ;
    }
}

// PairRows with the tables and carries the arrays give.
template <class V>
void PairRowsOf(const PairLoopArrays& a) {
    const bool tables = a.pairAccX != nullptr, carries = a.carryX != nullptr;
    if (tables && carries)
        PairRows<V, true, true>(a);
    else if (tables)
        PairRows<V, true, false>(a);
    else if (carries)
        PairRows<V, false, true>(a);
    else
        PairRows<V, false, false>(a);
}
