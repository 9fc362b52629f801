// Small text helpers of the indentation engine, also used by the formatter.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

std::string PNBeautifier::preLineWS(int spaces, int levels) const
{
    std::string ws;
    if (levels > 0)
        ws.reserve(indentUnit.size() * static_cast<size_t>(levels) + (spaces > 0 ? static_cast<size_t>(spaces) : 0));
    for (int i = 0; i < levels; i++)
        ws += indentUnit;
    if (spaces > 0)
        ws.append(static_cast<size_t>(spaces), ' ');
    return ws;
}

int PNBeautifier::convertTabToSpaces(int i, int tabIncrementIn) const
{
    if (indentWidth <= 0)
        return 0;
    return indentWidth - 1 - ((i + tabIncrementIn) % indentWidth);
}

std::string PNBeautifier::trim(const std::string& str) const
{
    int start = 0;
    int end = static_cast<int>(str.length()) - 1;
    while (start < end && isWhiteSpace(str[start]))
        start++;
    while (end >= start && isWhiteSpace(str[end]))
        end--;
    // Blanks after a final backslash belong to the line continuation.
    if (end >= 0 && str[end] == '\\')
        end = static_cast<int>(str.length()) - 1;
    if (end < start)
        return std::string();
    return str.substr(static_cast<size_t>(start), static_cast<size_t>(end - start + 1));
}

std::string PNBeautifier::rtrim(const std::string& str) const
{
    size_t len = str.length();
    size_t last = str.find_last_not_of(" \t");
    if (last == std::string::npos || last == len - 1)
        return str;
    return str.substr(0, last + 1);
}

std::string PNBeautifier::getNextWord(const std::string& line, size_t currPos) const
{
    size_t len = line.length();
    if (currPos + 1 >= len)
        return std::string();
    size_t start = line.find_first_not_of(" \t", currPos + 1);
    if (start == std::string::npos || !isLegalNameChar(line[start]))
        return std::string();
    // The first character is always taken; a later '.' ends the word.
    size_t end = start + 1;
    while (end < len && isLegalNameChar(line[end]) && line[end] != '.')
        end++;
    return line.substr(start, end - start);
}

const std::string* PNBeautifier::findHeader(const std::string& line, int i,
                                            const KeywordList* table) const
{
    if (table == nullptr || i < 0 || static_cast<size_t>(i) >= line.length())
        return nullptr;
    size_t pos = static_cast<size_t>(i);
    size_t len = line.length();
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
        size_t after = pos + headerLen;
        if (after == len)
            return header;
        if (isLegalNameChar(line[after]))
            continue;
        char next = peekNextChar(line, static_cast<int>(after) - 1);
        if (next == ',' || next == ')')
            return nullptr;
        if ((header == &PN_GET || header == &PN_SET || header == &PN_DEFAULT)
                && (next == ';' || next == '(' || next == '='))
            return nullptr;
        return header;
    }
    return nullptr;
}

const std::string* PNBeautifier::findOperator(const std::string& line, int i,
                                              const KeywordList* table) const
{
    if (table == nullptr || i < 0 || static_cast<size_t>(i) >= line.length())
        return nullptr;
    size_t pos = static_cast<size_t>(i);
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
    size_t close = line.find("*/", static_cast<size_t>(i) + 2);
    if (close == std::string::npos)
        return false;
    return line.find_first_not_of(" \t", close + 2) == std::string::npos;
}

} // namespace pelorn
