// File reading and atomic in-place replacement.
#include "PNCliFileIO.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <system_error>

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

// The name pattern of a temporary file beside path, hidden from recursion.
std::string temporaryPattern(const std::string& path)
{
    return directoryOf(path) + "/." + baseNameOf(path) + ".pelorn-XXXXXX";
}

// Creates a new file from the pattern in name, whose last six characters
// are replaced by a name not taken yet, as mkstemp does, but with the
// permission bits of mode (less the umask) from the start. Returns the
// descriptor, or -1 with errno.
int createTemporary(std::string& name, mode_t mode)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<uint64_t> counter(0);
    static const uint64_t seed = [] {
        uint64_t value = static_cast<uint64_t>(getpid()) << 32;
        try
        {
            std::random_device device;
            value ^= (static_cast<uint64_t>(device()) << 16) ^ device();
        }
        catch (const std::exception&)
        {
        }
        return value ^ static_cast<uint64_t>(
                           std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    const size_t at = name.size() - 6;
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        // A 64-bit mix of the seed and a counter: a new name on every try.
        uint64_t value = seed + 0x9E3779B97F4A7C15ull * ++counter;
        value = (value ^ (value >> 31)) * 0xBF58476D1CE4E5B9ull;
        value ^= value >> 29;
        for (size_t i = 0; i < 6; ++i, value /= 62)
            name[at + i] = digits[value % 62];
        int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes the pieces into a new temporary file named after the pattern in
// temporary (which receives the name), with the mode, owner and (on
// request) the times of info. Returns 0, or an errno with nothing left behind.
int writeTemporary(const struct stat& info, const Replacement& text, bool preserveDate,
                   std::string& temporary)
{
    int fd = createTemporary(temporary, info.st_mode);
    if (fd < 0)
        return errno;
    int error = 0;
    // What the new file got: the owner and group to compare, and the mode,
    // which the umask may have narrowed and which holds no set-id bits.
    struct stat created;
    bool known = fstat(fd, &created) == 0;
    // The new file goes back to the old one's owner and group where the
    // user may do so (a privileged user, or a group the user belongs to);
    // otherwise it stays the user's. The mode follows, since a change of
    // owner may clear the set-id bits. Each is changed only where it differs.
    if ((!known || created.st_uid != info.st_uid || created.st_gid != info.st_gid)
        && fchown(fd, info.st_uid, info.st_gid) != 0
        && fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0)
    {
        // Neither is allowed: the new file stays the user's, which is no error.
    }
    if ((!known || (created.st_mode & 07777) != (info.st_mode & 07777))
        && fchmod(fd, info.st_mode & 07777) != 0)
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
        unlink(temporary.c_str());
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
    std::string temporary = temporaryPattern(backup);
    int error = writeTemporary(info, copy, true, temporary);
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

int readFile(const std::string& path, std::string& bytes, struct stat& info, int* keptFd)
{
    if (keptFd != nullptr)
        *keptFd = -1;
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

int replaceFile(const std::string& path, const std::string& originalBytes,
                const struct stat& originalInfo, const Replacement& text,
                const std::string& backupSuffix, bool preserveDate)
{
    // The rename would succeed in a writable directory even where the file
    // itself is read-only; such a file is not the user's to change.
    if (access(path.c_str(), W_OK) != 0)
        return errno;

    if (stopRequested() != 0)
        return EINTR;
    std::string temporary = temporaryPattern(path);
    int error = writeTemporary(originalInfo, text, preserveDate, temporary);
    if (error != 0)
        return error;
    // From here on the replacement is completed even when a stop comes in.
    if (stopRequested() != 0)
    {
        unlink(temporary.c_str());
        return EINTR;
    }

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
