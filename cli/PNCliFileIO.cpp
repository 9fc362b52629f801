// File reading and atomic in-place replacement.
#include "PNCliFileIO.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

#include "PNCliChangeCheck.h"
#include "PNCliFileLock.h"
#include "PNCliMetadata.h"
#include "PNCliRewriteInPlace.h"
#include "PNCliTemporary.h"

namespace pelorn
{
namespace cli
{

namespace
{

// The signal that asked the run to stop, or 0. The handler only records
// it: the workers finish or drop the file in hand, and the main thread then
// ends the process by the same signal.
std::atomic<int> g_stopSignal(0);

extern "C" void recordStop(int signalNumber)
{
    g_stopSignal.store(signalNumber);
}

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

// Writes the pieces into a new temporary beside path, with the owner,
// attributes, mode and (on request) the times of the file read (info, its
// descriptor source). Returns 0 with temp open, or an errno with nothing
// left behind; lost receives what could not be kept.
int writeTemporary(const std::string& path, int source, const struct stat& info,
                   const Replacement& text, bool preserveDate, Temporary& temp, unsigned& lost)
{
    int error = createTemporary(path, info.st_mode, temp);
    if (error != 0)
        return error;
    // What the new file got: the owner and group to compare, and the mode,
    // which the umask may have narrowed and which holds no set-id bits.
    struct stat created;
    if (fstat(temp.fd, &created) != 0)
        error = errno;
    if (error == 0)
        lost |= giveOwner(temp.fd, created, info);
    if (error == 0)
        error = writeAll(temp.fd, text.prefix, text.prefixSize);
    if (error == 0)
        error = writeAll(temp.fd, text.body, text.bodySize);
    // The mode comes after the last write, which would clear set-id bits.
    if (error == 0)
        error = finishMetadata(source, temp.fd, path, created, info, preserveDate, lost);
    if (error != 0)
        discardTemporary(temp);
    return error;
}

// Puts the very file read (source) under a hidden name beside backup, ready
// to take the backup's place once the new text has taken the file's: a
// second link to it where the file system allows, else a copy of the bytes
// read. An old backup stays as it is until then. hidden stays empty when
// the backup is that file already; isTheFile is false for a copy.
int stageBackup(const std::string& backup, int source, const std::string& originalBytes,
                const struct stat& info, std::string& hidden, bool& isTheFile)
{
    isTheFile = true;
    struct stat existing;
    if (lstat(backup.c_str(), &existing) == 0 && existing.st_dev == info.st_dev
        && existing.st_ino == info.st_ino)
        return 0;
    Temporary link;
    link.fd = source;
    int error = source >= 0 ? nameTemporary(backup, link) : EPERM;
    if (error == 0)
    {
        hidden = link.name;
        return 0;
    }
    if (error != EXDEV && error != EPERM && error != ENOTSUP && error != EMLINK && error != ENOENT)
        return error;
    isTheFile = false;
    Replacement copy;
    copy.body = originalBytes.data();
    copy.bodySize = originalBytes.size();
    Temporary temp;
    unsigned lost = 0;
    error = writeTemporary(backup, source, info, copy, true, temp, lost);
    if (error == 0)
        error = nameTemporary(backup, temp);
    if (error != 0)
    {
        discardTemporary(temp);
        return error;
    }
    hidden = temp.name;
    return closeTemporary(temp);
}

// Puts a copy of the open file source, as it is now, in place of the file
// at path. 0 or an errno.
int putBack(const std::string& path, int source)
{
    struct stat now;
    if (fstat(source, &now) != 0)
        return errno;
    std::string bytes(static_cast<size_t>(now.st_size), '\0');
    size_t used = 0;
    while (used < bytes.size())
    {
        ssize_t got = pread(source, &bytes[used], bytes.size() - used, static_cast<off_t>(used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got < 0 ? errno : EIO;
        used += static_cast<size_t>(got);
    }
    Replacement copy;
    copy.body = bytes.data();
    copy.bodySize = bytes.size();
    Temporary temp;
    unsigned lost = 0;
    int error = writeTemporary(path, source, now, copy, true, temp, lost);
    if (error == 0)
        error = nameTemporary(path, temp);
    if (error == 0 && rename(temp.name.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0)
    {
        discardTemporary(temp);
        return error;
    }
    return closeTemporary(temp);
}

}  // namespace

int readFile(const std::string& path, std::string& bytes, struct stat& info, int* keptFd)
{
    int fd = -1;
    int error = 0;
    if (keptFd != nullptr)
    {
        // A file to be replaced is read under the lock, and stays locked
        // until it is.
        *keptFd = -1;
        error = openLocked(path, &fd, &info);
        if (error != 0)
            return error;
    }
    else
    {
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errno;
        if (fstat(fd, &info) != 0)
            error = errno;
    }
    if (error == 0 && S_ISDIR(info.st_mode))
        error = EISDIR;
    if (error == 0)
    {
        // Read straight into the string; the size is a hint, the file may
        // still grow or shrink while it is read.
        size_t used = 0;
        bytes.resize(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 4096);
        while (true)
        {
            if (used == bytes.size())
                bytes.resize(bytes.size() * 2);
            ssize_t got = read(fd, &bytes[used], bytes.size() - used);
            if (got < 0)
            {
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            if (got == 0)
                break;
            used += static_cast<size_t>(got);
        }
        bytes.resize(used);
    }
    if (error == 0 && keptFd != nullptr)
        *keptFd = fd;
    else
        close(fd);
    return error;
}

DeferredCloser::DeferredCloser()
{
    // Enough to cover the thread's waits, and never more than a small part
    // of the limit on open files, which the workers need too.
    most = 64;
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && limit.rlim_cur / 8 < most)
        most = static_cast<size_t>(limit.rlim_cur / 8);
}

void endHelperThread(std::thread& thread, std::mutex& lock, std::condition_variable& wake,
                     bool& ending)
{
    if (!thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(lock);
        ending = true;
    }
    wake.notify_one();
    thread.join();
}

DeferredCloser::~DeferredCloser()
{
    endHelperThread(thread, lock, wake, ending);
}

void DeferredCloser::close(int fd)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!thread.joinable() && !ending)
        {
            try
            {
                thread = std::thread(&DeferredCloser::run, this);
            }
            catch (const std::system_error&)
            {
                // No thread to be had: every file is closed by its caller.
                ending = true;
            }
        }
        if (thread.joinable() && pending.size() < most)
        {
            pending.push_back(fd);
            // The thread is woken for a few files at a time, not for each.
            if (pending.size() == std::min<size_t>(most, 8))
                wake.notify_one();
            return;
        }
    }
    ::close(fd);
}

void DeferredCloser::run()
{
    std::vector<int> taken;
    std::unique_lock<std::mutex> guard(lock);
    while (true)
    {
        wake.wait(guard, [&]() { return ending || !pending.empty(); });
        if (pending.empty())
            return;
        taken.swap(pending);
        guard.unlock();
        for (int fd : taken)
            ::close(fd);
        taken.clear();
        guard.lock();
    }
}

ReplaceResult replaceFile(const std::string& path, int source, const std::string& originalBytes,
                          const struct stat& originalInfo, const Replacement& text,
                          const std::string& backupSuffix, bool preserveDate)
{
    ReplaceResult result;
    // The rename would succeed in a writable directory even where the file
    // itself is read-only; such a file is not the user's to change.
    if (access(path.c_str(), W_OK) != 0)
    {
        result.error = errno;
        return result;
    }
    if (stopRequested() != 0)
    {
        result.error = EINTR;
        return result;
    }
    std::string backup = backupSuffix.empty() ? std::string() : path + backupSuffix;
    // A file with other names is rewritten where it is, so that they all
    // see the new text.
    if (originalInfo.st_nlink > 1)
        return rewriteInPlace(path, source, originalBytes, originalInfo, text, backup, preserveDate);

    Temporary temp;
    result.error = writeTemporary(path, source, originalInfo, text, preserveDate, temp, result.lost);
    if (result.error != 0)
        return result;
    // From here on the replacement is completed even when a stop comes in.
    if (stopRequested() != 0)
    {
        discardTemporary(temp);
        result.error = EINTR;
        return result;
    }
    // Named before the check, so that little but the rename comes after it.
    result.error = nameTemporary(path, temp);
    if (result.error != 0)
    {
        discardTemporary(temp);
        return result;
    }
    // Edited while it was formatted: the edit stays, the new text goes.
    if (!unchangedSinceRead(source, path, originalInfo))
    {
        discardTemporary(temp);
        result.changed = true;
        return result;
    }
    // With a backup, the file read gets a second name until the new text
    // has its place: the backup to be.
    std::string old;
    bool oldIsTheFile = false;
    if (!backup.empty())
        result.error = stageBackup(backup, source, originalBytes, originalInfo, old, oldIsTheFile);
    if (result.error == 0 && rename(temp.name.c_str(), path.c_str()) != 0)
        result.error = errno;
    if (result.error != 0)
    {
        // The old backup, if any, is as it was.
        discardTemporary(temp);
        if (!old.empty())
            unlink(old.c_str());
        return result;
    }
    result.error = closeTemporary(temp);
    if (source >= 0 && !unchangedSinceRead(source, std::string(), originalInfo))
    {
        // Written to through a descriptor opened before the rename: the
        // edited file takes its name back (itself where it has a second
        // name, else a copy of it), and the old backup stays.
        if ((oldIsTheFile && !old.empty() && rename(old.c_str(), path.c_str()) == 0)
            || putBack(path, source) == 0)
        {
            if (!old.empty())
                unlink(old.c_str());
            result.changed = true;
            result.error = 0;
            return result;
        }
    }
    if (!old.empty() && rename(old.c_str(), backup.c_str()) != 0)
    {
        result.error = errno;
        unlink(old.c_str());
    }
    return result;
}

void stopOnInterrupt()
{
    static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = recordStop;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
    {
        // A second interrupt from the keyboard or a kill ends the tool at once.
        action.sa_flags = SA_RESTART | (signalNumber == SIGPIPE ? 0 : SA_RESETHAND);
        sigaction(signalNumber, &action, nullptr);
    }
}

int stopRequested()
{
    return g_stopSignal.load();
}

void endByStopSignal()
{
    int signalNumber = stopRequested();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

}  // namespace cli
}  // namespace pelorn
