// Line starts and UTF-16 counting over UTF-8 text.
#include "PNCliLspPositions.h"

#include <algorithm>

namespace pelorn
{
namespace cli
{

namespace
{

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// UTF-16 code units of the character a lead byte begins: two for the four
// bytes forms (beyond the basic plane), one for the others.
size_t unitsOf(unsigned char lead)
{
    return lead >= 0xF0 ? 2 : 1;
}

}  // namespace

size_t utf16Length(const std::string& text, size_t from, size_t to)
{
    size_t units = 0;
    for (size_t i = from; i < to; ++i)
    {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (!isContinuation(byte))
            units += unitsOf(byte);
    }
    return units;
}

LineIndex::LineIndex(const std::string& textArg) : text(textArg)
{
    starts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n')
            starts.push_back(i + 1);
        else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            starts.push_back(i + 1);
    }
}

size_t LineIndex::lineStart(size_t line) const
{
    return line < starts.size() ? starts[line] : text.size();
}

size_t LineIndex::lineEnd(size_t line) const
{
    if (line >= starts.size())
        return text.size();
    size_t end = line + 1 < starts.size() ? starts[line + 1] : text.size();
    if (end > starts[line] && text[end - 1] == '\n')
        --end;
    if (end > starts[line] && text[end - 1] == '\r')
        --end;
    return end;
}

size_t LineIndex::offsetOf(const Position& position) const
{
    if (position.line >= starts.size())
        return text.size();
    size_t offset = starts[position.line];
    size_t end = lineEnd(position.line);
    size_t units = 0;
    while (offset < end)
    {
        size_t next = offset + 1;
        while (next < end && isContinuation(static_cast<unsigned char>(text[next])))
            ++next;
        size_t width = unitsOf(static_cast<unsigned char>(text[offset]));
        if (units + width > position.character)
            break;
        units += width;
        offset = next;
    }
    return offset;
}

Position LineIndex::positionOf(size_t offset) const
{
    offset = std::min(offset, text.size());
    while (offset > 0 && offset < text.size() && isContinuation(static_cast<unsigned char>(text[offset])))
        --offset;
    // The last line starting at or before the offset.
    size_t line = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    Position position;
    position.line = line;
    position.character = utf16Length(text, starts[line], offset);
    return position;
}

}  // namespace cli
}  // namespace pelorn
