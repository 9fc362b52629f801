// Owner, attributes, mode and times of a new file, taken from the old one.
#include "PNCliMetadata.h"

#ifdef PELORN_HAVE_LIBATTR
#include <attr/libattr.h>
#endif
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace pelorn
{
namespace cli
{

namespace
{

#ifdef PELORN_HAVE_LIBATTR
// Every attribute goes with the file, access control lists included,
// except those the system's attribute configuration says to skip (such as
// one only the kernel may write).
int copyThisAttribute(const char* name, struct error_context* context)
{
    return attr_copy_action(name, context) != ATTR_ACTION_SKIP;
}

bool copyAttributes(int source, int fd, const std::string& path)
{
    // The configuration is read once, before any two threads can ask.
    static std::once_flag configured;
    std::call_once(configured, [] { attr_copy_action("", nullptr); });
    return attr_copy_fd(path.c_str(), source, path.c_str(), fd, copyThisAttribute, nullptr) == 0;
}
#else
// Built without the attribute library: every attribute the system lets this
// user read and write goes with the file, access control lists included
// (they are attributes of the system namespace).
bool copyAttributes(int source, int fd, const std::string&)
{
    std::vector<char> names;
    for (;;)
    {
        ssize_t size = flistxattr(source, nullptr, 0);
        if (size < 0)
            return false;
        names.resize(static_cast<size_t>(size));
        size = flistxattr(source, names.data(), names.size());
        if (size >= 0)
        {
            names.resize(static_cast<size_t>(size));
            break;
        }
        if (errno != ERANGE)
            return false;
    }
    bool all = true;
    std::vector<char> value;
    for (size_t at = 0; at < names.size(); at += strlen(&names[at]) + 1)
    {
        const char* name = &names[at];
        ssize_t size = fgetxattr(source, name, nullptr, 0);
        if (size >= 0)
        {
            value.resize(static_cast<size_t>(size));
            size = fgetxattr(source, name, value.data(), value.size());
        }
        if (size < 0 || fsetxattr(fd, name, value.data(), static_cast<size_t>(size), 0) != 0)
            all = false;
    }
    return all;
}
#endif

}  // namespace

unsigned giveOwner(int fd, const struct stat& created, const struct stat& info)
{
    if (created.st_uid == info.st_uid && created.st_gid == info.st_gid)
        return 0;
    if (fchown(fd, info.st_uid, info.st_gid) == 0)
        return 0;
    // Not allowed to give the file away: at least the group, when the user
    // belongs to it.
    unsigned lost = created.st_uid != info.st_uid ? static_cast<unsigned>(kLostOwner) : 0u;
    if (created.st_gid != info.st_gid && fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0)
        lost |= kLostGroup;
    return lost;
}

int finishMetadata(int source, int fd, const std::string& path, const struct stat& created,
                   const struct stat& info, bool preserveDate, unsigned& lost)
{
    // Most files have no attributes at all: one question tells.
    if (source >= 0 && flistxattr(source, nullptr, 0) != 0)
    {
        if (!copyAttributes(source, fd, path))
            lost |= kLostAttributes;
    }
    if ((created.st_mode & 07777) != (info.st_mode & 07777) && fchmod(fd, info.st_mode & 07777) != 0)
        return errno;
    if (preserveDate)
    {
        struct timespec times[2] = {info.st_atim, info.st_mtim};
        if (futimens(fd, times) != 0)
            return errno;
    }
    return 0;
}

}  // namespace cli
}  // namespace pelorn
