// The options a document is formatted with: those the tool would use for the
// document's path, read again whenever an options file it depends on has
// changed on disk.
#pragma once

#include <memory>
#include <string>

#include "PNCliLspDocuments.h"
#include "PNCliOptionsFile.h"
#include "PNCliPathOptions.h"

namespace pelorn
{
namespace cli
{

class DocumentOptions
{
public:
    // The command line the server was started with: its formatting and tool
    // options and --options apply to every document.
    explicit DocumentOptions(const CommandLine& line);

    // An options file named by the client, which stands for --options.
    void nameOptionsFile(const std::string& path);

    // Forgets what was read, so the next request reads the files again (the
    // client saw an options file change).
    void forget();

    // The options and language for the document. False on an options file
    // that cannot be read or holds a rejected option; error then says which.
    bool forDocument(const Document& document, PathOptions& options, int& fileType, std::string& error);

    // Whether the token check runs on each formatted text (--no-verify
    // turns it off, as for the tool).
    bool verifyTokens() const { return !setup.line.noVerify; }

private:
    bool stillCurrent() const;
    bool load(std::string& error);

    Setup setup;
    std::string defaultPath;  // the default file's path when it was read
    FileStamp defaultStamp;
    std::unique_ptr<ProjectOptions> projects;
};

// The language of a document: a Java or C# file name, else its language id
// ("java", "csharp"), else C and C++ (a FileType value).
int documentFileType(const Document& document);

}  // namespace cli
}  // namespace pelorn
