// PNEnhancer: the literals of each language, so that the scans never take the
// inside of a string for code. Besides plain string and character literals:
// C++ raw strings (R"delim(...)delim" with an optional L, u, U or u8 prefix),
// Java text blocks ("""...""", with escapes), C# raw strings (three or more
// quotes, no escapes), C# verbatim strings (@"...", "" for a quote) and C#
// interpolated strings (with the literals in their holes), and the C++ digit
// separator (1'000), which opens no literal.
#include "enhancer/PNEnhancer.h"

namespace pelorn {

// A single quote between two digits of a number, as in 1'000 or 0xffe0'0000.
// inNumber tells whether the word that ends before i begins with a digit,
// which keeps u8'a' a character literal.
bool PNEnhancer::isDigitSeparator(const std::string& line, size_t i, bool inNumber) const
{
    return isCStyle() && inNumber && i > 0 && i + 1 < line.size() && isHexDigitChar(line[i - 1])
           && isHexDigitChar(line[i + 1]);
}

// The quote at i opens a literal: records its kind in shape and returns the
// position of the last character of the opening sequence.
size_t PNEnhancer::openLiteral(const std::string& line, size_t i, LiteralShape& shape) const
{
    shape.kind = LK_PLAIN;
    shape.quoteRun = 0;
    shape.rawDelimiter.clear();
    if (line[i] != '"')
        return i;

    if (isCStyle())
    {
        const size_t paren = findRawStringParen(line, i);
        if (paren == std::string::npos)
            return i;    // not a raw string: read it as a plain one
        shape.kind = LK_RAW;
        shape.rawDelimiter.assign(line, i + 1, paren - (i + 1));
        return paren;
    }

    if (isJavaStyle())
    {
        if (quoteRunLength(line, i) >= 3)
        {
            shape.kind = LK_TEXT_BLOCK;
            return i + 2;
        }
        return i;
    }

    if (isSharpStyle())
    {
        bool verbatim = false;
        if (opensInterpolatedString(line, i, verbatim) && (verbatim || quoteRunLength(line, i) < 3))
        {
            shape.kind = LK_INTERPOLATED;
            shape.interpolation.open(verbatim);
            return i;
        }
        if (i > 0 && (line[i - 1] == '@' || (line[i - 1] == '$' && i > 1 && line[i - 2] == '@')))
        {
            shape.kind = LK_VERBATIM;
            return i;
        }
        const size_t run = quoteRunLength(line, i);
        if (run >= 3)
        {
            shape.kind = LK_SHARP_RAW;
            shape.quoteRun = run;
            return i + run - 1;
        }
    }
    return i;
}

// The position of the last character that closes the open literal, searching
// from position from, or npos when the literal goes on past the line.
size_t PNEnhancer::findLiteralEnd(const std::string& line, size_t from, char quoteChar,
                                  LiteralShape& shape) const
{
    const size_t npos = std::string::npos;
    switch (shape.kind)
    {
    case LK_PLAIN:
        for (size_t j = from; j < line.size(); ++j)
        {
            if (line[j] == '\\')
                ++j;
            else if (line[j] == quoteChar)
                return j;
        }
        return npos;

    case LK_TEXT_BLOCK:
        for (size_t j = from; j < line.size(); ++j)
        {
            if (line[j] == '\\')
                ++j;
            else if (line[j] == '"' && line.compare(j, 3, "\"\"\"") == 0)
                return j + 2;
        }
        return npos;

    case LK_RAW:
        for (size_t j = line.find(')', from); j != npos; j = line.find(')', j + 1))
        {
            const size_t quote = j + 1 + shape.rawDelimiter.size();
            if (quote < line.size() && line[quote] == '"'
                    && line.compare(j + 1, shape.rawDelimiter.size(), shape.rawDelimiter) == 0)
                return quote;
        }
        return npos;

    case LK_SHARP_RAW:
        for (size_t j = from; j < line.size(); ++j)
        {
            if (line[j] != '"')
                continue;
            const size_t run = quoteRunLength(line, j);
            if (run >= shape.quoteRun)
                return j + run - 1;
            j += run - 1;
        }
        return npos;

    case LK_INTERPOLATED:
    {
        const size_t end = shape.interpolation.findEnd(line, from);
        return end == npos ? npos : end - 1;
    }

    case LK_VERBATIM:
        for (size_t j = from; j < line.size(); ++j)
        {
            if (line[j] != '"')
                continue;
            if (j + 1 < line.size() && line[j + 1] == '"')
                ++j;    // a doubled quote stands for one quote
            else
                return j;
        }
        return npos;
    }
    return npos;
}

} // namespace pelorn
