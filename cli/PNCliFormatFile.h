// Formatting one text through the library's driver, and one file from
// reading to writing. Runs on worker threads: it prints nothing and
// translates nothing; the result says what happened.
#pragma once

#include <cstddef>
#include <string>

#include "PNCliSettings.h"

namespace pelorn
{
namespace cli
{

// The language a file name implies: Java for .java, C# for .cs, otherwise C
// and C++ (a FileType value). A mode= option overrides it.
int fileTypeFor(const std::string& path);

// Formats size bytes at text into out; lineEnd, when not null, replaces the
// line end the formatter chose. Returns the number of lines. The options were
// checked before, so none is rejected here.
size_t formatBytes(const char* text, size_t size, const std::string& optionsText, int fileType,
                   const char* lineEnd, std::string& out);

struct FileTask
{
    std::string path;    // as named or found
    std::string target;  // the file read and written: path with links resolved
    size_t size = 0;     // its size when found: the biggest files go first
    const std::string* optionsText = nullptr;
    OutputSettings output;
    bool write = true;
    bool wantDiff = false;
};

enum class FileOutcome
{
    Unchanged,
    Formatted,
    Binary,
    Utf32,
    ReadFailed,
    WriteFailed
};

struct FileResult
{
    FileOutcome outcome = FileOutcome::Unchanged;
    int error = 0;  // errno of a failed read or write
    size_t lines = 0;
    std::string diff;
};

class DeferredCloser;

// With a closer, a file that is replaced stays open until the rename is done
// and is then closed by the closer, which frees the old file off the worker.
FileResult formatFile(const FileTask& task, DeferredCloser* closer = nullptr);

}  // namespace cli
}  // namespace pelorn
