// Formatting one text through the library's driver, and one file from
// reading to writing. Runs on worker threads: it prints nothing and
// translates nothing; the result says what happened.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

#include "PNCliSettings.h"

namespace pelorn
{

class PNLineSet;

namespace cli
{

// The language a file name implies: Java for .java, C# for .cs, otherwise C
// and C++ (a FileType value). A mode= option overrides it.
int fileTypeFor(const std::string& path);

// Why a formatted text may not take the place of its source.
struct Refusal
{
    enum class Reason
    {
        None,
        TooLarge,      // the output passed its limit (deeply nested blocks)
        CodeChanged    // the token check found a token changed
    };
    Reason reason = Reason::None;
    size_t line = 0;      // CodeChanged: the line of the source
    std::string change;   // CodeChanged: what changed, as the check words it
};

// Formats size bytes at text into out; lineEnd, when not null, replaces the
// line end the formatter chose. With verify, the token check compares out
// with text. With lines, only those input lines may change (protected
// regions are kept either way), and out is the merged text. Returns the
// number of lines; refusal says whether out may be used. The options were
// checked before, so none is rejected here.
size_t formatBytes(const char* text, size_t size, const std::string& optionsText, int fileType,
                   const char* lineEnd, bool verify, std::string& out, Refusal& refusal,
                   const PNLineSet* lines = nullptr);

// Formats the text of the file at path (which chooses the language), only
// the given lines changing, into out; formatBytes does the work, with the
// token check.
size_t formatLinesForPath(const std::string& path, const std::string& text,
                          const std::string& optionsText, const PNLineSet& lines, std::string& out,
                          Refusal& refusal);

struct FileTask
{
    std::string path;    // as named or found
    std::string target;  // the file read and written: path with links resolved
    size_t size = 0;     // its size when found: the biggest files go first
    const std::string* optionsText = nullptr;
    OutputSettings output;
    bool write = true;
    bool wantDiff = false;
    bool wantChangeStarts = false;     // where each change begins
    const PNLineSet* lines = nullptr;  // only these lines may change; null: all
    bool verify = true;  // run the token check on the new text
    const std::string* text = nullptr; // formatted instead of the file's bytes
};

enum class FileOutcome
{
    Unchanged,
    Formatted,
    Binary,
    Utf32,
    Refused,  // formatted, but refused (FileResult::refusal)
    ReadFailed,
    WriteFailed
};

struct FileResult
{
    FileOutcome outcome = FileOutcome::Unchanged;
    int error = 0;  // errno of a failed read or write
    size_t lines = 0;
    std::string diff;
    std::vector<size_t> changeStarts;  // the first line of each change
    Refusal refusal;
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
// with keepOpen a file that is to be replaced stays open (keptFd) until
// finishFile has replaced it.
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
