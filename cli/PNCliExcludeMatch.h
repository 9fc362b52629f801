// What an exclusion matches. A plain name matches a path that ends with it
// at a "/" boundary (b.c skips src/b.c, not src/lib.c). A pattern with '*',
// '?' or '[...]' is a glob: '*' and '?' stay within one folder name, "**"
// spans any number of folders; it matches the path or any trailing part of
// it that starts after a "/", and with a leading "/" only the whole path
// (relative to the folder searched).
#pragma once

#include <string>

namespace pelorn
{
namespace cli
{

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
