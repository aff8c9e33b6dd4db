// Benchmarks of the engine: one whole analysis of the full-size input (every
// method selected, the cone-penetration methods on, 500 sublayers and grid
// nodes, 80 soil points, 1000 CPT points, 23 tip movements), the same
// analysis at 100, 200 and 500 sublayers with the same output, the same with
// the t-z curves at 100 verification depths at 500 and 100 sublayers, and
// single fields through the record writer beside the C library's snprintf of
// the same fields.
//
// The analyses run through IVESKO in a temporary working directory; the
// console goes to the null device. Each benchmark counts the bytes it writes
// (bytes_per_second); the instruction counts of the whole process are taken by
// bench/figures.sh with callgrind.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/record_output.hpp"
#include "common/text_file.hpp"
#include "run/ivesko.h"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

// Replaces the second value of the given record (1-based) of the input file.
std::string with_second_value(const std::string& deck, int record, const std::string& value) {
    std::size_t start = 0;
    for (int r = 1; r < record; ++r) start = deck.find('\n', start) + 1;
    const std::size_t first_end = deck.find(' ', start);
    const std::size_t second_end = deck.find(' ', first_end + 1);
    return deck.substr(0, first_end + 1) + value + deck.substr(second_end);
}

// A fresh working directory holding a full-size input (a folder of bench/)
// cut into `sublayers` sublayers (100 m of soil), printed at every
// (sublayers / 100)-th node so that every variant writes the same number of
// rows.
class FullSizeRun {
public:
    FullSizeRun(const char* input, int sublayers) {
        const fs::path source = fs::path(PILE_BENCH_DIR) / input;
        std::string deck = pile_test::read_file((source / "full.inp").string());
        deck = with_second_value(deck, 4, std::to_string(sublayers / 100));
        std::ostringstream increment;
        increment << 100.0 / sublayers;
        deck = with_second_value(deck, 7, increment.str());
        pile_test::write_file("full.inp", deck);
        for (const char* name : {"full.cpt", "names.dat"}) fs::copy_file(source / name, name);
        null_ = std::fopen("/dev/null", "w+");
        pile::set_console_streams(null_, null_);
    }
    ~FullSizeRun() {
        pile::set_console_streams(stdin, stdout);
        std::fclose(null_);
    }
    FullSizeRun(const FullSizeRun&) = delete;
    FullSizeRun& operator=(const FullSizeRun&) = delete;

    bool run() { return IVESKO(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE) == IVESKO_RESULT_COMPLETE; }
    std::int64_t bytes_written() const {
        return static_cast<std::int64_t>(fs::file_size("full.out") + fs::file_size("full.plt"));
    }

private:
    pile_test::TempWorkDir dir_;  // first: the run's files are made in it
    std::FILE* null_ = nullptr;
};

void analysis(benchmark::State& state, const char* input) {
    FullSizeRun run(input, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!run.run()) {
            state.SkipWithError("the analysis did not complete");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * run.bytes_written());
}
BENCHMARK_CAPTURE(analysis, fullsize, "fullsize")
    ->Name("FullSizeAnalysis/sublayers")
    ->Arg(500)
    ->Arg(200)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analysis, verification, "fullsize_verification")
    ->Name("FullSizeVerification/sublayers")
    ->Arg(500)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

// Values of the magnitudes a report holds, both signs.
const std::vector<double>& sample_reals() {
    static const std::vector<double> values = [] {
        std::mt19937_64 rng(16);
        std::uniform_real_distribution<double> exponent(-5.0, 7.0);
        std::vector<double> v(1024);
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = (i % 2 ? -1.0 : 1.0) * std::pow(10.0, exponent(rng));
        return v;
    }();
    return values;
}

// F10.3 fields see values that fit them.
const std::vector<double>& sample_fixed_reals() {
    static const std::vector<double> values = [] {
        std::vector<double> v = sample_reals();
        for (double& x : v) x = std::fmod(x, 99999.0);
        return v;
    }();
    return values;
}

const std::vector<std::int32_t>& sample_integers() {
    static const std::vector<std::int32_t> values = [] {
        std::mt19937 rng(5);
        std::uniform_int_distribution<std::int32_t> d(-9999, 99999);
        std::vector<std::int32_t> v(1024);
        for (auto& x : v) x = d(rng);
        return v;
    }();
    return values;
}

template <typename Value, typename Format>
void fields(benchmark::State& state, const std::vector<Value>& values, int width, Format format) {
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        format(buffer, values[i]);
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
        i = (i + 1) & (values.size() - 1);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * width);
}

void writer_e16_4(benchmark::State& state) {
    fields(state, sample_reals(), 16, [](char* out, double v) { pile::put_exponent(out, v, 16, 4); });
}
void snprintf_e16_4(benchmark::State& state) {
    fields(state, sample_reals(), 16, [](char* out, double v) { std::snprintf(out, 64, "%16.4E", v); });
}
void writer_f10_3(benchmark::State& state) {
    fields(state, sample_fixed_reals(), 10, [](char* out, double v) { pile::put_fixed(out, v, 10, 3); });
}
void snprintf_f10_3(benchmark::State& state) {
    fields(state, sample_fixed_reals(), 10, [](char* out, double v) { std::snprintf(out, 64, "%10.3f", v); });
}
void writer_i5(benchmark::State& state) {
    fields(state, sample_integers(), 5, [](char* out, std::int32_t v) { pile::put_integer(out, v, 5, 0, false); });
}
void snprintf_i5(benchmark::State& state) {
    fields(state, sample_integers(), 5, [](char* out, std::int32_t v) { std::snprintf(out, 64, "%5d", v); });
}
BENCHMARK(writer_e16_4)->Name("Field/E16.4/writer");
BENCHMARK(snprintf_e16_4)->Name("Field/E16.4/snprintf");
BENCHMARK(writer_f10_3)->Name("Field/F10.3/writer");
BENCHMARK(snprintf_f10_3)->Name("Field/F10.3/snprintf");
BENCHMARK(writer_i5)->Name("Field/I5/writer");
BENCHMARK(snprintf_i5)->Name("Field/I5/snprintf");

// Whole records written to a file through the record writer, beside fprintf
// of the same fields: one E16.4 field, and a row of the load-settlement table.
template <std::size_t Fields>
void writer_record(benchmark::State& state, const char* layout, int width) {
    pile::TextFile file;
    file.fp = std::fopen("/dev/null", "wb");
    file.owned = true;
    const pile::RecordLayout row = pile::parse_layout(layout);
    const auto& v = sample_reals();
    std::size_t i = 0;
    for (auto _ : state) {
        if constexpr (Fields == 1) pile::write_record(file, row, {v[i]});
        else pile::write_record(file, row, {v[i], v[i + 1], v[i + 2], v[i + 3]});
        i = (i + Fields) & (v.size() - 1);
    }
    pile::close_text_file(file);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (width + 2));
}
template <std::size_t Fields>
void fprintf_record(benchmark::State& state, const char* format, int width) {
    std::FILE* f = std::fopen("/dev/null", "wb");
    const auto& v = sample_reals();
    std::size_t i = 0;
    for (auto _ : state) {
        if constexpr (Fields == 1) std::fprintf(f, format, v[i]);
        else std::fprintf(f, format, v[i], v[i + 1], v[i + 2], v[i + 3]);
        i = (i + Fields) & (v.size() - 1);
    }
    std::fclose(f);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (width + 2));
}
void writer_record_e16_4(benchmark::State& state) { writer_record<1>(state, "(E16.4)", 16); }
void fprintf_record_e16_4(benchmark::State& state) { fprintf_record<1>(state, "%16.4E\r\n", 16); }
void writer_record_row(benchmark::State& state) { writer_record<4>(state, "(E17.4,E16.4,E16.4,E16.4)", 65); }
void fprintf_record_row(benchmark::State& state) { fprintf_record<4>(state, "%17.4E%16.4E%16.4E%16.4E\r\n", 65); }
BENCHMARK(writer_record_e16_4)->Name("Record/E16.4/writer");
BENCHMARK(fprintf_record_e16_4)->Name("Record/E16.4/snprintf");
BENCHMARK(writer_record_row)->Name("Record/E17.4+3E16.4/writer");
BENCHMARK(fprintf_record_row)->Name("Record/E17.4+3E16.4/snprintf");

}  // namespace

BENCHMARK_MAIN();
