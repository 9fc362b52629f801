// Running the git command: whatever the user's configuration, the output
// the tool parses comes without colours, external diff drivers or text
// conversions, and with the a/ and b/ prefixes.
#pragma once

#include <string>
#include <vector>

namespace pelorn
{
namespace cli
{

struct GitRun
{
    bool started = false;  // false: git could not be run at all
    int status = -1;       // its exit status
    std::string out;       // its standard output
};

// Runs git with args in the current folder, input on its standard input;
// its standard error goes to ours unless quietErrors.
GitRun runGit(const std::vector<std::string>& args, const std::string& input = std::string(),
              bool quietErrors = false);

// The diff arguments that make the patch text the same for everyone.
std::vector<std::string> plainDiffArgs();

}  // namespace cli
}  // namespace pelorn
