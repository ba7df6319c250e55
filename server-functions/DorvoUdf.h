/*
 * DorvoUdf: the external functions that the Firebird server loads for the database's own
 * SQL (views, procedures, report queries). Plain C with the C calling convention, exported
 * under these names; every argument comes by reference (a pointer into the server's
 * storage, never written through), numbers go back by value and texts in a fresh buffer
 * from ib_util_malloc, which the server frees (the declarations mark them FREE_IT).
 * The functions keep no state: the server may call them from any number of threads.
 */
#ifndef DORVOUDF_H
#define DORVOUDF_H

#include <stdint.h>

#if defined(DORVOUDF_BUILDING)
#define DORVOUDF_EXPORT __attribute__((visibility("default")))
#else
#define DORVOUDF_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* 0 when q is zero (also -0), else (p / q) * 100. */
DORVOUDF_EXPORT double Percentuale(const double* p, const double* q);
/* 0 when q is zero, else p / q. */
DORVOUDF_EXPORT double DIVCTRL(const double* p, const double* q);
/* 0 when q is zero, else p / q rounded up (towards positive infinity). */
DORVOUDF_EXPORT int64_t DIVINTCTRL(const double* p, const double* q);

/* "Si" for any flag but 0, else "No" (buffer of 5 bytes). */
DORVOUDF_EXPORT char* DorvoBoolYesNo(const int32_t* flag);
/* "No" only for the flag 1, else "Si" (buffer of 5 bytes). */
DORVOUDF_EXPORT char* DorvoBoolYesNoRev(const int32_t* flag);

/* A decimal text without the trailing zeros of its fraction ("12.500" -> "12.5",
 * "12.000" -> "12", "3,10" -> "3,1"); a text with no point or comma comes back as it is.
 * Buffer of the argument's length plus 1. */
DORVOUDF_EXPORT char* DorvoDecimalRTrim(const char* text);

/* The thirteen-digit lot code: the year in four digits, the number in eight, the EAN-13
 * check digit. A year outside 0..9999 or a number outside 0..99,999,999 has no code:
 * the empty text. Buffer of 20 bytes. */
DORVOUDF_EXPORT char* DorvoGetCodiceLotto(const int32_t* year, const int32_t* number);

/* A whole number from 1 to 999,999,999,999 in Italian words run together
 * ("unmilionemille"); zero and anything outside the range give the empty text.
 * Buffer of 1024 bytes. */
DORVOUDF_EXPORT char* DorvoIntegerToLiteral(const int64_t* value);

#ifdef __cplusplus
}
#endif

#endif
