// The word tests of PNBase: where a word may begin, the next non-blank
// character, the word at a position and whole-word keyword matching.
#include "vocabulary/PNBase.h"

namespace pelorn {

PNBase::~PNBase() = default;

char PNBase::peekNextChar(const std::string& line, int i) const
{
    if (i < -1)
        i = -1;
    const size_t length = line.length();
    for (size_t pos = static_cast<size_t>(i) + 1; pos < length; ++pos)
    {
        const char ch = line[pos];
        if (ch != ' ' && ch != '\t')
            return ch;
    }
    return ' ';
}

std::string PNBase::getCurrentWord(const std::string& line, size_t i) const
{
    const size_t length = line.length();
    size_t end = i;
    while (end < length && isLegalNameChar(line[end]))
        ++end;
    if (end == i)
        return std::string();
    return line.substr(i, end - i);
}

bool PNBase::isKeywordAt(const std::string& line, size_t start, const std::string& keyword) const
{
    const size_t wordEnd = start + keyword.length();
    // The bytes after the first, compared in place: keywords are short and a
    // mismatch is mostly found at once, where a library call would cost more
    // than the comparison.
    const char* text = line.data() + start;
    const char* word = keyword.data();
    for (size_t k = 1; k < keyword.length(); ++k)
    {
        if (text[k] != word[k])
            return false;
    }
    if (wordEnd == line.length())
        return true;
    if (isLegalNameChar(line[wordEnd]))
        return false;
    // The first non-blank character after the keyword: a ',' or ')' there means
    // the word is used as a name in a list or a call.
    const char nextCh = peekNextChar(line, static_cast<int>(wordEnd) - 1);
    return nextCh != ',' && nextCh != ')';
}

size_t PNBase::findRawStringParen(const std::string& line, size_t i) const
{
    if (i == 0 || i >= line.size() || line[i] != '"' || line[i - 1] != 'R')
        return std::string::npos;
    size_t prefixStart = i - 1;
    if (prefixStart >= 2 && line[prefixStart - 2] == 'u' && line[prefixStart - 1] == '8')
        prefixStart -= 2;
    else if (prefixStart >= 1
             && (line[prefixStart - 1] == 'L' || line[prefixStart - 1] == 'u' || line[prefixStart - 1] == 'U'))
        prefixStart -= 1;
    if (prefixStart > 0 && isLegalNameChar(line[prefixStart - 1]))
        return std::string::npos;    // R ends a longer name
    size_t paren = i + 1;
    while (paren < line.size() && paren - (i + 1) <= maxRawDelimiterLength && isRawDelimiterChar(line[paren]))
        ++paren;
    if (paren >= line.size() || line[paren] != '(' || paren - (i + 1) > maxRawDelimiterLength)
        return std::string::npos;
    return paren;
}

} // namespace pelorn
