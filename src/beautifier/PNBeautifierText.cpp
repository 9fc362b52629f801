// Small text helpers of the indentation engine, also used by the formatter.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

int PNBeautifier::convertTabToSpaces(int i, int tabIncrementIn) const
{
    if (indentWidth <= 0)
        return 0;
    return indentWidth - 1 - ((i + tabIncrementIn) % indentWidth);
}

std::string PNBeautifier::trim(const std::string& str) const
{
    std::string result;
    trimInto(str, result);
    return result;
}

void PNBeautifier::trimInto(const std::string& str, std::string& out) const
{
    const std::string_view kept = trimmedView(str);
    // clear and append: the plain copy, without assign's care for overlap
    // (str is never out).
    out.clear();
    out.append(kept.data(), kept.size());
}

std::string PNBeautifier::rtrim(const std::string& str) const
{
    size_t len = str.length();
    size_t last = findLastNonBlank(str);
    if (last == std::string::npos || last == len - 1)
        return str;
    return str.substr(0, last + 1);
}

std::string PNBeautifier::getNextWord(const std::string& line, size_t currPos) const
{
    size_t len = line.length();
    if (currPos + 1 >= len)
        return std::string();
    size_t start = findNonBlank(line, currPos + 1);
    if (start == std::string::npos || !isLegalNameChar(line[start]))
        return std::string();
    // The first character is always taken; a later '.' ends the word.
    size_t end = start + 1;
    while (end < len && isLegalNameChar(line[end]) && line[end] != '.')
        end++;
    return line.substr(start, end - start);
}

namespace {

// memcmp of the bytes after the first: keywords are short and most differ
// in their second byte, so a loop in place beats a call.
inline int compareRest(const char* text, const char* word, size_t length)
{
    for (size_t k = 1; k < length; ++k)
    {
        const unsigned char a = static_cast<unsigned char>(text[k]);
        const unsigned char b = static_cast<unsigned char>(word[k]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

} // namespace

// The header checks after the header's text was found at pos: a whole word,
// not used as a name in a list or a call, and for get, set and default in
// C#-like code not a call or an assignment. Returns the header, or null when
// the header is refused (which ends the lookup).
const std::string* PNBeautifier::acceptHeader(const std::string& line, size_t after,
                                              const std::string* header, bool& refused) const
{
    refused = false;
    if (after == line.length())
        return header;
    if (isLegalNameChar(line[after]))
        return nullptr;
    char next = peekNextChar(line, static_cast<int>(after) - 1);
    refused = true;
    if (next == ',' || next == ')')
        return nullptr;
    if ((header == &PN_GET || header == &PN_SET || header == &PN_DEFAULT)
            && (next == ';' || next == '(' || next == '='))
        return nullptr;
    if (header == &PN_DEFAULT && !isDefaultLabel(line, after - header->length(), after))
        return nullptr;
    return header;
}

// A table in name order is searched only among the entries with the first
// byte of the text at i: every entry before them sorts below the text and
// every entry after them above it, so none of those could match, and the
// first of them to fit the line would end the search anyway.
const std::string* PNBeautifier::findHeaderIn(const std::string& line, size_t pos,
                                              const KeywordList* table,
                                              const PNKeywordIndex& index) const
{
    const size_t len = line.length();
    bool refused = false;
    if (index.isUsable() && index.firstBytesAscend())
    {
        const char* text = line.data() + pos;
        const char first = *text;
        for (const std::string* const* it = index.begin(first); it != index.end(first); ++it)
        {
            const std::string* header = *it;
            const size_t headerLen = header->length();
            if (pos + headerLen > len)
                continue;
            const int cmp = compareRest(text, header->data(), headerLen);
            if (cmp > 0)
                continue;
            if (cmp < 0)
                return nullptr;
            const std::string* found = acceptHeader(line, pos + headerLen, header, refused);
            if (found != nullptr || refused)
                return found;
        }
        return nullptr;
    }
    for (const std::string* header : *table)
    {
        size_t headerLen = header->length();
        if (pos + headerLen > len)
            continue;
        int cmp = line.compare(pos, headerLen, *header);
        if (cmp > 0)
            continue;
        if (cmp < 0)
            return nullptr;   // the table is in name order: nothing later matches
        const std::string* found = acceptHeader(line, pos + headerLen, header, refused);
        if (found != nullptr || refused)
            return found;
    }
    return nullptr;
}

const std::string* PNBeautifier::findOperatorInTable(const std::string& line, size_t pos,
                                                     const KeywordList* table) const
{
    for (const std::string* op : *table)
    {
        if (pos + op->length() <= line.length() && line.compare(pos, op->length(), *op) == 0)
            return op;
    }
    return nullptr;
}

int PNBeautifier::indexOf(const KeywordList& list, const std::string* keyword) const
{
    for (size_t i = 0; i < list.size(); i++)
    {
        if (list[i] == keyword)
            return static_cast<int>(i);
    }
    return -1;
}

bool PNBeautifier::isLineEndComment(const std::string& line, int i) const
{
    if (i < 0)
        return false;
    size_t close = findCommentClose(line, static_cast<size_t>(i) + 2);
    if (close == std::string::npos)
        return false;
    return findNonBlank(line, close + 2) == std::string::npos;
}

} // namespace pelorn
