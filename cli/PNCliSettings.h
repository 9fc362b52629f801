// The tool's own settings. Those that options files may also hold are kept
// per source (default file, project file, command line) and layered, the
// command line winning over a project file, a project file over the default.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace pelorn
{
namespace cli
{

enum class LineEndChoice
{
    Keep,
    Windows,
    Linux,
    MacOld
};

// The tool options an options file may set as well as the command line.
struct FileToolSettings
{
    std::optional<std::string> suffix;  // "none": no backup
    std::optional<bool> preserveDate;
    std::optional<LineEndChoice> lineEnd;
    std::optional<bool> formattedOnly;
    std::optional<bool> quiet;
    std::optional<bool> ignoreExcludeErrors;
    std::vector<std::string> excludes;
};

// What one file is written with, after layering.
struct OutputSettings
{
    std::string backupSuffix;  // empty: no backup
    bool preserveDate = false;
    LineEndChoice lineEnd = LineEndChoice::Keep;
    bool formattedOnly = false;
    bool quiet = false;
};

// Applies the layers in order, later ones winning.
OutputSettings layerSettings(std::initializer_list<const FileToolSettings*> layers);

enum class ToolOptionResult
{
    NotToolOption,
    Applied,
    BadValue
};

// Recognises a tool option an options file may hold (without its leading
// dashes) and stores it in settings.
ToolOptionResult applyFileToolOption(const std::string& option, FileToolSettings& settings);

// The output line end a choice stands for; null keeps the line end chosen by
// the formatter.
const char* lineEndText(LineEndChoice choice);

}  // namespace cli
}  // namespace pelorn
