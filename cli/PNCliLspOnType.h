// Formatting as one types: the lines of the statement a ';' ends, or of the
// block a '}' closes, found by a light scan of the text that steps over
// comments, strings and character literals.
#pragma once

#include <cstddef>
#include <string>

namespace pelorn
{
namespace cli
{

struct LineSpan
{
    size_t first = 0;
    size_t last = 0;
};

// The lines to format after the character typed (';' or '}') at byte offset
// closer of text: from the line where the statement, or the statement that
// opens the block, begins, to the closer's line. Lines are counted as the
// protocol counts them.
LineSpan closedSpan(const std::string& text, size_t closer);

// The byte offset of the typed character ch: the last one on the line of
// offset at or before it; offset itself when there is none.
size_t typedCharacterAt(const std::string& text, size_t offset, char ch);

}  // namespace cli
}  // namespace pelorn
