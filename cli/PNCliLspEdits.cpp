// Edits from the line diff.
#include "PNCliLspEdits.h"

#include "PNCliDiff.h"

namespace pelorn
{
namespace cli
{

std::vector<TextEdit> editsBetween(const std::string& before, const std::string& after)
{
    std::vector<TextEdit> edits;
    std::vector<LineChange> changes = changedLines(before.data(), before.size(), after.data(), after.size());
    if (changes.empty())
        return edits;
    LineIndex index(before);
    for (const LineChange& change : changes)
    {
        TextEdit edit;
        edit.start = index.positionOf(change.beforeStart);
        edit.end = index.positionOf(change.beforeEnd);
        edit.newText.assign(after, change.afterStart, change.afterEnd - change.afterStart);
        edit.firstLine = edit.start.line;
        // The diff's runs are whole lines: the end is at the start of the
        // line after the run, or at the end of a last line with no line end.
        edit.endLine = edit.end.character == 0 ? edit.end.line : edit.end.line + 1;
        edits.push_back(std::move(edit));
    }
    return edits;
}

std::vector<TextEdit> editsWithinLines(std::vector<TextEdit> edits, size_t firstLine, size_t lastLine)
{
    std::vector<TextEdit> kept;
    for (TextEdit& edit : edits)
    {
        bool inside = edit.firstLine >= firstLine
                      && (edit.endLine == edit.firstLine ? edit.firstLine <= lastLine
                                                         : edit.endLine - 1 <= lastLine);
        if (inside)
            kept.push_back(std::move(edit));
    }
    return kept;
}

}  // namespace cli
}  // namespace pelorn
