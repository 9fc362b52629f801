// Layering the options files and the command line for one path.
#include "PNCliPathOptions.h"

#include "PNCliMessages.h"

namespace pelorn
{
namespace cli
{

bool loadDefaultFile(Setup& setup, std::string& fatal)
{
    std::string path;
    if (setup.line.optionsFile)
    {
        if (*setup.line.optionsFile == "none")
        {
            setup.projectFiles = false;
            return true;
        }
        path = *setup.line.optionsFile;
    }
    else
    {
        path = defaultOptionsPath();
        setup.defaultFileNoticed = !path.empty();
    }
    if (path.empty())
        return true;

    setup.defaultFile.reset(new OptionsFile());
    std::vector<std::string> rejected;
    switch (loadOptionsFile(path, setup.check, *setup.defaultFile, rejected))
    {
    case LoadResult::Loaded:
        return true;
    case LoadResult::CannotOpen:
        fatal = message("Cannot open options file") + " " + path + "\n";
        return false;
    case LoadResult::Rejected:
        fatal = rejectedOptionsText("Invalid option file options:", path, rejected);
        return false;
    }
    return false;
}

const FileToolSettings* defaultTool(const Setup& setup)
{
    return setup.defaultFile ? &setup.defaultFile->tool : nullptr;
}

const OptionsFile* baseFileFor(const Setup& setup, const OptionsFile* project)
{
    if (setup.defaultFileNoticed && project != nullptr)
        return nullptr;
    return setup.defaultFile.get();
}

const FileToolSettings* baseTool(const Setup& setup, const OptionsFile* project)
{
    const OptionsFile* base = baseFileFor(setup, project);
    return base ? &base->tool : nullptr;
}

const std::vector<std::string>* baseOptions(const Setup& setup, const OptionsFile* project)
{
    const OptionsFile* base = baseFileFor(setup, project);
    return base ? &base->formatOptions : nullptr;
}

std::string joinOptions(std::initializer_list<const std::vector<std::string>*> lists)
{
    std::string text;
    for (const std::vector<std::string>* list : lists)
    {
        if (list == nullptr)
            continue;
        for (const std::string& option : *list)
        {
            text += option;
            text += '\n';
        }
    }
    return text;
}

bool optionsForPath(const Setup& setup, ProjectOptions& projects, const std::string& path,
                    PathOptions& options, std::string& fatal)
{
    options.project = nullptr;
    if (setup.projectFiles && !projects.lookup(path, options.project, fatal))
        return false;
    const OptionsFile* project = options.project;
    options.output = layerSettings(
        {baseTool(setup, project), project ? &project->tool : nullptr, &setup.line.tool});
    options.optionsText = joinOptions(
        {baseOptions(setup, project), project ? &project->formatOptions : nullptr, &setup.line.formatOptions});
    return true;
}

}  // namespace cli
}  // namespace pelorn
