// The edits that turn a document's text into its formatted text: one for
// each run of changed lines the tool's line diff finds, with positions in
// the protocol's terms.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "PNCliLspPositions.h"

namespace pelorn
{
namespace cli
{

struct TextEdit
{
    Position start;
    Position end;
    std::string newText;
    // The lines of the original text the edit touches: [firstLine,
    // endLine); endLine == firstLine for lines inserted before firstLine.
    size_t firstLine = 0;
    size_t endLine = 0;
};

// The edits, in order and not overlapping; none when the texts are equal.
std::vector<TextEdit> editsBetween(const std::string& before, const std::string& after);

// The edits that lie wholly within the lines [firstLine, lastLine] of the
// original text.
std::vector<TextEdit> editsWithinLines(std::vector<TextEdit> edits, size_t firstLine, size_t lastLine);

}  // namespace cli
}  // namespace pelorn
