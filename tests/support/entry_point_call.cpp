/*
 * Wraps the C-style entry point in a call that takes and returns strings, gathering error reports
 * through a thread-local pointer that is set only while the call runs.
 */
#include "support/entry_point_call.h"

#include <cstdlib>

#include "interface/pelorn.h"

namespace pelorn::test {

namespace {

// The reports of the call in progress on this thread.
thread_local std::string* reports = nullptr;

void collectError(int errorNumber, const char* message)
{
    if (reports)
        *reports += std::to_string(errorNumber) + ": " + (message ? message : "") + "\n";
}

// Memory from malloc here is what callPelornMain later gives to free, so the two must change
// together.
char* allocate(unsigned long length)
{
    return static_cast<char*>(std::malloc(length));
}

}  // namespace

EntryPointResult callPelornMain(const std::string& text, const std::string& options)
{
    EntryPointResult result;
    reports = &result.errors;
    char* out = PelornMain(text.c_str(), options.c_str(), collectError, allocate);
    // The pointer leads to a local result, so it is cleared before that object goes out of reach.
    reports = nullptr;
    if (out) {
        result.returned = true;
        result.text = out;
        std::free(out);
    }
    return result;
}

std::string formatText(const std::string& text, const std::string& options)
{
    EntryPointResult r = callPelornMain(text, options);
    return r.returned ? r.text : "<no result>";
}

}  // namespace pelorn::test
