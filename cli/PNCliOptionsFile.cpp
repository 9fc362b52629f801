// Reading, checking and finding options files.
#include "PNCliOptionsFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "PNCliMessages.h"

namespace pelorn
{
namespace cli
{

namespace
{

const char* const g_projectFileName = ".pelornrc";

bool readWholeFile(const std::string& path, std::string& text, struct stat& info)
{
    FILE* in = fopen(path.c_str(), "rb");
    if (in == nullptr)
        return false;
    // Opening a directory for reading can succeed, so directories are refused here. Asking the
    // open handle rather than the path ties the device and inode to the file actually read.
    if (fstat(fileno(in), &info) != 0 || S_ISDIR(info.st_mode))
    {
        fclose(in);
        return false;
    }
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, got);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
    bool ok = !ferror(in);
    fclose(in);
    return ok;
}

std::string parentDirectory(const std::string& dir)
{
    size_t slash = dir.find_last_of('/');
    // "/home" gives "/", and so does "/" itself, so climbing never goes past the root.
    if (slash == 0 || slash == std::string::npos)
        return "/";
    return dir.substr(0, slash);
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // "a.cpp" gives ".", "/a.cpp" gives "/" and "src/a.cpp" gives "src".
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string absoluteDirectory(const std::string& dir)
{
    char resolved[PATH_MAX];
    // Resolves links and dot parts, so that parentDirectory can climb by cutting text alone. A
    // folder that cannot be resolved comes back as an empty string.
    if (realpath(dir.c_str(), resolved) == nullptr)
        return std::string();
    return resolved;
}

bool exists(const std::string& path, struct stat& info)
{
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

FileStamp stampOf(const std::string& path)
{
    FileStamp stamp;
    stamp.path = path;
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    return stamp;
}

bool stampChanged(const FileStamp& stamp)
{
    FileStamp now = stampOf(stamp.path);
    if (now.exists != stamp.exists)
        return true;
    return now.exists
           && (now.device != stamp.device || now.inode != stamp.inode || now.size != stamp.size
               || now.modified.tv_sec != stamp.modified.tv_sec
               || now.modified.tv_nsec != stamp.modified.tv_nsec);
}

LoadResult loadOptionsFile(const std::string& path, const OptionCheck& check, OptionsFile& file,
                           std::vector<std::string>& rejected)
{
    std::string text;
    struct stat info;
    if (!readWholeFile(path, text, info))
        return LoadResult::CannotOpen;
    file.path = path;
    file.device = info.st_dev;
    file.inode = info.st_ino;
    file.stamp.path = path;
    file.stamp.exists = true;
    file.stamp.device = info.st_dev;
    file.stamp.inode = info.st_ino;
    file.stamp.size = info.st_size;
    file.stamp.modified = info.st_mtim;

    size_t rejectedBefore = rejected.size();
    for (const std::string& option : check.cut(text))
    {
        // A long option may be written with or without its dashes; a cluster
        // of short options always goes to the catalogue.
        std::string name;
        if (option.compare(0, 2, "--") == 0)
            name = option.substr(2);
        else if (option[0] != '-')
            name = option;
        if (!name.empty())
        {
            ToolOptionResult tool = applyFileToolOption(name, file.tool);
            if (tool == ToolOptionResult::Applied)
                continue;
            if (tool == ToolOptionResult::BadValue)
            {
                rejected.push_back(name);
                continue;
            }
        }
        check.check(option, rejected);
        file.formatOptions.push_back(option);
    }
    return rejected.size() == rejectedBefore ? LoadResult::Loaded : LoadResult::Rejected;
}

std::string defaultOptionsPath()
{
    const char* named = getenv("PELORN_OPTIONS");
    // A file named here is returned without checking that it exists, so a wrong name shows up on
    // loading; a missing file under HOME just means there is no default.
    if (named != nullptr && named[0] != '\0')
        return named;
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return std::string();
    std::string path = std::string(home) + "/" + g_projectFileName;
    struct stat info;
    return exists(path, info) ? path : std::string();
}

ProjectOptions::ProjectOptions(const OptionCheck& checkArg, const OptionsFile* defaultFileArg)
    : check(checkArg), defaultFile(defaultFileArg)
{
}

bool ProjectOptions::isDefaultFile(const struct stat& info) const
{
    // Comparing device and inode recognises the default file through a link or another spelling of
    // its path.
    return defaultFile != nullptr && defaultFile->device == info.st_dev
           && defaultFile->inode == info.st_ino;
}

bool ProjectOptions::lookup(const std::string& path, const OptionsFile*& found, std::string& fatal)
{
    found = nullptr;
    std::string given = folderOf(path);
    auto known = byGivenFolder.find(given);
    if (known != byGivenFolder.end())
    {
        found = known->second;
        return true;
    }
    std::string dir = absoluteDirectory(given);
    if (dir.empty())
        return true;

    std::vector<std::string> visited;
    std::string candidate;
    while (true)
    {
        auto cached = byDirectory.find(dir);
        if (cached != byDirectory.end())
        {
            found = cached->second;
            break;
        }
        visited.push_back(dir);
        searched.push_back(stampOf(dir));
        std::string rc = (dir == "/" ? std::string() : dir) + "/" + g_projectFileName;
        struct stat info;
        if (exists(rc, info) && !S_ISDIR(info.st_mode))
        {
            // The default file is never read a second time as a project file.
            if (!isDefaultFile(info))
                candidate = rc;
            break;
        }
        if (exists(dir + "/.git", info) || dir == "/")
            break;
        dir = parentDirectory(dir);
    }

    if (!candidate.empty())
    {
        files.emplace_back();
        OptionsFile& file = files.back();
        std::vector<std::string> rejected;
        LoadResult result = loadOptionsFile(candidate, check, file, rejected);
        if (result == LoadResult::CannotOpen)
        {
            fatal = message("Cannot open options file") + " " + candidate + "\n";
            return false;
        }
        if (result == LoadResult::Rejected)
        {
            fatal = rejectedOptionsText("Invalid option file options:", candidate, rejected);
            return false;
        }
        found = &file;
    }
    for (const std::string& d : visited)
        byDirectory[d] = found;
    byGivenFolder[given] = found;
    return true;
}

bool ProjectOptions::changedOnDisk() const
{
    for (const FileStamp& folder : searched)
    {
        if (stampChanged(folder))
            return true;
    }
    for (const OptionsFile& file : files)
    {
        if (stampChanged(file.stamp))
            return true;
    }
    return false;
}

std::string rejectedOptionsText(const char* headerKey, const std::string& where,
                                const std::vector<std::string>& rejected)
{
    std::string text = message(headerKey);
    if (!where.empty())
        text += " " + where;
    text += "\n";
    // The option texts are added untranslated, one to a line.
    for (const std::string& option : rejected)
        text += option + "\n";
    text += message("For help on options type 'pelorn -h'") + "\n";
    return text;
}

}  // namespace cli
}  // namespace pelorn
