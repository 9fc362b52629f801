// The shortest edit script between two texts, line by line, in space that
// grows with the texts, not with the square of the edits.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace pelorn
{
namespace cli
{

// The lines of a text, each with its "\n" when it has one.
std::vector<std::string_view> textLines(const char* text, size_t size);

// One step per line: ' ' keeps a line of a, '-' drops one, '+' adds a line
// of b. No script with fewer '-' and '+' steps turns a into b.
std::vector<char> editScript(const std::vector<std::string_view>& a,
                             const std::vector<std::string_view>& b);

// The first line (from 1) of a in each run of changes turning it into b; a
// run of added lines alone names the line they come before (the last line
// when they come at the end).
std::vector<size_t> changeStarts(const char* before, size_t beforeSize, const char* after,
                                 size_t afterSize);

}  // namespace cli
}  // namespace pelorn
