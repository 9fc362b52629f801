// What an exclusion matches. A plain name matches a path that ends with it
// at a "/" boundary (b.c skips src/b.c, not src/lib.c). A pattern with '*',
// '?' or '[...]' is a glob: '*' and '?' stay within one folder name, "**"
// spans any number of folders; it matches the path or any trailing part of
// it that starts after a "/". A leading "/" anchors either kind: it then
// matches only the whole path relative to the folder searched.
#pragma once

#include <string>

namespace pelorn
{
namespace cli
{

// True when the exclusion is matched against the path from the folder
// searched: a glob, or a name with a leading "/".
bool isGlobPattern(const std::string& name);

// True when the glob matches all of text.
bool globMatches(const std::string& pattern, const std::string& text);

// True when the exclusion name matches the path.
bool excludeNameMatches(const std::string& path, const std::string& name);

// The shortest leading part of path, a folder it lies in or the path
// itself, that the exclusion matches; empty when none does.
std::string excludedPart(const std::string& path, const std::string& name);

}  // namespace cli
}  // namespace pelorn
