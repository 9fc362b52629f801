// Literals that ordinary quote tracking would misread: C++ raw strings, Java
// text blocks and C# raw strings, whose text holds quotes and backslashes
// freely and may span lines, and the C++ digit separator, a single quote
// that opens no character literal. Reading any of them as an ordinary
// literal would re-indent string text or make later code look like a
// literal.
#include "beautifier/PNBeautifier.h"

#include <cstring>

namespace pelorn {

namespace {

// Characters a raw string delimiter may not hold.
bool isBadDelimiterChar(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '(' || ch == ')' || ch == '\\'
            || static_cast<unsigned char>(ch) < 32;
}

} // namespace

size_t PNBeautifier::findRawLiteralOpener(const std::string& line, size_t i)
{
    const size_t len = line.length();
    if (isCStyle())
    {
        // R, LR, uR, UR or u8R directly before the quote, as a word of its own.
        if (i == 0 || line[i - 1] != 'R')
            return std::string::npos;
        size_t prefix = i - 1;
        if (prefix >= 1 && (line[prefix - 1] == 'L' || line[prefix - 1] == 'u' || line[prefix - 1] == 'U'))
            prefix--;
        else if (prefix >= 2 && line[prefix - 1] == '8' && line[prefix - 2] == 'u')
            prefix -= 2;
        if (prefix > 0 && isLegalNameChar(line[prefix - 1]))
            return std::string::npos;
        // Then a delimiter of up to 16 characters and '('.
        size_t open = i + 1;
        while (open < len && line[open] != '(')
        {
            if (isBadDelimiterChar(line[open]) || open - (i + 1) >= maxRawDelimiterLength)
                return std::string::npos;
            open++;
        }
        if (open >= len)
            return std::string::npos;
        rawLiteralEnd = ")";
        rawLiteralEnd.append(line, i + 1, open - (i + 1));
        rawLiteralEnd += '"';
        rawLiteralEscapes = false;
        return open;
    }

    // Java text blocks and C# raw strings open with three or more quotes.
    size_t run = 0;
    while (i + run < len && line[i + run] == '"')
        run++;
    if (run < 3)
        return std::string::npos;
    if (isJavaStyle())
        run = 3;
    rawLiteralEnd.assign(run, '"');
    rawLiteralEscapes = isJavaStyle();
    return i + run - 1;
}

size_t PNBeautifier::findRawLiteralEnd(const std::string& line, size_t i)
{
    if (interpolation.isOpen())
    {
        const size_t end = interpolation.findEnd(line, i);
        return end == std::string::npos ? end : end - 1;
    }
    const size_t len = line.length();
    const size_t endLen = rawLiteralEnd.length();
    if (endLen == 0)
        return i < len ? i : std::string::npos;
    if (!rawLiteralEscapes)
    {
        size_t pos = line.find(rawLiteralEnd, i);
        return pos == std::string::npos ? pos : pos + endLen - 1;
    }
    // A Java text block: a backslash escapes the next character, so \""" does
    // not end it.
    for (size_t k = i; k < len; k++)
    {
        if (line[k] == '\\')
        {
            k++;
            continue;
        }
        if (line.compare(k, endLen, rawLiteralEnd) == 0)
            return k + endLen - 1;
    }
    return std::string::npos;
}

bool PNBeautifier::isDigitSeparator(const std::string& line, size_t i, size_t numberEndPos) const
{
    return isCStyle() && i > 0 && numberEndPos == i && i + 1 < line.length()
            && isHexDigitChar(line[i - 1]) && isHexDigitChar(line[i + 1]);
}

void PNBeautifier::trackRawLiteralOnDirective(const std::string& line, bool startsInComment)
{
    const size_t len = line.length();
    // Only a double quote can open a raw literal: a line without one (most
    // directives) leaves everything as it is.
    if (std::memchr(line.data(), '"', len) == nullptr)
        return;
    // Nor does a line where no quote could open one: in C and C++ an opener
    // is a quote right after an R, elsewhere a run of three quotes. (Only an
    // opener found changes anything.)
    if (isCStyle())
    {
        const char* const text = line.data();
        bool opener = false;
        for (const char* p = text; p != nullptr && !opener;)
        {
            p = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(text + len - p)));
            if (p == nullptr)
                break;
            opener = p != text && p[-1] == 'R';
            ++p;
        }
        if (!opener)
            return;
    }
    else if (line.find("\"\"\"") == std::string::npos)
        return;
    bool inComment = startsInComment;
    size_t number = std::string::npos;   // end of the number just passed
    for (size_t i = 0; i < len; i++)
    {
        char ch = line[i];
        if (inComment)
        {
            size_t close = findCommentClose(line, i);
            if (close == std::string::npos)
                return;
            inComment = false;
            i = close + 1;
            continue;
        }
        if (isPairAt(line, i, '/', '/'))
            return;
        if (isPairAt(line, i, '/', '*'))
        {
            inComment = true;
            i++;
            continue;
        }
        if (isLegalNameChar(ch) && (i == 0 || !isLegalNameChar(line[i - 1])))
        {
            size_t end = i;
            while (end < len && isLegalNameChar(line[end]))
                end++;
            number = isDigit(ch) ? end : std::string::npos;
            i = end - 1;
            continue;
        }
        if (ch == '\'' && isDigitSeparator(line, i, number))
        {
            size_t end = i + 1;
            while (end < len && isLegalNameChar(line[end]))
                end++;
            number = end;
            i = end - 1;
            continue;
        }
        if (ch == '"')
        {
            size_t openerEnd = findRawLiteralOpener(line, i);
            if (openerEnd != std::string::npos)
            {
                size_t end = findRawLiteralEnd(line, openerEnd + 1);
                if (end == std::string::npos)
                {
                    inRawLiteral = true;
                    return;
                }
                i = end;
                continue;
            }
        }
        if (ch == '"' || ch == '\'')
        {
            // An ordinary literal: on to its closing quote.
            size_t k = i + 1;
            while (k < len && line[k] != ch)
                k += line[k] == '\\' ? 2 : 1;
            if (k >= len)
                return;
            i = k;
        }
    }
}

} // namespace pelorn
