// Loaded into the tool through LD_PRELOAD, it makes chosen system calls
// misbehave the way a real system may, so that the tests can see what the
// tool does then:
//   PELORN_SHIM_FAIL_RENAME=NAME:ERRNO  a rename onto a file called NAME
//                                       fails with that errno (a number);
//   PELORN_SHIM_EDIT_ON_ACCESS=NAME     asking whether NAME may be written
//                                       appends a line to it first, as an
//                                       editor saving it at that moment would.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// True when the last part of path is name.
bool named(const char* path, const char* name)
{
    const char* slash = strrchr(path, '/');
    return strcmp(slash != nullptr ? slash + 1 : path, name) == 0;
}

template <typename Function>
Function next(const char* symbol)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

}  // namespace

extern "C" int rename(const char* from, const char* to)
{
    static auto real = next<int (*)(const char*, const char*)>("rename");
    const char* rule = getenv("PELORN_SHIM_FAIL_RENAME");
    if (rule != nullptr)
    {
        const char* colon = strchr(rule, ':');
        if (colon != nullptr)
        {
            char name[256];
            size_t n = static_cast<size_t>(colon - rule);
            if (n < sizeof name)
            {
                memcpy(name, rule, n);
                name[n] = '\0';
                if (named(to, name))
                {
                    errno = atoi(colon + 1);
                    return -1;
                }
            }
        }
    }
    return real(from, to);
}

extern "C" int access(const char* path, int mode)
{
    static auto real = next<int (*)(const char*, int)>("access");
    const char* name = getenv("PELORN_SHIM_EDIT_ON_ACCESS");
    if (name != nullptr && (mode & W_OK) != 0 && named(path, name))
    {
        int fd = open(path, O_WRONLY | O_APPEND);
        if (fd >= 0)
        {
            static const char edit[] = "// EDIT\n";
            if (write(fd, edit, sizeof edit - 1) < 0)
                perror("shim");
            close(fd);
        }
    }
    return real(path, mode);
}
