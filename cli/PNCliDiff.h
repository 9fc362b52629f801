// A unified diff between a file's text and its formatted text.
#pragma once

#include <cstddef>
#include <string>

namespace pelorn
{
namespace cli
{

// The diff of the two texts, line by line with three lines of context, under
// the headers "--- a/LABEL" and "+++ b/LABEL"; empty when they are equal.
std::string unifiedDiff(const std::string& label, const char* before, size_t beforeSize,
                        const char* after, size_t afterSize);

}  // namespace cli
}  // namespace pelorn
