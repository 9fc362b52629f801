/*
 * pelorn.h - public interface of the Pelorn formatting library.
 *
 * Usable from C and C++. A caller hands PelornMain the whole text of one
 * source file and an options text and receives the formatted text in a buffer
 * obtained from its own allocation function; the caller owns and frees that
 * buffer. Errors are reported through the caller's error handler:
 *
 *   101  "No pointer to source input."                sourceText is null
 *   102  "No pointer to Pelorn options."               optionsText is null
 *   103  "No pointer to memory allocation function."   memoryAlloc is null
 *   110  "Allocation failure on output."               memoryAlloc returned null
 *   111  "Output too large."                           the output would pass 64
 *                                                     times the input plus 64 MB
 *                                                     (deep nesting); null
 *   210  "Invalid Pelorn options:\n" and one line per
 *        rejected option                              formatting goes on
 *
 * With a null error handler PelornMain returns null at once and reports
 * nothing.
 */
#ifndef PELORN_PELORN_H
#define PELORN_PELORN_H

#ifdef __cplusplus
extern "C" {
#endif

/* Receives an error number and its message; the message is valid only for the
   duration of the call. */
typedef void (*ErrorHandlerFn)(int errorNumber, const char* errorMessage);

/* Returns at least `length` writable bytes, or null when it cannot allocate. */
typedef char* (*MemoryAllocFn)(unsigned long length);

/* Formats sourceText with the options in optionsText. Returns the formatted
   text, NUL-terminated, in a buffer from memoryAlloc, or null. */
char* PelornMain(const char* sourceText,
                 const char* optionsText,
                 ErrorHandlerFn errorHandler,
                 MemoryAllocFn memoryAlloc);

/* Returns the version text, "2.03". The caller must not free it. */
const char* PelornGetVersion(void);

#ifdef __cplusplus
}

namespace pelorn
{
/* The version text returned by PelornGetVersion; constant. */
extern const char* const g_version;
/* Exported for C++ callers; the library itself does not read them. */
extern char g_fileSeparator;
extern bool g_isCaseSensitive;
}  // namespace pelorn
#endif

#endif /* PELORN_PELORN_H */
