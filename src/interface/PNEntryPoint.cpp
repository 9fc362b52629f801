// The exported C entry points: PelornMain checks its arguments, runs the
// driver loop into one string and hands it over in one buffer from the
// caller's allocation function; PelornGetVersion returns the version text.
#include "interface/pelorn.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "interface/PNDriver.h"

namespace pelorn
{

const char* const g_version = "2.03";
char g_fileSeparator = '/';
bool g_isCaseSensitive = true;

namespace
{

// Collects the formatted text and reports rejected options to the caller.
class OutputCollector : public PNLineSink
{
public:
    OutputCollector(ErrorHandlerFn errorHandler, size_t expectedLength) : errorHandler(errorHandler)
    {
        // Indentation often makes the output longer than the input; room for
        // twice the input spares the copies of a growing string. Pages never
        // written are never touched, so the room costs no resident memory.
        output.reserve(2 * expectedLength + 256);
        // The driver joins the lines into the output itself.
        gatherInto = &output;
    }

    void optionsRejected(const std::string& errorText) override
    {
        errorHandler(210, errorText.c_str());
    }
    // Not called while gatherInto is set; they do what the driver does.
    void appendLine(const std::string& line) override { output += line; }
    void appendLineEnd(const char* lineEnd) override { output += lineEnd; }

    const std::string& text() const { return output; }

private:
    ErrorHandlerFn errorHandler;
    std::string output;
};

char* formatToBuffer(const char* sourceText, const char* optionsText,
                     ErrorHandlerFn errorHandler, MemoryAllocFn memoryAlloc)
{
    const size_t sourceLength = std::strlen(sourceText);
    OutputCollector collector(errorHandler, sourceLength);
    if (!formatText(sourceText, sourceLength, optionsText, collector))
    {
        errorHandler(111, "Output too large.");
        return nullptr;
    }

    const std::string& output = collector.text();
    char* buffer = memoryAlloc(static_cast<unsigned long>(output.length() + 1));
    if (buffer == nullptr)
    {
        errorHandler(110, "Allocation failure on output.");
        return nullptr;
    }
    std::memcpy(buffer, output.c_str(), output.length() + 1);
    return buffer;
}

}  // namespace

}  // namespace pelorn

extern "C" char* PelornMain(const char* sourceText,
                            const char* optionsText,
                            ErrorHandlerFn errorHandler,
                            MemoryAllocFn memoryAlloc)
{
    if (errorHandler == nullptr)
        return nullptr;
    // No exception may cross into the caller's code. The caller's own
    // callbacks are C functions, so an exception can only come from the
    // library running out of memory (or from a C++ error handler that throws,
    // which ends the call quietly).
    try
    {
        if (sourceText == nullptr)
        {
            errorHandler(101, "No pointer to source input.");
            return nullptr;
        }
        if (optionsText == nullptr)
        {
            errorHandler(102, "No pointer to Pelorn options.");
            return nullptr;
        }
        if (memoryAlloc == nullptr)
        {
            errorHandler(103, "No pointer to memory allocation function.");
            return nullptr;
        }
        return pelorn::formatToBuffer(sourceText, optionsText, errorHandler, memoryAlloc);
    }
    catch (const std::bad_alloc&)
    {
    }
    catch (const std::length_error&)
    {
        // A string that cannot grow any further is an allocation failure too.
    }
    catch (...)
    {
        return nullptr;
    }
    try
    {
        errorHandler(110, "Allocation failure on output.");
    }
    catch (...)
    {
    }
    return nullptr;
}

extern "C" const char* PelornGetVersion(void)
{
    return pelorn::g_version;
}
