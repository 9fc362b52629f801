// The options a file is formatted with: the default options file (the one
// --options names, or the personal file outside projects), the project file
// found for the file's path, and the command line, later ones winning.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "PNCliArguments.h"
#include "PNCliOptionCheck.h"
#include "PNCliOptionsFile.h"
#include "PNCliSettings.h"

namespace pelorn
{
namespace cli
{

// Everything a run needs beyond the command line.
struct Setup
{
    OptionCheck check;
    CommandLine line;
    std::unique_ptr<OptionsFile> defaultFile;
    bool defaultFileNoticed = false;  // came from PELORN_OPTIONS or ~/.pelornrc
    bool projectFiles = true;
};

// Reads the default options file, or the one the command line names; on an
// unreadable or rejected file returns false and sets fatal to the lines to
// print.
bool loadDefaultFile(Setup& setup, std::string& fatal);

const FileToolSettings* defaultTool(const Setup& setup);

// The default file a file is formatted with: the personal file (from
// PELORN_OPTIONS or ~/.pelornrc) only outside every project, so that a
// project's files come out the same for everyone; a file named by
// --options always.
const OptionsFile* baseFileFor(const Setup& setup, const OptionsFile* project);
const FileToolSettings* baseTool(const Setup& setup, const OptionsFile* project);
const std::vector<std::string>* baseOptions(const Setup& setup, const OptionsFile* project);

// The options text of the lists joined in order, one option a line.
std::string joinOptions(std::initializer_list<const std::vector<std::string>*> lists);

struct PathOptions
{
    std::string optionsText;
    OutputSettings output;
    const OptionsFile* project = nullptr;
};

// The options for the file at path (which need not exist: its folder decides
// the project file). On an unreadable or rejected project file returns false
// and sets fatal to the lines to print.
bool optionsForPath(const Setup& setup, ProjectOptions& projects, const std::string& path,
                    PathOptions& options, std::string& fatal);

}  // namespace cli
}  // namespace pelorn
