// The lines that differ between a file's text and its formatted text: as a
// unified diff, and as the runs of changed lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pelorn
{
namespace cli
{

// The diff of the two texts, line by line with three lines of context, under
// the headers "--- a/LABEL" and "+++ b/LABEL"; empty when they are equal.
std::string unifiedDiff(const std::string& label, const char* before, size_t beforeSize,
                        const char* after, size_t afterSize);

// A run of consecutive changed lines: the bytes [beforeStart, beforeEnd) of
// the first text, whole lines, are replaced by [afterStart, afterEnd) of the
// second. Either may be empty (lines added or dropped).
struct LineChange
{
    size_t beforeStart = 0;
    size_t beforeEnd = 0;
    size_t afterStart = 0;
    size_t afterEnd = 0;
};

// The runs of changed lines, in order, from the same line diff as
// unifiedDiff; none when the texts are equal.
std::vector<LineChange> changedLines(const char* before, size_t beforeSize, const char* after,
                                     size_t afterSize);

}  // namespace cli
}  // namespace pelorn
