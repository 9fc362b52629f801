// Whether a file is still the one that was read: an editor that saved it
// meanwhile, in place or by a rename, must not lose its text to the
// formatted one.
#pragma once

#include <sys/stat.h>

#include <string>

namespace pelorn
{
namespace cli
{

// True when both the open file and the file the path names now are the
// file read, with its status at reading (the same inode, size, and
// modification and change times). fd may be -1: the path alone is asked;
// path may be empty: the open file alone is asked, and only for its size
// and modification time (links made or removed change the change time).
bool unchangedSinceRead(int fd, const std::string& path, const struct stat& read);

}  // namespace cli
}  // namespace pelorn
