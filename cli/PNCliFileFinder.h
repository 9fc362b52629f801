// Finding the files to format: names, wildcard patterns, recursion into
// directories, and the exclusions.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pelorn
{
namespace cli
{

// True when the file name (without folders) has the extension of a C,
// C++, C# or Java source file.
bool isSourceName(const char* name);

struct Exclude
{
    std::string name;
    bool matched = false;
};

// True when path ends with name at a "/" boundary (the exclusion b.c skips
// src/b.c but not src/lib.c), or when name is a glob that matches it (see
// PNCliExcludeMatch.h).
bool excludeMatches(const std::string& path, const std::string& name);
// True when path or one of the folders it lies in matches name.
bool excludeMatchesWithin(const std::string& path, const std::string& name);

// The lstat of a name, taken ahead of its turn (see FileFinder::add).
struct NameStatus
{
    bool taken = false;  // false: not taken, add takes it itself
    bool exists = false;
    struct stat info;
};

// Takes the lstat of every name without a wildcard on up to threads threads
// at once: with thousands of files named, the main thread would otherwise
// spend a good part of a parallel run walking their paths alone.
std::vector<NameStatus> statNamesAhead(const std::vector<std::string>& names, unsigned threads);

struct FoundFile
{
    std::string path;    // as named or found
    std::string target;  // the file to read and write
    size_t size = 0;     // its size when found
};

class FileFinder
{
public:
    // Notes ("Exclude  ...") go to standard output unless quiet.
    FileFinder(std::vector<Exclude>& excludes, bool recursive, bool quiet);

    // Adds the files one command-line argument stands for. Returns false and
    // the lines to print when the run must stop.
    // known, when given and taken, is the argument's lstat taken before.
    bool add(const std::string& argument, std::vector<FoundFile>& files, std::string& fatal,
             const NameStatus* known = nullptr);
    // True when a folder could not be read; the run then fails at its end.
    bool failed() const { return failedFolders; }

private:
    bool isExcluded(const std::string& path);
    // Adds the file when info, its status with links followed, is a regular file's.
    bool addFile(const std::string& path, const std::string& target, const struct stat& info,
                 std::vector<FoundFile>& files);
    bool walk(const std::string& dir, const std::string& shown, const char* pattern,
              std::vector<FoundFile>& files, std::string& fatal, size_t& count);
    bool addPattern(const std::string& pattern, std::vector<FoundFile>& files, std::string& fatal);
    bool addRecursivePattern(const std::string& pattern, std::vector<FoundFile>& files,
                             std::string& fatal);

    std::vector<Exclude>& excludes;
    std::string searchRoot;  // the folder being searched, as shown
    bool recursive;
    bool quiet;
    std::set<std::pair<dev_t, ino_t>> seen;
    bool failedFolders = false;
};

}  // namespace cli
}  // namespace pelorn
