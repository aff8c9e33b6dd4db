// Calls IVESKO, linked through the DLL's import library, in the working
// directory given, once for each of a few floating-point settings that Windows
// hosts use, and checks that every call gives the host's settings back
// unchanged (x87 control word, SSE control and status register) and that
// every call writes the same plot-data file. The settings compared are the
// ones the CPU reads back before the call, not the values written: some CPUs
// set reserved bits on a load (bit 6 of the x87 control word), which no call
// has to give back otherwise than it found them.
//   usage: fp_environment_check WORKING_DIRECTORY
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <xmmintrin.h>

#include "run/ivesko.h"

namespace {

unsigned short x87_control() {
    unsigned short word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

void set_x87_control(unsigned short word) { __asm__ __volatile__("fldcw %0" : : "m"(word)); }

struct Setting {
    const char* what;
    unsigned short x87;
    unsigned int sse;
};

// x87: bits 8-9 precision (10 = 53 bits, 11 = 64 bits, 00 = 24 bits), bits 10-11
// rounding, bits 0-5 exception masks. SSE: bits 7-12 masks, 13-14 rounding,
// bits 0-5 flags.
const Setting SETTINGS[] = {
    {"Windows' default (53-bit x87, everything masked)", 0x027F, 0x1F80},
    {"64-bit x87 and SSE with invalid, zero-divide and overflow unmasked", 0x1332, 0x1F80 & ~0x0680u},
    {"24-bit x87 and SSE rounding up, the inexact flag raised", 0x087F, 0x5F80 | 0x0020},
};

std::string file_contents(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fp_environment_check WORKING_DIRECTORY\n", stderr);
        return 64;
    }
    std::error_code ec;
    std::filesystem::current_path(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "fp_environment_check: cannot enter '%s': %s\n", argv[1], ec.message().c_str());
        return 66;
    }
    int failures = 0;
    std::string first_plot;
    for (const Setting& s : SETTINGS) {
        set_x87_control(s.x87);
        _mm_setcsr(s.sse);
        const unsigned short x87_before = x87_control();
        const unsigned int sse_before = _mm_getcsr();
        const std::int32_t result = IVESKO(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE);
        const unsigned short x87_after = x87_control();
        const unsigned int sse_after = _mm_getcsr();
        set_x87_control(0x027F);
        _mm_setcsr(0x1F80);
        const std::string plot = file_contents("pile.plt");
        if (first_plot.empty()) first_plot = plot;
        const bool ok = result == IVESKO_RESULT_COMPLETE && x87_after == x87_before && sse_after == sse_before &&
                        !plot.empty() && plot == first_plot;
        std::printf("fp_environment_check: %s: result %d, x87 %04X (written %04X) -> %04X, SSE %04X (written %04X) -> "
                    "%04X, plot data %s: %s\n",
                    s.what, static_cast<int>(result), x87_before, s.x87, x87_after, sse_before, s.sse, sse_after,
                    plot.empty() ? "missing" : (plot == first_plot ? "as the first run's" : "DIFFERENT"),
                    ok ? "ok" : "FAIL");
        if (!ok) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
