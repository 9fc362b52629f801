// Glob matching with "**", and exclusions by suffix or by glob.
#include "PNCliExcludeMatch.h"

#include <fnmatch.h>

#include <vector>

namespace pelorn
{
namespace cli
{

namespace
{

std::vector<std::string> splitFolders(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        size_t slash = text.find('/', start);
        parts.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

// Pattern parts from p on against name parts from n on; "**" takes any
// number of names. Memo marks the pairs already known to fail.
bool matchParts(const std::vector<std::string>& pattern, size_t p, const std::vector<std::string>& names,
                size_t n, std::vector<char>& failed)
{
    const size_t width = names.size() + 1;
    if (failed[p * width + n])
        return false;
    bool ok;
    if (p == pattern.size())
        ok = n == names.size();
    else if (pattern[p] == "**")
        ok = matchParts(pattern, p + 1, names, n, failed)
             || (n < names.size() && matchParts(pattern, p, names, n + 1, failed));
    else
        ok = n < names.size() && fnmatch(pattern[p].c_str(), names[n].c_str(), 0) == 0
             && matchParts(pattern, p + 1, names, n + 1, failed);
    if (!ok)
        failed[p * width + n] = 1;
    return ok;
}

bool suffixMatches(const std::string& path, const std::string& name)
{
    if (path.size() < name.size() || path.compare(path.size() - name.size(), name.size(), name) != 0)
        return false;
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

}  // namespace

bool isGlobPattern(const std::string& name)
{
    return name.find_first_of("*?[") != std::string::npos || (!name.empty() && name[0] == '/');
}

bool globMatches(const std::string& pattern, const std::string& text)
{
    std::vector<std::string> parts = splitFolders(pattern);
    std::vector<std::string> names = splitFolders(text);
    std::vector<char> failed((parts.size() + 1) * (names.size() + 1), 0);
    return matchParts(parts, 0, names, 0, failed);
}

bool excludeNameMatches(const std::string& path, const std::string& name)
{
    if (!name.empty() && name[0] == '/')
        return globMatches(name.substr(1), path);
    if (!isGlobPattern(name))
        return suffixMatches(path, name);
    if (globMatches(name, path))
        return true;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
    {
        if (globMatches(name, path.substr(slash + 1)))
            return true;
    }
    return false;
}

std::string excludedPart(const std::string& path, const std::string& name)
{
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
    {
        if (slash > 0 && excludeNameMatches(path.substr(0, slash), name))
            return path.substr(0, slash);
    }
    return excludeNameMatches(path, name) ? path : std::string();
}

}  // namespace cli
}  // namespace pelorn
