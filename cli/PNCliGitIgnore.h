// The files git ignores: .gitignore at every level, .git/info/exclude and
// the user's global excludes file, as git itself reads them.
#pragma once

#include <string>
#include <vector>

namespace pelorn
{
namespace cli
{

// For each path (relative to the current folder, or absolute), whether git
// ignores it. None is ignored outside a git work tree, or when git cannot
// be run.
std::vector<bool> ignoredByGit(const std::vector<std::string>& paths);

}  // namespace cli
}  // namespace pelorn
