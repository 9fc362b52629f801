// Finding and clearing a killed run's leftovers.
#include "PNCliRecovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>

#include "PNCliFileLock.h"
#include "PNCliFileIO.h"
#include "PNCliFormatFile.h"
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

std::string baseNameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

std::string recoverLeftovers(const std::vector<FileTask>& tasks, bool& failed)
{
    // For each folder, the names of the backups its files are to get.
    std::map<std::string, std::set<std::string>> folders;
    for (const FileTask& task : tasks)
    {
        if (!task.write || !task.sameAs.empty())
            continue;
        std::set<std::string>& backups = folders[folderOf(task.target)];
        if (!task.output.backupSuffix.empty())
            backups.insert(baseNameOf(task.target) + task.output.backupSuffix);
    }
    std::string lines;
    for (const auto& entry : folders)
    {
        const std::string& folder = entry.first;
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
        std::string prefix = folder == "." ? std::string() : folder == "/" ? "/" : folder + "/";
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
            // A backup's link that is the old file's only name: the file
            // was replaced, and this is its backup, about to take its place.
            std::string meant = name.substr(1, name.size() - 1 - kTemporarySuffixSize);
            struct stat info;
            if (entry.second.count(meant) != 0 && fstat(fd, &info) == 0 && info.st_nlink == 1)
            {
                if (rename(path.c_str(), (prefix + meant).c_str()) == 0)
                    lines += message("Backup completed after an interrupted run  %s\n",
                                     {prefix + meant});
            }
            else if (unlink(path.c_str()) == 0)
            {
                lines += message("Removed temporary file  %s\n", {path});
            }
            close(fd);
        }
    }
    return lines;
}

}  // namespace cli
}  // namespace pelorn
