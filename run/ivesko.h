/*
 * The engine's one entry point.
 *
 * The host writes names.dat and the input files into the working directory,
 * then calls IVESKO(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE). The call runs
 * one analysis on the caller's thread and returns its result code:
 *
 *   IVESKO_RESULT_COMPLETE      0  the run went through to the end
 *   IVESKO_RESULT_STOPPED       1  an input check stopped the run (its message
 *                                  is in the report and/or on the console),
 *                                  or the second argument was not the agreed one
 *   IVESKO_RESULT_BAD_CALLER    2  the first argument was not the agreed one;
 *                                  nothing was opened or touched
 *   IVESKO_RESULT_READ_FAILURE  3  a file could not be opened, read or
 *                                  written (end of file, read error, a token
 *                                  that is not a number, a number that cannot
 *                                  be converted, a full disk), or an internal
 *                                  error; the message is on standard error,
 *                                  and what was written to the report before
 *                                  it stays
 *
 * Two calls must not overlap in one process.
 */
#ifndef IVESKO_H
#define IVESKO_H

#include <stdint.h>

/* The two values agreed with the host. */
#define IVESKO_FIRST_VALUE ((int32_t)0x50494C45) /* "PILE" */
#define IVESKO_SECOND_VALUE ((int32_t)1)         /* interface revision */

#define IVESKO_RESULT_COMPLETE 0
#define IVESKO_RESULT_STOPPED 1
#define IVESKO_RESULT_BAD_CALLER 2
#define IVESKO_RESULT_READ_FAILURE 3

#if defined(_WIN32)
#define IVESKO_CALL __stdcall
#if defined(IVESKO_BUILDING_LIBRARY)
#define IVESKO_EXPORT __declspec(dllexport)
#else
#define IVESKO_EXPORT __declspec(dllimport)
#endif
#else
#define IVESKO_CALL
#if defined(IVESKO_BUILDING_LIBRARY)
#define IVESKO_EXPORT __attribute__((visibility("default")))
#else
#define IVESKO_EXPORT
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

IVESKO_EXPORT int32_t IVESKO_CALL IVESKO(int32_t first, int32_t second);

#ifdef __cplusplus
}
#endif

#endif /* IVESKO_H */
