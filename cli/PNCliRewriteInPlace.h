// Rewriting a file with several hard links where it is, so that every name
// sees the new text. A complete copy of the old text is on disk first, under
// a hidden name beside the file (see keptCopyName); it is removed, or becomes
// the backup, once the rewrite is on disk. A run killed in between leaves the
// copy, and the next run restores the old text from it (restoreKeptCopies).
#pragma once

#include <sys/stat.h>

#include <string>

#include "PNCliFileIO.h"

namespace pelorn
{
namespace cli
{

// Rewrites the file at path (open and locked as source) with the text; the
// original bytes and status are those read. backup, when not empty, receives
// the old text.
ReplaceResult rewriteInPlace(const std::string& path, int source, const std::string& originalBytes,
                             const struct stat& originalInfo, const Replacement& text,
                             const std::string& backup, bool preserveDate);

// Writes size bytes at data as the whole content of the open file fd, then
// flushes it to disk. 0 or an errno.
int overwriteWhole(int fd, const char* prefix, size_t prefixSize, const char* data, size_t size);

}  // namespace cli
}  // namespace pelorn
