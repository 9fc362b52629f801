// The statement or block just closed.
#include "PNCliLspOnType.h"

#include <algorithm>
#include <vector>

#include "PNCliLspPositions.h"

namespace pelorn
{
namespace cli
{

namespace
{

struct OpenBlock
{
    size_t statementStart;  // where the statement holding the '{' begins
    int parenDepth;         // of the text around the block
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The offset past a quoted literal that begins at start.
size_t skipQuoted(const std::string& text, size_t start, size_t stop)
{
    char quote = text[start];
    size_t i = start + 1;
    while (i < stop && text[i] != quote && text[i] != '\n')
        i += text[i] == '\\' ? 2 : 1;
    return i < stop ? i + 1 : stop;
}

// The offset of the first character from start on that is neither blank nor
// in a comment (the statement's first word), at most stop.
size_t skipBlanksAndComments(const std::string& text, size_t start, size_t stop)
{
    while (start < stop)
    {
        if (isBlank(text[start]))
            ++start;
        else if (text.compare(start, 2, "//") == 0)
        {
            size_t end = text.find('\n', start);
            start = end == std::string::npos ? stop : std::min(stop, end + 1);
        }
        else if (text.compare(start, 2, "/*") == 0)
        {
            size_t end = text.find("*/", start + 2);
            start = end == std::string::npos ? stop : std::min(stop, end + 2);
        }
        else
            break;
    }
    return start;
}

}  // namespace

LineSpan closedSpan(const std::string& text, size_t closer)
{
    closer = std::min(closer, text.size());
    std::vector<OpenBlock> blocks;
    size_t statementStart = 0;
    int parenDepth = 0;
    size_t i = 0;
    while (i < closer)
    {
        char c = text[i];
        if (c == '/' && i + 1 < closer && text[i + 1] == '/')
        {
            while (i < closer && text[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < closer && text[i + 1] == '*')
        {
            size_t end = text.find("*/", i + 2);
            i = end == std::string::npos || end + 2 > closer ? closer : end + 2;
            continue;
        }
        if (c == '"' || c == '\'')
        {
            i = skipQuoted(text, i, closer);
            continue;
        }
        if (c == '(')
            ++parenDepth;
        else if (c == ')' && parenDepth > 0)
            --parenDepth;
        else if (c == '{')
        {
            blocks.push_back({statementStart, parenDepth});
            parenDepth = 0;
            statementStart = i + 1;
        }
        else if (c == '}')
        {
            if (!blocks.empty())
            {
                parenDepth = blocks.back().parenDepth;
                blocks.pop_back();
            }
            statementStart = i + 1;
        }
        else if (c == ';' && parenDepth == 0)
            statementStart = i + 1;
        ++i;
    }

    size_t start = statementStart;
    if (closer < text.size() && text[closer] == '}' && !blocks.empty())
        start = blocks.back().statementStart;
    start = skipBlanksAndComments(text, start, closer);
    LineIndex index(text);
    LineSpan span;
    span.first = index.positionOf(start).line;
    span.last = index.positionOf(closer).line;
    return span;
}

size_t typedCharacterAt(const std::string& text, size_t offset, char ch)
{
    offset = std::min(offset, text.size());
    for (size_t i = offset; i > 0; --i)
    {
        char c = text[i - 1];
        if (c == ch)
            return i - 1;
        if (c == '\n' || c == '\r')
            break;
    }
    return offset;
}

}  // namespace cli
}  // namespace pelorn
