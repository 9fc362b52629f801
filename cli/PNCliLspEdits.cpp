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
        edits.push_back(std::move(edit));
    }
    return edits;
}

}  // namespace cli
}  // namespace pelorn
