// Temporary files beside the files they replace. Where the file system
// allows, a temporary is unnamed until just before it takes its place, so
// that a run killed while writing it leaves nothing behind; elsewhere it is
// a hidden ".NAME.pelorn-XXXXXX". Either way it is locked from the start,
// which tells a live run's temporary from one a killed run left.
#pragma once

#include <sys/types.h>

#include <string>

namespace pelorn
{
namespace cli
{

struct Temporary
{
    int fd = -1;
    std::string name;  // empty while it has none
};

// The hidden name pattern of a temporary beside path; its last six
// characters are replaced by a name not taken yet.
std::string temporaryPattern(const std::string& path);

// The name of the copy of a file's old text, kept while the file itself is
// rewritten (a file with several links).
std::string keptCopyName(const std::string& path);
const char* const kKeptCopySuffix = ".pelorn-keep";

// The length of what temporaryPattern puts after the name: ".pelorn-XXXXXX".
const size_t kTemporarySuffixSize = 14;
// True for a name temporaryPattern makes (the name alone, no folder): "."
// and the name it was made for, then kTemporarySuffixSize characters.
bool isTemporaryName(const std::string& name);

// Creates a locked temporary in the folder of path with the permission bits
// of mode (less the umask). 0 or an errno.
int createTemporary(const std::string& path, mode_t mode, Temporary& temp);

// Gives a temporary still unnamed a hidden name beside path. 0 or an errno.
int nameTemporary(const std::string& path, Temporary& temp);

// Gives the temporary exactly this name, which must not be taken (EEXIST).
int linkTemporaryAs(Temporary& temp, const std::string& name);

// Makes name another link to the open file fd. 0 or an errno.
int linkOpenFile(int fd, const std::string& name);

// Removes the temporary's name, if it has one, and closes it.
void discardTemporary(Temporary& temp);

// Closes it, leaving its name (it has taken a file's place).
int closeTemporary(Temporary& temp);

}  // namespace cli
}  // namespace pelorn
