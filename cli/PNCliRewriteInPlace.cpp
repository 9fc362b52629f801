// The in-place rewrite of a file with several links, and its kept copy.
#include "PNCliRewriteInPlace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "PNCliChangeCheck.h"
#include "PNCliMetadata.h"
#include "PNCliTemporary.h"

namespace pelorn
{
namespace cli
{

namespace
{

int writeAllAt(int fd, const char* data, size_t size, off_t at)
{
    while (size > 0)
    {
        ssize_t done = pwrite(fd, data, size, at);
        if (done < 0)
        {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += done;
        at += done;
        size -= static_cast<size_t>(done);
    }
    return 0;
}

// Flushes the folder of path, so that a name just made in it is on disk.
void syncFolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        fsync(fd);
        close(fd);
    }
}

// The old text, complete and on disk, under the kept copy's name. The copy
// is locked (as every temporary is) while this run holds it.
int keepOldText(const std::string& path, const std::string& originalBytes,
                const struct stat& info, Temporary& keep)
{
    int error = createTemporary(path, info.st_mode, keep);
    if (error != 0)
        return error;
    // It may become the backup: it belongs to the file's owner where it can.
    struct stat created;
    if (fstat(keep.fd, &created) == 0)
        giveOwner(keep.fd, created, info);
    error = overwriteWhole(keep.fd, "", 0, originalBytes.data(), originalBytes.size());
    if (error == 0)
        error = linkTemporaryAs(keep, keptCopyName(path));
    if (error != 0)
    {
        discardTemporary(keep);
        return error;
    }
    syncFolderOf(path);
    return 0;
}

}  // namespace

int overwriteWhole(int fd, const char* prefix, size_t prefixSize, const char* data, size_t size)
{
    int error = writeAllAt(fd, prefix, prefixSize, 0);
    if (error == 0)
        error = writeAllAt(fd, data, size, static_cast<off_t>(prefixSize));
    if (error == 0 && ftruncate(fd, static_cast<off_t>(prefixSize + size)) != 0)
        error = errno;
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    return error;
}

ReplaceResult rewriteInPlace(const std::string& path, int source, const std::string& originalBytes,
                             const struct stat& originalInfo, const Replacement& text,
                             const std::string& backup, bool preserveDate)
{
    ReplaceResult result;
    if (!unchangedSinceRead(source, path, originalInfo))
    {
        result.changed = true;
        return result;
    }
    int out = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (out < 0)
    {
        result.error = errno;
        return result;
    }
    struct stat opened;
    if (fstat(out, &opened) != 0 || opened.st_dev != originalInfo.st_dev
        || opened.st_ino != originalInfo.st_ino)
    {
        close(out);
        result.changed = true;
        return result;
    }
    Temporary keep;
    result.error = keepOldText(path, originalBytes, originalInfo, keep);
    if (result.error != 0)
    {
        close(out);
        return result;
    }

    result.error = overwriteWhole(out, text.prefix, text.prefixSize, text.body, text.bodySize);
    // A write clears the set-id bits; the mode comes back after it.
    struct stat written;
    if (result.error == 0 && fstat(out, &written) != 0)
        result.error = errno;
    if (result.error == 0 && (written.st_mode & 07777) != (originalInfo.st_mode & 07777)
        && fchmod(out, originalInfo.st_mode & 07777) != 0)
        result.error = errno;
    if (result.error == 0 && preserveDate)
    {
        struct timespec times[2] = {originalInfo.st_atim, originalInfo.st_mtim};
        if (futimens(out, times) != 0)
            result.error = errno;
    }
    // The rewrite is on disk: the copy becomes the backup, or goes.
    if (result.error == 0 && !backup.empty())
    {
        if (rename(keep.name.c_str(), backup.c_str()) == 0)
            keep.name.clear();
        else
            result.error = errno;
    }
    if (result.error != 0)
    {
        // The old text goes back; only once it is back is the copy let go.
        // Should that fail too, the copy stays for the next run to restore.
        if (overwriteWhole(out, "", 0, originalBytes.data(), originalBytes.size()) == 0)
            discardTemporary(keep);
        else
            closeTemporary(keep);
        close(out);
        return result;
    }
    discardTemporary(keep);
    if (close(out) != 0)
        result.error = errno;
    return result;
}

}  // namespace cli
}  // namespace pelorn
