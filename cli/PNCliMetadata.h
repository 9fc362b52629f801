// What a replaced file keeps of the old one beyond its text: owner and
// group where the user may give them, extended attributes and access
// control lists, the permission bits with set-user-id and set-group-id, and
// on request the modification time.
#pragma once

#include <sys/stat.h>

#include <string>

namespace pelorn
{
namespace cli
{

// What could not be kept (a bit set); the file is replaced all the same,
// with a warning.
enum MetadataLost : unsigned
{
    kLostOwner = 1,
    kLostGroup = 2,
    kLostAttributes = 4
};

// Before the text is written: gives the new file (fd, status created) the
// owner and group of the old (info) where the user may. Returns what was lost.
unsigned giveOwner(int fd, const struct stat& created, const struct stat& info);

// After the last write: the old file's extended attributes (access control
// lists among them) from its open descriptor source (-1: none to copy), then
// its mode, set-id bits included, which a write or a change of owner clears,
// then on request its times. 0 or the errno of a failed change of mode or
// time; lost receives the attributes that could not be copied.
int finishMetadata(int source, int fd, const std::string& path, const struct stat& created,
                   const struct stat& info, bool preserveDate, unsigned& lost);

}  // namespace cli
}  // namespace pelorn
