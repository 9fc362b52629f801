// File discovery. Without --recursive a name is a file and a pattern is
// matched in its own directory; with it a pattern's name part is matched in
// the directory and every directory below, and a directory named alone is
// searched for source files. Symbolic links met during recursion are not
// followed, and directories whose name begins with "." are not entered.
#include "PNCliFileFinder.h"

#include <dirent.h>
#include <fnmatch.h>
#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "PNCliExcludeMatch.h"
#include "PNCliMessages.h"

namespace pelorn
{
namespace cli
{

namespace
{

// The extensions of the files a directory search takes when no pattern says.
const char* const g_sourceExtensions[] = {
    ".c", ".h", ".cc", ".cpp", ".cxx", ".c++", ".cp", ".hh", ".hpp", ".hxx", ".h++",
    ".inl", ".ipp", ".tcc", ".tpp", ".cs", ".java", ".m", ".mm",
};

bool hasWildcard(const std::string& text)
{
    // One pass over the name (a name holds no NUL), not one search of the
    // set per character.
    return strpbrk(text.c_str(), "*?[") != nullptr;
}

std::string joinPath(const std::string& dir, const char* name)
{
    if (dir.empty())
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

std::string resolved(const std::string& path)
{
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer) == nullptr)
        return path;
    return buffer;
}

// The status of what path names, links followed. A path whose last part is
// no link reaches its file itself (links among its folders lead to the same
// folder, so the temporary file and the rename land in the same place): it
// is its own target, and one lstat is the whole cost. Only a link is
// resolved to the file it leads to, which is the file rewritten.
bool statTarget(const std::string& path, struct stat& info, std::string& target,
                const NameStatus* known = nullptr)
{
    if (known != nullptr && known->taken)
    {
        if (!known->exists)
            return false;
        info = known->info;
    }
    else if (lstat(path.c_str(), &info) != 0)
        return false;
    if (!S_ISLNK(info.st_mode))
    {
        target = path;
        return true;
    }
    if (stat(path.c_str(), &info) != 0)
        return false;
    target = resolved(path);
    return true;
}

std::vector<std::string> globAll(const std::string& pattern, bool onlyDirectories)
{
    std::vector<std::string> found;
    glob_t matches;
    if (glob(pattern.c_str(), onlyDirectories ? GLOB_ONLYDIR : 0, nullptr, &matches) == 0)
    {
        for (size_t i = 0; i < matches.gl_pathc; ++i)
            found.push_back(matches.gl_pathv[i]);
    }
    globfree(&matches);
    return found;
}

}  // namespace

bool isSourceName(const char* name)
{
    const char* dot = strrchr(name, '.');
    if (dot == nullptr)
        return false;
    for (const char* extension : g_sourceExtensions)
    {
        if (strcmp(dot, extension) == 0)
            return true;
    }
    return false;
}

bool excludeMatches(const std::string& path, const std::string& name)
{
    return excludeNameMatches(path, name);
}

bool excludeMatchesWithin(const std::string& path, const std::string& name)
{
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
    {
        if (slash > 0 && excludeMatches(path.substr(0, slash), name))
            return true;
    }
    return excludeMatches(path, name);
}

FileFinder::FileFinder(std::vector<Exclude>& excludesArg, bool recursiveArg, bool quietArg)
    : excludes(excludesArg), recursive(recursiveArg), quiet(quietArg)
{
}

bool FileFinder::isExcluded(const std::string& path)
{
    // Globs see the path from the folder searched; plain names the path shown.
    std::string relative = path;
    if (!searchRoot.empty() && path.size() > searchRoot.size() && path.compare(0, searchRoot.size(), searchRoot) == 0
        && (searchRoot.back() == '/' || path[searchRoot.size()] == '/'))
        relative = path.substr(searchRoot.size() + (searchRoot.back() == '/' ? 0 : 1));
    bool excluded = false;
    for (Exclude& exclude : excludes)
    {
        if (excludeMatches(isGlobPattern(exclude.name) ? relative : path, exclude.name))
        {
            exclude.matched = true;
            excluded = true;
        }
    }
    if (excluded && !quiet)
        printOut(message("Exclude  %s\n", {path}));
    return excluded;
}

bool FileFinder::addFile(const std::string& path, const std::string& target,
                         const struct stat& info, std::vector<FoundFile>& files)
{
    if (!S_ISREG(info.st_mode))
        return false;
    // A file reached twice (overlapping patterns, links) is formatted once.
    if (seen.insert({info.st_dev, info.st_ino}).second)
        files.push_back({path, target, static_cast<size_t>(info.st_size)});
    return true;
}

bool FileFinder::walk(const std::string& dir, const std::string& shown, const char* pattern,
                      std::vector<FoundFile>& files, std::string& fatal, size_t& count)
{
    DIR* stream = opendir(dir.c_str());
    if (stream == nullptr)
    {
        // One unreadable folder does not stop the others from being formatted.
        printErr(message("Cannot open directory") + " " + dir + "\n");
        failedFolders = true;
        return true;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(stream))
    {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            names.push_back(entry->d_name);
    }
    closedir(stream);
    std::sort(names.begin(), names.end());

    for (const std::string& name : names)
    {
        std::string path = joinPath(dir, name.c_str());
        std::string shownPath = joinPath(shown, name.c_str());
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
            continue;
        if (S_ISDIR(info.st_mode))
        {
            if (name[0] == '.' || isExcluded(shownPath))
                continue;
            if (!walk(path, shownPath, pattern, files, fatal, count))
                return false;
        }
        else if (S_ISREG(info.st_mode))
        {
            bool wanted = pattern != nullptr ? fnmatch(pattern, name.c_str(), 0) == 0
                                             : isSourceName(name.c_str());
            if (!wanted || isExcluded(shownPath))
                continue;
            if (addFile(shownPath, path, info, files))
                ++count;
        }
    }
    return true;
}

bool FileFinder::addPattern(const std::string& pattern, std::vector<FoundFile>& files,
                            std::string& fatal)
{
    size_t count = 0;
    for (const std::string& path : globAll(pattern, false))
    {
        struct stat info;
        std::string target;
        if (!statTarget(path, info, target) || !S_ISREG(info.st_mode) || isExcluded(path))
            continue;
        if (addFile(path, target, info, files))
            ++count;
    }
    if (count == 0)
    {
        fatal = message("No file to process %s\n", {pattern});
        return false;
    }
    return true;
}

bool FileFinder::addRecursivePattern(const std::string& pattern, std::vector<FoundFile>& files,
                                     std::string& fatal)
{
    size_t slash = pattern.find_last_of('/');
    std::string dirPart = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    std::string namePart = slash == std::string::npos ? pattern : pattern.substr(slash + 1);

    std::vector<std::string> bases;
    if (dirPart.empty())
        bases.push_back(std::string());
    else if (hasWildcard(dirPart))
        bases = globAll(dirPart, true);
    else
        bases.push_back(dirPart);

    size_t count = 0;
    for (const std::string& base : bases)
    {
        struct stat info;
        std::string dir = base.empty() ? "." : base;
        if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            continue;
        searchRoot = base;
        bool walked = walk(dir, base, namePart.c_str(), files, fatal, count);
        searchRoot.clear();
        if (!walked)
            return false;
    }
    if (count == 0)
    {
        fatal = message("No file to process %s\n", {pattern});
        return false;
    }
    return true;
}

std::vector<NameStatus> statNamesAhead(const std::vector<std::string>& names, unsigned threads)
{
    // Below a few hundred names a thread costs more than it saves.
    const size_t perThread = 256;
    size_t count = std::min<size_t>(threads, names.size() / perThread);
    if (count < 2)
        return std::vector<NameStatus>();
    std::vector<NameStatus> known(names.size());
    auto take = [&](size_t first, size_t last) {
        for (size_t i = first; i < last; ++i)
        {
            if (hasWildcard(names[i]))
                continue;
            known[i].exists = lstat(names[i].c_str(), &known[i].info) == 0;
            known[i].taken = true;
        }
    };
    std::vector<std::thread> pool;
    try
    {
        for (size_t t = 1; t < count; ++t)
            pool.emplace_back(take, names.size() * t / count, names.size() * (t + 1) / count);
    }
    catch (const std::system_error&)
    {
        // Fewer threads: the names of the missing ones stay to be taken by add.
    }
    take(0, names.size() / count);
    for (std::thread& thread : pool)
        thread.join();
    return known;
}

bool FileFinder::add(const std::string& argument, std::vector<FoundFile>& files, std::string& fatal,
                     const NameStatus* known)
{
    if (hasWildcard(argument))
    {
        if (recursive)
            return addRecursivePattern(argument, files, fatal);
        return addPattern(argument, files, fatal);
    }

    struct stat info;
    std::string target;
    if (!statTarget(argument, info, target, known))
    {
        fatal = message("No file to process %s\n", {argument});
        return false;
    }
    if (S_ISDIR(info.st_mode))
    {
        if (!recursive)
        {
            fatal = message("Directory  %s\n", {argument}) + message("Did you intend to use --recursive")
                    + "\n";
            return false;
        }
        if (isExcluded(argument))
            return true;
        size_t count = 0;
        std::string shown = argument;
        while (shown.size() > 1 && shown.back() == '/')
            shown.pop_back();
        searchRoot = shown;
        bool walked = walk(argument, shown, nullptr, files, fatal, count);
        searchRoot.clear();
        if (!walked)
            return false;
        if (count == 0)
        {
            fatal = message("No file to process %s\n", {argument});
            return false;
        }
        return true;
    }
    if (recursive)
    {
        // The shell has expanded a pattern that was meant for the search.
        fatal = message("Recursive option with no wildcard") + "\n"
                + message("Did you intend quote the filename") + "\n";
        return false;
    }
    if (isExcluded(argument))
        return true;
    // A link named here is followed: its target is the file rewritten.
    if (!addFile(argument, target, info, files))
    {
        fatal = message("No file to process %s\n", {argument});
        return false;
    }
    return true;
}

}  // namespace cli
}  // namespace pelorn
