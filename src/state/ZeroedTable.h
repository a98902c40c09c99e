// ZeroedTable: a table of the run state too large to be zeroed for every
// run that never uses it (the element batches and ring, the Moon's node
// passages, the limb profile: some 210 KB together).
//
// It holds no storage until it is first written; its storage then comes
// from the system already zero (calloc), so a run touches only the pages it
// writes. Read before that, it is all zeros. A fresh page costs a fault of
// a few microseconds here, and zeroing the whole record at every start cost
// some fifty of them. Indexed, iterated, copied and assigned like the array
// it holds (a copy is deep).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

template <class Array>
class ZeroedTable {
    // All-zero bytes are zero doubles and integers, and an array of them
    // may live in storage from calloc.
    static_assert(std::is_trivially_copyable_v<Array> && std::is_trivially_default_constructible_v<Array>);

public:
    ZeroedTable() noexcept = default;
    ZeroedTable(const ZeroedTable& other) {
        if (other.table_) Written() = *other.table_;
    }
    ZeroedTable& operator=(const ZeroedTable& other) {
        if (other.table_) Written() = *other.table_;
        else table_.reset();
        return *this;
    }
    ~ZeroedTable() = default;

    auto& operator[](std::size_t i) { return Written()[i]; }
    const auto& operator[](std::size_t i) const { return Read()[i]; }
    auto begin() { return Written().begin(); }
    auto end() { return Written().end(); }
    auto begin() const { return Read().cbegin(); }
    auto end() const { return Read().cend(); }

private:
    struct Free {
        void operator()(Array* table) const { std::free(table); }
    };

    Array& Written() {
        if (!table_) {
            void* storage = std::calloc(1, sizeof(Array));
            if (!storage) throw std::bad_alloc();
            table_.reset(static_cast<Array*>(storage));
        }
        return *table_;
    }
    const Array& Read() const {
        static const Array zero{};
        return table_ ? *table_ : zero;
    }

    std::unique_ptr<Array, Free> table_;
};
