// Formatting one text through the library's driver, and one file from
// reading to writing. Runs on worker threads: it prints nothing and
// translates nothing; the result says what happened.
#pragma once

#include <sys/stat.h>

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
    std::string sameAs;  // not empty: another name of that file, named before
};

enum class FileOutcome
{
    Unchanged,
    Formatted,
    Binary,
    Utf32,
    ReadFailed,
    WriteFailed,
    ChangedMeanwhile,  // edited while it was formatted: left to the edit
    InUse,             // another run held it too long
    SameFile           // another name of a file named before
};

struct FileResult
{
    FileOutcome outcome = FileOutcome::Unchanged;
    int error = 0;  // errno of a failed read or write
    size_t lines = 0;
    std::string diff;
    unsigned lost = 0;  // what the replaced file could not keep (MetadataLost)
};

class DeferredCloser;

// A file read and formatted. When pendingWrite is set, its new text still
// has to take the file's place (finishFile); until then result says
// Formatted.
struct PreparedFile
{
    FileResult result;
    bool pendingWrite = false;
    std::string original;  // the bytes read
    struct stat info = {};
    std::string text;         // the new bytes, encoded as the original was
    const char* prefix = "";  // written before text (a byte-order mark)
    int keptFd = -1;          // the file read, while it is kept open

    PreparedFile() = default;
    PreparedFile(PreparedFile&& other) noexcept;
    PreparedFile& operator=(PreparedFile&& other) noexcept;
    ~PreparedFile();
};

// Reads the file into original and info, or records the failure in result;
// with keepOpen a file that is to be replaced is read under its lock and
// stays open and locked (keptFd) until finishFile has replaced it.
void readPrepared(const FileTask& task, PreparedFile& file, bool keepOpen);

// Decodes, formats and compares what readPrepared read; sets pendingWrite
// when the new text is to be written. Does nothing after a failed read.
void formatPrepared(const FileTask& task, PreparedFile& file);

// readPrepared and formatPrepared in one.
PreparedFile prepareFile(const FileTask& task, bool keepOpen);

// Writes a prepared file's new text in its place, if it has one, and records
// the outcome in file.result. With a closer the file kept open is closed by
// the closer once replaced, which frees the old file off the caller's thread.
void finishFile(const FileTask& task, PreparedFile& file, DeferredCloser* closer);

// prepareFile and finishFile in one.
FileResult formatFile(const FileTask& task, DeferredCloser* closer = nullptr);

}  // namespace cli
}  // namespace pelorn
