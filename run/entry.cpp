// The exported entry point.
#include <cfenv>
#include <cstdio>
#include <exception>

#include "run/ivesko.h"
#include "run/run_pile_analysis.hpp"

#if defined(__i386__) || defined(__x86_64__)
#include <xmmintrin.h>
#define PILE_SSE_CONTROL 1
#endif
#if defined(_WIN32) && defined(__i386__)
#include <float.h>
#endif

extern "C" IVESKO_EXPORT int32_t IVESKO_CALL IVESKO(int32_t first, int32_t second) {
    if (first != IVESKO_FIRST_VALUE) return IVESKO_RESULT_BAD_CALLER;
    if (second != IVESKO_SECOND_VALUE) return IVESKO_RESULT_STOPPED;

    // The run computes with every floating-point exception masked and rounds
    // to nearest, whatever the caller set; the caller's environment (flags,
    // masks and rounding) is given back on return. The SSE control and status
    // register is saved on its own as well: not every C runtime's fesetenv
    // gives its flags back.
#if defined(PILE_SSE_CONTROL)
    const unsigned int caller_sse_control = _mm_getcsr();
#endif
    std::fenv_t caller_environment;
    std::feholdexcept(&caller_environment);
    std::fesetround(FE_TONEAREST);
#if defined(_WIN32) && defined(__i386__)
    // The engine's own arithmetic is SSE2, but on 32-bit Windows elementary
    // functions such as pow, log and cos run on the x87 unit, whose precision
    // is the caller's choice (53 bits by default on Windows, 64 in some hosts).
    // They are computed at the x87's full precision, whatever the caller chose,
    // so that a run gives the same numbers in every host.
    _controlfp(_PC_64, _MCW_PC);
#endif

    std::int32_t result = IVESKO_RESULT_COMPLETE;
    try {
        pile::run_pile_analysis(result);
    } catch (...) {
        // run_pile_analysis catches everything itself; nothing may cross into the host.
        std::fputs("IVESKO: internal error\n", stderr);
        result = IVESKO_RESULT_READ_FAILURE;
    }

    std::fesetenv(&caller_environment);
#if defined(PILE_SSE_CONTROL)
    _mm_setcsr(caller_sse_control);
#endif
    return result;
}
