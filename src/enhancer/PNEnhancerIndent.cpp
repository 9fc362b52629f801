// PNEnhancer: adding and removing indent levels, and the force-tab conversions
// of the leading white space.
#include "enhancer/PNEnhancer.h"

namespace pelorn {

namespace {

// The number of leading spaces and tabs; the whole length for a line of
// white space only.
size_t leadingWhiteSpace(const std::string& line)
{
    size_t w = 0;
    while (w < line.size() && (line[w] == ' ' || line[w] == '\t'))
        ++w;
    return w;
}

} // namespace

// Force-tab conversion: the indent unit differs from the tab width, so a level
// is added or removed in spaces and the white space is then turned into tabs.
bool PNEnhancer::isForceTabConversion() const
{
    return forceTab && indentLength != tabLength;
}

int PNEnhancer::indentLine(std::string& line, int levels)
{
    if (line.empty() && !emptyLineFill)
        return 0;
    if (levels <= 0)
        return 0;
    if (isForceTabConversion())
    {
        const int spaces = levels * indentLength;
        if (spaces <= 0)
            return 0;
        convertForceTabIndentToSpaces(line);
        line.insert(size_t(0), static_cast<size_t>(spaces), ' ');
        convertSpaceIndentToForceTab(line);
        return spaces;
    }
    if (useTabs)
    {
        line.insert(size_t(0), static_cast<size_t>(levels), '\t');
        return levels;
    }
    const int spaces = levels * indentLength;
    if (spaces <= 0)
        return 0;
    line.insert(size_t(0), static_cast<size_t>(spaces), ' ');
    return spaces;
}

int PNEnhancer::unindentLine(std::string& line, int levels)
{
    const size_t white = leadingWhiteSpace(line);
    if (white == 0 || levels <= 0)
        return 0;
    if (isForceTabConversion())
    {
        convertForceTabIndentToSpaces(line);
        int removed = levels * indentLength;
        if (removed < 0)
            removed = 0;
        const size_t spaces = leadingWhiteSpace(line);
        // Text that begins before the amount to remove keeps the line as it is.
        if (spaces < line.size() && spaces < static_cast<size_t>(removed))
            removed = 0;
        else
            line.erase(0, static_cast<size_t>(removed));
        convertSpaceIndentToForceTab(line);
        return removed;
    }
    const int removed = useTabs ? levels : levels * indentLength;
    if (removed <= 0 || static_cast<size_t>(removed) > white)
        return 0;
    line.erase(0, static_cast<size_t>(removed));
    return removed;
}

void PNEnhancer::convertForceTabIndentToSpaces(std::string& line) const
{
    if (tabLength <= 0)
        return;
    size_t white = 0;
    size_t tabs = 0;
    while (white < line.size() && (line[white] == ' ' || line[white] == '\t'))
    {
        if (line[white] == '\t')
            ++tabs;
        ++white;
    }
    if (tabs == 0)
        return;
    // Each tab counts as a full tab length, not as the distance to a tab stop.
    line.replace(0, white, white - tabs + tabs * static_cast<size_t>(tabLength), ' ');
}

void PNEnhancer::convertSpaceIndentToForceTab(std::string& line) const
{
    if (tabLength <= 0)
        return;
    const size_t tabs = leadingWhiteSpace(line) / static_cast<size_t>(tabLength);
    if (tabs == 0)
        return;
    line.replace(0, tabs * static_cast<size_t>(tabLength), tabs, '\t');
}

} // namespace pelorn
