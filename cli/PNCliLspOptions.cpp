// Options for open documents, kept until an options file changes.
#include "PNCliLspOptions.h"

#include "PNCliFormatFile.h"
#include "vocabulary/PNBase.h"

namespace pelorn
{
namespace cli
{

DocumentOptions::DocumentOptions(const CommandLine& line)
{
    setup.line = line;
}

void DocumentOptions::nameOptionsFile(const std::string& path)
{
    setup.line.optionsFile = path;
    forget();
}

void DocumentOptions::forget()
{
    projects.reset();
}

bool DocumentOptions::stillCurrent() const
{
    if (!projects)
        return false;
    // Without --options the default file is looked for again: one may have
    // been made, or PELORN_OPTIONS may name another.
    std::string path = setup.line.optionsFile ? *setup.line.optionsFile : defaultOptionsPath();
    if (path != defaultPath)
        return false;
    if (!path.empty() && path != "none" && stampChanged(defaultStamp))
        return false;
    return !projects->changedOnDisk();
}

bool DocumentOptions::load(std::string& error)
{
    projects.reset();
    setup.defaultFile.reset();
    setup.projectFiles = true;
    setup.defaultFileNoticed = false;
    defaultPath = setup.line.optionsFile ? *setup.line.optionsFile : defaultOptionsPath();
    defaultStamp = stampOf(defaultPath);
    if (!loadDefaultFile(setup, error))
        return false;
    projects.reset(new ProjectOptions(setup.check, setup.defaultFile.get()));
    return true;
}

bool DocumentOptions::forDocument(const Document& document, PathOptions& options, int& fileType,
                                  std::string& error)
{
    if (!stillCurrent() && !load(error))
        return false;
    // A document with no local file takes the project file of the folder
    // the server runs in, as standard input does.
    const std::string& path = document.path.empty() ? std::string("./-") : document.path;
    if (!optionsForPath(setup, *projects, path, options, error))
        return false;
    fileType = documentFileType(document);
    return true;
}

int documentFileType(const Document& document)
{
    int byName = fileTypeFor(document.path);
    if (byName != FT_C)
        return byName;
    if (document.languageId == "java")
        return FT_JAVA;
    if (document.languageId == "csharp")
        return FT_SHARP;
    return FT_C;
}

}  // namespace cli
}  // namespace pelorn
