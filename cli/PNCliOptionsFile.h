// Options files: the default file (PELORN_OPTIONS, else ~/.pelornrc, or the
// one named by --options) and the project files, the nearest .pelornrc above
// a formatted file, looked for up to the directory that holds .git.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "PNCliOptionCheck.h"
#include "PNCliSettings.h"

namespace pelorn
{
namespace cli
{

// What stat says of a file or folder, to tell later whether it changed.
struct FileStamp
{
    std::string path;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};
};

FileStamp stampOf(const std::string& path);

// True when the file or folder is no longer as the stamp says: changed,
// replaced, made or removed since.
bool stampChanged(const FileStamp& stamp);

struct OptionsFile
{
    std::string path;
    // The formatting options, each as written in the file.
    std::vector<std::string> formatOptions;
    // The tool's own options the file holds, taken out of the text.
    FileToolSettings tool;
    dev_t device = 0;
    ino_t inode = 0;
    FileStamp stamp;  // the file when it was read
};

enum class LoadResult
{
    Loaded,
    CannotOpen,
    Rejected
};

// Reads and checks one options file; rejected receives the text of every
// option the file holds that neither the tool nor the catalogue accepts.
LoadResult loadOptionsFile(const std::string& path, const OptionCheck& check, OptionsFile& file,
                           std::vector<std::string>& rejected);

// Where the default options file comes from when --options does not say.
// Empty when there is none.
std::string defaultOptionsPath();

// Finds, loads and caches the project options files.
class ProjectOptions
{
public:
    ProjectOptions(const OptionCheck& check, const OptionsFile* defaultFile);

    // The project file for the file at path (null when there is none). On an
    // unreadable or rejected file returns false and sets fatal to the lines
    // to print.
    bool lookup(const std::string& path, const OptionsFile*& found, std::string& fatal);

    // True when a project file read, or a folder searched for one, has
    // changed on disk since (a folder changes when a file is made in it), so
    // that the files found may no longer be the ones to use.
    bool changedOnDisk() const;

private:
    bool isDefaultFile(const struct stat& info) const;

    const OptionCheck& check;
    const OptionsFile* defaultFile;
    std::map<std::string, const OptionsFile*> byDirectory;     // absolute folders
    std::map<std::string, const OptionsFile*> byGivenFolder;   // folders as named
    std::deque<OptionsFile> files;
    std::vector<FileStamp> searched;  // the folders searched
};

// The lines printed for rejected options under the given header key.
std::string rejectedOptionsText(const char* headerKey, const std::string& where,
                                const std::vector<std::string>& rejected);

}  // namespace cli
}  // namespace pelorn
