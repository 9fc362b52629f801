// Runs of the tool that meet in one tree keep out of each other's way: the
// file being formatted is held under an advisory lock from its reading to its
// replacement, and a run that finds a file locked waits for it a while.
#pragma once

#include <sys/stat.h>

#include <string>

namespace pelorn
{
namespace cli
{

// How long a run waits for a file another run is formatting.
const int kLockWaitSeconds = 10;

// Opens path for reading and locks it, waiting up to kLockWaitSeconds while
// another run holds it. When the name comes to stand for another file while
// waiting (the other run replaced it), the new file is opened and locked in
// its place. Returns 0 with *fd open, locked and *info its status, or an
// errno (EWOULDBLOCK: still locked when the wait ran out) with *fd -1.
int openLocked(const std::string& path, int* fd, struct stat* info);

// Takes the lock of an open file without waiting; true when it was free.
bool tryLock(int fd);

// Takes the lock, waiting for it as long as it takes (the holder only holds
// it for a moment). 0 or an errno.
int lockNow(int fd);

// Lets go of the lock before the descriptor is closed, so that a run waiting
// for the file need not wait for the close.
void unlock(int fd);

}  // namespace cli
}  // namespace pelorn
