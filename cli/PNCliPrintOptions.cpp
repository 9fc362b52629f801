// Listing the options in force with their sources.
#include "PNCliPrintOptions.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

#include "PNCliFormatFile.h"
#include "PNCliMessages.h"
#include "vocabulary/PNBase.h"

namespace pelorn
{
namespace cli
{

namespace
{

std::string readText(const std::string& path)
{
    std::string text;
    FILE* in = fopen(path.c_str(), "rb");
    if (in == nullptr)
        return text;
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, got);
    fclose(in);
    return text;
}

// A path below the current folder is shown from there.
std::string shownPath(const std::string& path)
{
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr)
        return path;
    std::string prefix = std::string(here) + "/";
    if (path.compare(0, prefix.size(), prefix) == 0)
        return path.substr(prefix.size());
    return path;
}

// Options as an options file holds them: long ones without their dashes.
std::string fileSyntax(const std::string& option)
{
    return option.compare(0, 2, "--") == 0 ? option.substr(2) : option;
}

bool isIndentOption(const std::string& option)
{
    std::string bare = fileSyntax(option);
    if (bare.compare(0, 7, "indent=") == 0)
        return true;
    // A short cluster: -s4, -t, -T8, or one of them among other letters.
    if (option.size() < 2 || option[0] != '-' || option[1] == '-')
        return false;
    for (size_t i = 1; i < option.size(); ++i)
    {
        char ch = option[i];
        if ((ch == 's' || ch == 't' || ch == 'T') && option[i - 1] != 'x')
            return true;
    }
    return false;
}

void toolLines(const FileToolSettings& tool, std::vector<std::string>& out)
{
    if (tool.suffix)
        out.push_back("suffix=" + *tool.suffix);
    if (tool.preserveDate)
        out.push_back("preserve-date");
    if (tool.lineEnd)
    {
        const char* names[] = {"", "windows", "linux", "macold"};
        out.push_back(std::string("lineend=") + names[static_cast<int>(*tool.lineEnd)]);
    }
    for (const std::string& exclude : tool.excludes)
        out.push_back("exclude=" + exclude);
    if (tool.ignoreExcludeErrors)
        out.push_back("ignore-exclude-errors");
    if (tool.formattedOnly)
        out.push_back("formatted");
    if (tool.quiet)
        out.push_back("quiet");
}

}  // namespace

std::string optionsInForce(const std::vector<const OptionsFile*>& files, const OptionCheck& check,
                           const CommandLine& line, const std::string& path)
{
    // (option, where) in the order they apply.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const OptionsFile* file : files)
    {
        if (file == nullptr)
            continue;
        // Cut line by line, so that each option keeps its line number.
        const std::string text = readText(file->path);
        const std::string where = shownPath(file->path);
        size_t number = 1;
        for (size_t at = 0; at < text.size(); ++number)
        {
            size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            for (const std::string& option : check.cut(text.substr(at, end - at)))
                entries.emplace_back(fileSyntax(option), where + ":" + std::to_string(number));
            at = end + 1;
        }
    }
    const std::string commandLine = message("command line");
    for (const std::string& option : line.formatOptions)
        entries.emplace_back(fileSyntax(option), commandLine);
    std::vector<std::string> tool;
    toolLines(line.tool, tool);
    for (const std::string& option : tool)
        entries.emplace_back(option, commandLine);

    bool mode = false, indent = false, suffix = false;
    for (const auto& entry : entries)
    {
        mode = mode || entry.first.compare(0, 5, "mode=") == 0;
        indent = indent || isIndentOption(entry.first);
        suffix = suffix || entry.first.compare(0, 7, "suffix=") == 0 || entry.first == "-n";
    }
    const std::string byDefault = message("default");
    if (!mode)
    {
        int type = fileTypeFor(path);
        // Commented out: saved in a project file it would hold for every
        // file, whatever its language.
        entries.emplace_back(type == FT_JAVA ? "# mode=java" : type == FT_SHARP ? "# mode=cs" : "# mode=c",
                             message("default, from the file name"));
    }
    if (!indent)
        entries.emplace_back("indent=spaces=4", byDefault);
    if (!suffix)
        entries.emplace_back("suffix=none", byDefault);

    size_t width = 0;
    for (const auto& entry : entries)
        width = std::max(width, entry.first.size());
    std::string out;
    for (const auto& entry : entries)
        out += entry.first + std::string(width - entry.first.size() + 4, ' ') + "# " + entry.second + "\n";
    return out;
}

}  // namespace cli
}  // namespace pelorn
