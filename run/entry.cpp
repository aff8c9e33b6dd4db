// The exported entry point.
#include <cfenv>
#include <cstdio>
#include <exception>

#include "run/ivesko.h"
#include "run/run_routines.hpp"

extern "C" IVESKO_EXPORT int32_t IVESKO_CALL IVESKO(int32_t first, int32_t second) {
    if (first != IVESKO_FIRST_VALUE) return IVESKO_RESULT_BAD_CALLER;
    if (second != IVESKO_SECOND_VALUE) return IVESKO_RESULT_STOPPED;

    // The run computes with every floating-point exception masked and rounds
    // to nearest, whatever the caller set; the caller's environment (flags,
    // masks and rounding) is given back on return.
    std::fenv_t caller_environment;
    std::feholdexcept(&caller_environment);
    std::fesetround(FE_TONEAREST);

    std::int32_t result = IVESKO_RESULT_COMPLETE;
    try {
        pile::run_pile_analysis(result);
    } catch (...) {
        // run_pile_analysis catches everything itself; nothing may cross into the host.
        std::fputs("IVESKO: internal error\n", stderr);
        result = IVESKO_RESULT_READ_FAILURE;
    }

    std::fesetenv(&caller_environment);
    return result;
}
