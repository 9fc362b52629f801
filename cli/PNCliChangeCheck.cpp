// The check made just before a file is replaced.
#include "PNCliChangeCheck.h"

namespace pelorn
{
namespace cli
{

namespace
{

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool sameAsRead(const struct stat& now, const struct stat& read)
{
    return now.st_dev == read.st_dev && now.st_ino == read.st_ino && now.st_size == read.st_size
           && sameTime(now.st_mtim, read.st_mtim) && sameTime(now.st_ctim, read.st_ctim);
}

}  // namespace

bool unchangedSinceRead(int fd, const std::string& path, const struct stat& read)
{
    struct stat now;
    if (path.empty())
        return fstat(fd, &now) == 0 && now.st_size == read.st_size && sameTime(now.st_mtim, read.st_mtim);
    if (fd >= 0 && (fstat(fd, &now) != 0 || !sameAsRead(now, read)))
        return false;
    return stat(path.c_str(), &now) == 0 && sameAsRead(now, read);
}

}  // namespace cli
}  // namespace pelorn
