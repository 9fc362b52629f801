// Finding and clearing a killed run's leftovers.
#include "PNCliRecovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "PNCliFileLock.h"
#include "PNCliFileIO.h"
#include "PNCliMessages.h"
#include "PNCliRewriteInPlace.h"
#include "PNCliTemporary.h"

namespace pelorn
{
namespace cli
{

namespace
{

std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

bool endsWith(const std::string& text, const char* suffix)
{
    size_t n = strlen(suffix);
    return text.size() > n && text.compare(text.size() - n, n, suffix) == 0;
}

// Opens a leftover and takes its lock; -1 when it is gone, no regular file,
// or held by a live run.
int openUnheld(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !tryLock(fd))
    {
        close(fd);
        return -1;
    }
    return fd;
}

// Puts the kept copy's text back into the file it was kept for, in place
// (its other names share it), then lets the copy go. 0 or an errno.
int restoreFrom(int keep, const std::string& copy, const std::string& file)
{
    std::string bytes;
    struct stat info;
    int error = 0;
    if (fstat(keep, &info) != 0)
        return errno;
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t used = 0;
    while (used < bytes.size())
    {
        ssize_t got = pread(keep, &bytes[used], bytes.size() - used, static_cast<off_t>(used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got < 0 ? errno : EIO;
        used += static_cast<size_t>(got);
    }
    int out = open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (out < 0)
    {
        // The file itself is gone: the copy takes its name.
        if (errno != ENOENT)
            return errno;
        return rename(copy.c_str(), file.c_str()) == 0 ? 0 : errno;
    }
    error = lockNow(out);
    if (error == 0)
        error = overwriteWhole(out, "", 0, bytes.data(), bytes.size());
    if (close(out) != 0 && error == 0)
        error = errno;
    if (error == 0 && unlink(copy.c_str()) != 0)
        error = errno;
    return error;
}

}  // namespace

std::string recoverLeftovers(const std::vector<std::string>& files, bool& failed)
{
    std::string lines;
    std::set<std::string> folders;
    for (const std::string& file : files)
    {
        std::string folder = folderOf(file);
        if (!folders.insert(folder).second)
            continue;
        DIR* stream = opendir(folder.c_str());
        if (stream == nullptr)
            continue;
        std::vector<std::string> copies, temporaries;
        while (const dirent* entry = readdir(stream))
        {
            if (entry->d_name[0] != '.')
                continue;
            std::string name = entry->d_name;
            if (endsWith(name, kKeptCopySuffix))
                copies.push_back(name);
            else if (isTemporaryName(name))
                temporaries.push_back(name);
        }
        closedir(stream);
        std::string prefix = folder == "/" ? "/" : folder + "/";
        // The copies first: a file is whole again before anything else.
        for (const std::string& name : copies)
        {
            std::string copy = prefix + name;
            std::string file = prefix + name.substr(1, name.size() - 1 - strlen(kKeptCopySuffix));
            int keep = openUnheld(copy);
            if (keep < 0)
                continue;
            int error = restoreFrom(keep, copy, file);
            close(keep);
            if (error == 0)
            {
                lines += message("Restored after an interrupted run  %s\n", {file});
            }
            else
            {
                lines += message("Cannot restore  %s\n", {file + ": " + strerror(error)});
                failed = true;
            }
        }
        for (const std::string& name : temporaries)
        {
            std::string path = prefix + name;
            int fd = openUnheld(path);
            if (fd < 0)
                continue;
            if (unlink(path.c_str()) == 0)
                lines += message("Removed temporary file  %s\n", {path});
            close(fd);
        }
    }
    return lines;
}

}  // namespace cli
}  // namespace pelorn
