// Per-body storage shapes shared by every subsystem.
//
// Bodies are numbered 1..20 (slot 0 is the barycentre for outputs and is
// never integrated), so every per-body array has 21 slots and formulas keep
// the 1-based body numbers as they are written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kMaxBodies = 20;
inline constexpr int kSlots = kMaxBodies + 1;  // slots 0..20

template <class T>
using PerBody = std::array<T, kSlots>;

// A 21 x 21 table stored column by column, element (i, j) at i + 21*j,
// exactly the layout the force library (nkropp) takes with N = 21.
template <class T>
struct Table21 {
    std::array<T, kSlots * kSlots> cell{};

    T& operator()(int i, int j) { return cell[static_cast<std::size_t>(i + kSlots * j)]; }
    const T& operator()(int i, int j) const { return cell[static_cast<std::size_t>(i + kSlots * j)]; }
    T* data() { return cell.data(); }
    const T* data() const { return cell.data(); }
};

// A per-body table of a few columns, (body, column), stored column by column
// like the force library's tables: element (i, c) at i + 21*c.
template <class T, int Columns>
struct BodyColumns {
    std::array<T, static_cast<std::size_t>(kSlots * Columns)> cell{};

    T& operator()(int i, int c) { return cell[static_cast<std::size_t>(i + kSlots * c)]; }
    const T& operator()(int i, int c) const { return cell[static_cast<std::size_t>(i + kSlots * c)]; }
    T* data() { return cell.data(); }
    const T* data() const { return cell.data(); }
};

using BodyTable = Table21<double>;
using PairTable = Table21<std::int32_t>;
