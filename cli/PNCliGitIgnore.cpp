// One "git check-ignore" for all the paths found.
#include "PNCliGitIgnore.h"

#include <unordered_set>

#include "PNCliGit.h"

namespace pelorn
{
namespace cli
{

std::vector<bool> ignoredByGit(const std::vector<std::string>& paths)
{
    std::vector<bool> ignored(paths.size(), false);
    if (paths.empty())
        return ignored;
    std::string input;
    for (const std::string& path : paths)
    {
        input += path;
        input += '\0';
    }
    // Status 0: some are ignored, 1: none; anything else (no work tree, a
    // path outside it) leaves every file in.
    GitRun run = runGit({"check-ignore", "--stdin", "-z"}, input, true);
    if (!run.started || run.status != 0)
        return ignored;
    std::unordered_set<std::string> names;
    for (size_t at = 0, end; at < run.out.size(); at = end + 1)
    {
        end = run.out.find('\0', at);
        if (end == std::string::npos)
            end = run.out.size();
        names.insert(run.out.substr(at, end - at));
    }
    for (size_t i = 0; i < paths.size(); ++i)
        ignored[i] = names.count(paths[i]) != 0;
    return ignored;
}

}  // namespace cli
}  // namespace pelorn
