// Advisory whole-file locks (flock) shared by every run of the tool.
#include "PNCliFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace pelorn
{
namespace cli
{

namespace
{

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool tryLock(int fd)
{
    while (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        if (errno != EINTR)
            return false;
    }
    return true;
}

int lockNow(int fd)
{
    while (flock(fd, LOCK_EX) != 0)
    {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

void unlock(int fd)
{
    flock(fd, LOCK_UN);
}

int openLocked(const std::string& path, int* fd, struct stat* info)
{
    *fd = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLockWaitSeconds);
    auto pause = std::chrono::milliseconds(5);
    while (true)
    {
        int opened = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (opened < 0)
            return errno;
        // The lock is tried again now and then; between the tries the name
        // may come to stand for the file that the other run wrote.
        while (true)
        {
            if (tryLock(opened))
            {
                struct stat named;
                if (fstat(opened, info) != 0)
                {
                    int error = errno;
                    close(opened);
                    return error;
                }
                if (stat(path.c_str(), &named) == 0 && sameFile(named, *info))
                {
                    *fd = opened;
                    return 0;
                }
                break;  // replaced before the lock was had: open it anew
            }
            if (errno != EWOULDBLOCK)
            {
                // A file system without locks: no other run can be told
                // apart, so the file is taken as it is.
                if (fstat(opened, info) != 0)
                {
                    int error = errno;
                    close(opened);
                    return error;
                }
                *fd = opened;
                return 0;
            }
            if (std::chrono::steady_clock::now() >= deadline)
            {
                close(opened);
                return EWOULDBLOCK;
            }
            std::this_thread::sleep_for(pause);
            if (pause < std::chrono::milliseconds(100))
                pause *= 2;
            struct stat held, named;
            if (fstat(opened, &held) == 0 && stat(path.c_str(), &named) == 0 && !sameFile(held, named))
                break;
        }
        close(opened);
    }
}

}  // namespace cli
}  // namespace pelorn
