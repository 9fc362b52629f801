// Creating, naming and dropping temporary files.
#include "PNCliTemporary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <random>

#include "PNCliFileLock.h"

namespace pelorn
{
namespace cli
{

namespace
{

const char kTemporaryMark[] = ".pelorn-";
static_assert(sizeof kTemporaryMark - 1 + 6 == kTemporarySuffixSize, "the mark and six characters");
const char kNameDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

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

// Replaces the last six characters of name by a name not tried before in
// this process: a 64-bit mix of a seed and a counter.
void fillRandomName(std::string& name)
{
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
    uint64_t value = seed + 0x9E3779B97F4A7C15ull * ++counter;
    value = (value ^ (value >> 31)) * 0xBF58476D1CE4E5B9ull;
    value ^= value >> 29;
    const size_t at = name.size() - 6;
    for (size_t i = 0; i < 6; ++i, value /= 62)
        name[at + i] = kNameDigits[value % 62];
}

// An unnamed file is linked in through its descriptor (a privileged user,
// or a kernel that allows it) or through /proc/self/fd (anyone may).
// Without either an unnamed file could never be given a name, so none is
// made.
bool unnamedFilesCanBeLinked()
{
    static const bool can = access("/proc/self/fd", X_OK) == 0 || geteuid() == 0;
    return can;
}

// A named temporary from the pattern; -1 with errno on failure.
int createNamed(std::string& name, mode_t mode)
{
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        fillRandomName(name);
        int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::string temporaryPattern(const std::string& path)
{
    return directoryOf(path) + "/." + baseNameOf(path) + kTemporaryMark + "XXXXXX";
}

std::string keptCopyName(const std::string& path)
{
    return directoryOf(path) + "/." + baseNameOf(path) + kKeptCopySuffix;
}

bool isTemporaryName(const std::string& name)
{
    const size_t mark = sizeof kTemporaryMark - 1;
    if (name.size() < 1 + 1 + mark + 6 || name[0] != '.')
        return false;
    size_t at = name.size() - 6 - mark;
    if (name.compare(at, mark, kTemporaryMark) != 0)
        return false;
    for (size_t i = name.size() - 6; i < name.size(); ++i)
    {
        if (strchr(kNameDigits, name[i]) == nullptr || name[i] == '\0')
            return false;
    }
    return true;
}

int createTemporary(const std::string& path, mode_t mode, Temporary& temp)
{
    temp = Temporary();
    if (unnamedFilesCanBeLinked())
    {
        int fd = open(directoryOf(path).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode & 0777);
        if (fd >= 0)
        {
            int error = lockNow(fd);
            if (error != 0)
            {
                close(fd);
                return error;
            }
            temp.fd = fd;
            return 0;
        }
        // Only a file system without unnamed files falls back to names.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string name = temporaryPattern(path);
        int fd = createNamed(name, mode);
        if (fd < 0)
            return errno;
        int error = lockNow(fd);
        struct stat info;
        if (error == 0 && fstat(fd, &info) != 0)
            error = errno;
        if (error != 0)
        {
            unlink(name.c_str());
            close(fd);
            return error;
        }
        // Another run may have taken it, between its creation and the
        // lock, for one a killed run left, and removed it.
        if (info.st_nlink > 0)
        {
            temp.fd = fd;
            temp.name = std::move(name);
            return 0;
        }
        close(fd);
    }
    return EEXIST;
}

int linkOpenFile(int fd, const std::string& name)
{
    // Through the descriptor itself where the user may (the cheaper way: no
    // path under /proc to resolve); once refused, never asked again.
    static std::atomic<bool> directRefused(false);
    if (!directRefused.load(std::memory_order_relaxed))
    {
        if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT && errno != EPERM && errno != EINVAL)
            return errno;
        directRefused.store(true, std::memory_order_relaxed);
    }
    std::string through = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, through.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

int nameTemporary(const std::string& path, Temporary& temp)
{
    if (!temp.name.empty())
        return 0;
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        std::string name = temporaryPattern(path);
        fillRandomName(name);
        int error = linkOpenFile(temp.fd, name);
        if (error == 0)
        {
            temp.name = std::move(name);
            return 0;
        }
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

int linkTemporaryAs(Temporary& temp, const std::string& name)
{
    if (temp.name.empty())
    {
        int error = linkOpenFile(temp.fd, name);
        if (error == 0)
            temp.name = name;
        return error;
    }
    if (link(temp.name.c_str(), name.c_str()) != 0)
        return errno;
    unlink(temp.name.c_str());
    temp.name = name;
    return 0;
}

void discardTemporary(Temporary& temp)
{
    if (!temp.name.empty())
        unlink(temp.name.c_str());
    if (temp.fd >= 0)
        close(temp.fd);
    temp = Temporary();
}

int closeTemporary(Temporary& temp)
{
    int error = 0;
    if (temp.fd >= 0 && close(temp.fd) != 0)
        error = errno;
    temp = Temporary();
    return error;
}

}  // namespace cli
}  // namespace pelorn
