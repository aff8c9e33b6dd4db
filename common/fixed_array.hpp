#pragma once
// Fixed-capacity arrays indexed from 1, the shape every record of the engine
// uses. In debug, sanitizer and test builds (PILE_CHECKED_INDEX; the build
// turns it on for Debug and sanitizer builds, off otherwise) an index outside
// 1..N is an internal error: the run ends with result 3 and a message naming
// the array and the index, and the host's process goes on. An engine of
// fixed arrays must never read or write past them silently.
#include <array>
#include <cstddef>
#include <stdexcept>

namespace pile {

// An index outside an array's bounds: a fault of the engine, never of its
// input. `which` says which index of the array ("index", "first index" ...).
struct IndexFault : std::out_of_range {
    IndexFault(const void* array_address, long bad_index, long low_bound, long high_bound, const char* which_index);
    const void* array;
    long index, low, high;
    const char* which;
};

[[noreturn]] void index_out_of_range(const void* array, long index, long low, long high, const char* which);

#if defined(PILE_CHECKED_INDEX)
inline constexpr bool CHECKED_INDEX = true;
#else
inline constexpr bool CHECKED_INDEX = false;
#endif

// A one-dimensional array of N elements, element 1 first.
template <typename T, std::size_t N>
struct Array1 {
    std::array<T, N> data{};

    T& operator[](long i) {
        if constexpr (CHECKED_INDEX) {
            if (i < 1 || i > static_cast<long>(N)) index_out_of_range(this, i, 1, static_cast<long>(N), "index");
        }
        return data[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](long i) const {
        if constexpr (CHECKED_INDEX) {
            if (i < 1 || i > static_cast<long>(N)) index_out_of_range(this, i, 1, static_cast<long>(N), "index");
        }
        return data[static_cast<std::size_t>(i - 1)];
    }
    static constexpr long size() { return static_cast<long>(N); }
    void fill(const T& v) { data.fill(v); }
};

// A two-dimensional array of shape (R, C), both indices from 1; (i, j).
template <typename T, std::size_t R, std::size_t C>
struct Array2 {
    std::array<T, R * C> data{};

    T& operator()(long i, long j) { return data[offset(i, j)]; }
    const T& operator()(long i, long j) const { return data[offset(i, j)]; }
    static constexpr long rows() { return static_cast<long>(R); }
    static constexpr long columns() { return static_cast<long>(C); }
    void fill(const T& v) { data.fill(v); }

private:
    std::size_t offset(long i, long j) const {
        if constexpr (CHECKED_INDEX) {
            if (i < 1 || i > static_cast<long>(R)) index_out_of_range(this, i, 1, static_cast<long>(R), "first index");
            if (j < 1 || j > static_cast<long>(C)) index_out_of_range(this, j, 1, static_cast<long>(C), "second index");
        }
        // Column-major, as the columns of the records are laid out.
        return static_cast<std::size_t>(i - 1) + R * static_cast<std::size_t>(j - 1);
    }
};

// A three-dimensional array of shape (A, B, C), all indices from 1.
template <typename T, std::size_t A, std::size_t B, std::size_t C>
struct Array3 {
    std::array<T, A * B * C> data{};

    T& operator()(long i, long j, long k) { return data[offset(i, j, k)]; }
    const T& operator()(long i, long j, long k) const { return data[offset(i, j, k)]; }
    void fill(const T& v) { data.fill(v); }

private:
    std::size_t offset(long i, long j, long k) const {
        if constexpr (CHECKED_INDEX) {
            if (i < 1 || i > static_cast<long>(A)) index_out_of_range(this, i, 1, static_cast<long>(A), "first index");
            if (j < 1 || j > static_cast<long>(B)) index_out_of_range(this, j, 1, static_cast<long>(B), "second index");
            if (k < 1 || k > static_cast<long>(C)) index_out_of_range(this, k, 1, static_cast<long>(C), "third index");
        }
        return static_cast<std::size_t>(i - 1) + A * (static_cast<std::size_t>(j - 1) + B * static_cast<std::size_t>(k - 1));
    }
};

}  // namespace pile
