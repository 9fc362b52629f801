// Reading a source file and replacing it safely: the new text goes to a
// temporary file in the same directory, which then takes the file's place by
// a rename, with the file's permissions and, on request, its time stamp. The
// original is kept under a suffix when one is asked for. A failure at any
// step leaves the original as it was and no temporary file behind.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace pelorn
{
namespace cli
{

// Reads the whole file; 0, or the errno of the failure.
int readFile(const std::string& path, std::string& bytes, struct stat& info);

struct Replacement
{
    const char* prefix = "";  // written first (a byte-order mark)
    size_t prefixSize = 0;
    const char* body = nullptr;
    size_t bodySize = 0;
};

// Replaces the file at path (a real file, not a link) with the text; the
// original bytes and status are those read before. Returns 0 or an errno.
int replaceFile(const std::string& path, const std::string& originalBytes,
                const struct stat& originalInfo, const Replacement& text,
                const std::string& backupSuffix, bool preserveDate);

// Makes an interrupt (SIGINT, SIGTERM, SIGHUP, or SIGPIPE from a closed
// report reader) ask the run to stop instead of ending the tool at once: a
// file being replaced is then finished or left as it was, with no temporary
// file behind, and no further file is touched.
void stopOnInterrupt();

// The signal that asked the run to stop, or 0.
int stopRequested();

// Ends the tool by the signal that asked it to stop.
void endByStopSignal();

}  // namespace cli
}  // namespace pelorn
