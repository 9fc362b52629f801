// File reading and atomic in-place replacement.
#include "PNCliFileIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace pelorn
{
namespace cli
{

namespace
{

int writeAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        ssize_t done = write(fd, data, size);
        if (done < 0)
        {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += done;
        size -= static_cast<size_t>(done);
    }
    return 0;
}

std::string directoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes the pieces into a new temporary file beside path, with the mode,
// owner and (on request) the times of info. Returns 0 and the temporary
// file's name, or an errno with nothing left behind.
int writeTemporary(const std::string& path, const struct stat& info, const Replacement& text,
                   bool preserveDate, std::string& temporary)
{
    temporary = directoryOf(path) + "/." + baseNameOf(path) + ".pelorn-XXXXXX";
    int fd = mkstemp(&temporary[0]);
    if (fd < 0)
    {
        int error = errno;
        temporary.clear();
        return error;
    }
    int error = 0;
    if (fchmod(fd, info.st_mode & 07777) != 0)
        error = errno;
    // Only a privileged user can hand the file back to its owner; for anyone
    // else the new file is theirs already, as the old one was.
    if (error == 0 && geteuid() == 0 && fchown(fd, info.st_uid, info.st_gid) != 0)
        error = errno;
    if (error == 0)
        error = writeAll(fd, text.prefix, text.prefixSize);
    if (error == 0)
        error = writeAll(fd, text.body, text.bodySize);
    if (error == 0 && preserveDate)
    {
        struct timespec times[2] = {info.st_atim, info.st_mtim};
        if (futimens(fd, times) != 0)
            error = errno;
    }
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
    {
        unlink(temporary.c_str());
        temporary.clear();
    }
    return error;
}

// Keeps the original under backup: a second link to it when the file system
// allows, else a copy of its bytes.
int keepOriginal(const std::string& path, const std::string& backup,
                 const std::string& originalBytes, const struct stat& info)
{
    if (unlink(backup.c_str()) != 0 && errno != ENOENT)
        return errno;
    if (link(path.c_str(), backup.c_str()) == 0)
        return 0;
    if (errno != EXDEV && errno != EPERM && errno != ENOTSUP && errno != EMLINK)
        return errno;
    Replacement copy;
    copy.body = originalBytes.data();
    copy.bodySize = originalBytes.size();
    std::string temporary;
    int error = writeTemporary(backup, info, copy, true, temporary);
    if (error != 0)
        return error;
    if (rename(temporary.c_str(), backup.c_str()) != 0)
    {
        error = errno;
        unlink(temporary.c_str());
    }
    return error;
}

}  // namespace

int readFile(const std::string& path, std::string& bytes, struct stat& info)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    if (fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    if (error == 0)
    {
        if (info.st_size > 0)
            bytes.reserve(static_cast<size_t>(info.st_size));
        char buffer[65536];
        while (true)
        {
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0)
            {
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            if (got == 0)
                break;
            bytes.append(buffer, static_cast<size_t>(got));
        }
    }
    close(fd);
    return error;
}

int replaceFile(const std::string& path, const std::string& originalBytes,
                const struct stat& originalInfo, const Replacement& text,
                const std::string& backupSuffix, bool preserveDate)
{
    // The rename would succeed in a writable directory even where the file
    // itself is read-only; such a file is not the user's to change.
    if (access(path.c_str(), W_OK) != 0)
        return errno;

    std::string temporary;
    int error = writeTemporary(path, originalInfo, text, preserveDate, temporary);
    if (error != 0)
        return error;

    std::string backup;
    if (!backupSuffix.empty())
    {
        backup = path + backupSuffix;
        error = keepOriginal(path, backup, originalBytes, originalInfo);
        if (error != 0)
        {
            unlink(temporary.c_str());
            return error;
        }
    }
    if (rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = errno;
        unlink(temporary.c_str());
        if (!backup.empty())
            unlink(backup.c_str());
        return error;
    }
    return 0;
}

}  // namespace cli
}  // namespace pelorn
