#pragma once
// Fixed-capacity arrays indexed from 1, the shape every record of the engine
// uses. In debug and sanitizer builds (PILE_CHECKED_INDEX) an index outside
// 1..N stops the process with a message: an engine of fixed arrays must never
// read or write past them silently.
#include <array>
#include <cstddef>

namespace pile {

[[noreturn]] void index_out_of_range(long index, long low, long high, const char* what);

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
            if (i < 1 || i > static_cast<long>(N)) index_out_of_range(i, 1, static_cast<long>(N), "Array1 index");
        }
        return data[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](long i) const {
        if constexpr (CHECKED_INDEX) {
            if (i < 1 || i > static_cast<long>(N)) index_out_of_range(i, 1, static_cast<long>(N), "Array1 index");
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
    static std::size_t offset(long i, long j) {
        if constexpr (CHECKED_INDEX) {
            if (i < 1 || i > static_cast<long>(R)) index_out_of_range(i, 1, static_cast<long>(R), "Array2 first index");
            if (j < 1 || j > static_cast<long>(C)) index_out_of_range(j, 1, static_cast<long>(C), "Array2 second index");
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
    static std::size_t offset(long i, long j, long k) {
        if constexpr (CHECKED_INDEX) {
            if (i < 1 || i > static_cast<long>(A)) index_out_of_range(i, 1, static_cast<long>(A), "Array3 first index");
            if (j < 1 || j > static_cast<long>(B)) index_out_of_range(j, 1, static_cast<long>(B), "Array3 second index");
            if (k < 1 || k > static_cast<long>(C)) index_out_of_range(k, 1, static_cast<long>(C), "Array3 third index");
        }
        return static_cast<std::size_t>(i - 1) + A * (static_cast<std::size_t>(j - 1) + B * static_cast<std::size_t>(k - 1));
    }
};

}  // namespace pile
