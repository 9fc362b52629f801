// PNBase: the source language of an engine and the character and word tests
// shared by the indentation engine, the formatting engine and the enhancer.
#ifndef PELORN_VOCABULARY_PNBASE_H
#define PELORN_VOCABULARY_PNBASE_H

#include <cstddef>
#include <cstring>
#include <string>

#include "vocabulary/PNCharClass.h"

namespace pelorn {

// The source language. FT_C covers C and C++.
enum FileType : int
{
    FT_C = 0,
    FT_JAVA = 1,
    FT_SHARP = 2
};

class PNBase
{
public:
    PNBase() : fileType(FT_C) {}
    PNBase(const PNBase&) = default;
    PNBase& operator=(const PNBase&) = default;
    virtual ~PNBase();

    // Stores the file type (one of the FileType values).
    void init(int fileTypeArg) { fileType = fileTypeArg; }

    bool isCStyle() const { return fileType == FT_C; }
    bool isJavaStyle() const { return fileType == FT_JAVA; }
    bool isSharpStyle() const { return fileType == FT_SHARP; }

    // '0' to '9'.
    bool isDigit(char ch) const { return charclass::has(ch, charclass::DIGIT); }

    // Space and tab only.
    bool isWhiteSpace(char ch) const { return charclass::has(ch, charclass::BLANK); }

    // ASCII letters and digits, '.' and '_'; also '$' in Java and '@' in C#.
    // Bytes of 128 and above never are.
    bool isLegalNameChar(char ch) const
    {
        if (charclass::has(ch, charclass::NAME))
            return true;
        if (ch == '$')
            return fileType == FT_JAVA;
        if (ch == '@')
            return fileType == FT_SHARP;
        return false;
    }

    // ASCII punctuation other than { } ( ) [ ] ; , # \ ' and ".
    bool isCharPotentialOperator(char ch) const
    {
        return charclass::has(ch, charclass::OPERATOR);
    }

    // True when a word may begin at position i: the character there is a name
    // character and the one before it (a space at the start) is not.
    // i must lie inside the line.
    bool isCharPotentialHeader(const std::string& line, size_t i) const
    {
        if (i >= line.length())
            return false;
        const char prevCh = (i > 0) ? line[i - 1] : ' ';
        return !isLegalNameChar(prevCh) && isLegalNameChar(line[i]);
    }

    // find_first_not_of(" \t", from) and find_last_not_of(" \t") in place:
    // the blanks they pass are mostly none or a few.
    static size_t findNonBlank(const std::string& line, size_t from = 0)
    {
        const size_t length = line.length();
        for (size_t k = from; k < length; ++k)
        {
            if (line[k] != ' ' && line[k] != '\t')
                return k;
        }
        return std::string::npos;
    }
    static size_t findLastNonBlank(const std::string& line)
    {
        for (size_t k = line.length(); k > 0; --k)
        {
            if (line[k - 1] != ' ' && line[k - 1] != '\t')
                return k - 1;
        }
        return std::string::npos;
    }

    // The first character after position i that is neither a space nor a tab,
    // or a space when there is none.
    char peekNextChar(const std::string& line, int i) const;

    // The run of name characters that begins at position i (empty when the
    // character there is not a name character). i must not lie past the end.
    std::string getCurrentWord(const std::string& line, size_t i) const;

    // True when the two characters at position i are first and second (false
    // when fewer than two characters follow i).
    static bool isPairAt(const std::string& line, size_t i, char first, char second)
    {
        return i < line.length() && line.length() - i >= 2 && line[i] == first
               && line[i + 1] == second;
    }

    // findCommentClose(line, from): the '/' is looked for, being rarer than '*' in
    // the text of a comment (a Javadoc line begins with one).
    static size_t findCommentClose(const std::string& line, size_t from)
    {
        const size_t length = line.length();
        if (from >= length)
            return std::string::npos;
        const char* const text = line.data();
        const char* const end = text + length;
        for (const char* p = text + from + 1; p < end; ++p)
        {
            p = static_cast<const char*>(std::memchr(p, '/', static_cast<size_t>(end - p)));
            if (p == nullptr)
                break;
            if (p[-1] == '*')
                return static_cast<size_t>(p - 1 - text);
        }
        return std::string::npos;
    }

    // Literal shapes shared by the engines' quote tracking. A C++ raw string's
    // delimiter holds at most this many characters.
    static constexpr size_t maxRawDelimiterLength = 16;
    static bool isHexDigitChar(char ch)
    {
        return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
    }
    // Characters allowed in a raw string delimiter: printable ASCII other
    // than the space, the parentheses and the backslash.
    static bool isRawDelimiterChar(char ch)
    {
        return ch > ' ' && ch < 127 && ch != '(' && ch != ')' && ch != '\\';
    }
    // The number of '"' in the run that begins at i.
    static size_t quoteRunLength(const std::string& line, size_t i)
    {
        size_t end = i;
        while (end < line.size() && line[end] == '"')
            ++end;
        return end - i;
    }

    // The '(' that ends a C++ raw string opener whose quote is at i: R, LR,
    // uR, UR or u8R directly before the quote as a word of its own, then a
    // delimiter of at most maxRawDelimiterLength allowed characters. npos
    // when what stands there is no well-formed raw string opener.
    size_t findRawStringParen(const std::string& line, size_t i) const;

    // True when keyword stands at position i as a whole word that is not
    // followed by ',' or ')'. The character before i is not examined.
    // The first byte is tested here, so that most calls end without a call.
    bool findKeyword(const std::string& line, int i, const std::string& keyword) const
    {
        if (i < 0)
            return false;
        const size_t start = static_cast<size_t>(i);
        const size_t length = line.length();
        // The first byte first: most calls end on it.
        if (start < length && line[start] != keyword[0] && !keyword.empty())
            return false;
        if (length < start + keyword.length())
            return false;
        return isKeywordAt(line, start, keyword);
    }

    // Whether the word default from start to after in line is a switch
    // label: not a Java method modifier or annotation element value, nor a
    // C# default literal.
    bool isDefaultLabel(const std::string& line, size_t start, size_t after) const;

protected:
    int fileType;

private:
    // findKeyword once the keyword fits the line at start and its first byte
    // matches.
    bool isKeywordAt(const std::string& line, size_t start, const std::string& keyword) const;
};

} // namespace pelorn

#endif
