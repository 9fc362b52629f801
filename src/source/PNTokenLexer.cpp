// The token lexer: one scan per token form, each leaving p behind the token.
#include "source/PNTokenLexer.h"

#include <cstring>

namespace pelorn {

namespace {

// The languages, as the FileType values number them.
constexpr int LANG_C = 0;
constexpr int LANG_JAVA = 1;
constexpr int LANG_SHARP = 2;

// Interpolated C# strings nest through their holes; deeper than this a
// nested string is read as a plain one, which keeps the stack bounded.
constexpr int MAX_HOLE_DEPTH = 32;

enum : unsigned char
{
    SPACE = 1,       // blank, tab, vertical tab, form feed
    LINE_END = 2,    // CR, LF
    WORD_START = 4,  // letter, '_', '$', any byte of a multi-byte character
    DIGIT = 8
};

struct CharTable
{
    unsigned char bits[256] = {};
    constexpr CharTable()
    {
        bits[static_cast<unsigned char>(' ')] = SPACE;
        bits[static_cast<unsigned char>('\t')] = SPACE;
        bits[static_cast<unsigned char>('\v')] = SPACE;
        bits[static_cast<unsigned char>('\f')] = SPACE;
        bits[static_cast<unsigned char>('\r')] = LINE_END;
        bits[static_cast<unsigned char>('\n')] = LINE_END;
        for (int c = 'a'; c <= 'z'; ++c)
            bits[c] = WORD_START;
        for (int c = 'A'; c <= 'Z'; ++c)
            bits[c] = WORD_START;
        bits[static_cast<unsigned char>('_')] = WORD_START;
        bits[static_cast<unsigned char>('$')] = WORD_START;
        for (int c = 0x80; c < 256; ++c)
            bits[c] = WORD_START;
        for (int c = '0'; c <= '9'; ++c)
            bits[c] = DIGIT;
    }
};

constexpr CharTable g_chars;

inline unsigned char bitsOf(char ch)
{
    return g_chars.bits[static_cast<unsigned char>(ch)];
}

inline bool isLineEnd(char ch) { return (bitsOf(ch) & LINE_END) != 0; }
inline bool isDigit(char ch) { return (bitsOf(ch) & DIGIT) != 0; }

// A character of an identifier; '$' is one except in C#.
inline bool isWordChar(char ch, int language)
{
    return (bitsOf(ch) & (WORD_START | DIGIT)) != 0 && !(ch == '$' && language == LANG_SHARP);
}

inline bool isWordStart(char ch, int language)
{
    return (bitsOf(ch) & WORD_START) != 0 && !(ch == '$' && language == LANG_SHARP);
}

// The punctuators longer than one character, longest first, with the
// languages that have them (bits 1 << LANG_x).
struct Punctuator
{
    const char* text;
    unsigned char length;
    unsigned char languages;
};

constexpr unsigned char IN_C = 1 << LANG_C;
constexpr unsigned char IN_JAVA = 1 << LANG_JAVA;
constexpr unsigned char IN_SHARP = 1 << LANG_SHARP;
constexpr unsigned char IN_ALL = IN_C | IN_JAVA | IN_SHARP;

constexpr Punctuator g_punctuators[] = {
    {">>>=", 4, IN_JAVA | IN_SHARP},
    {">>>", 3, IN_JAVA | IN_SHARP},
    {">>=", 3, IN_ALL},
    {"<<=", 3, IN_ALL},
    {"<=>", 3, IN_C},
    {"->*", 3, IN_C},
    {"...", 3, IN_ALL},
    {"?\?=", 3, IN_SHARP},
    {">>", 2, IN_ALL},
    {">=", 2, IN_ALL},
    {"<<", 2, IN_ALL},
    {"<=", 2, IN_ALL},
    {"->", 2, IN_ALL},
    {"--", 2, IN_ALL},
    {"-=", 2, IN_ALL},
    {"++", 2, IN_ALL},
    {"+=", 2, IN_ALL},
    {"==", 2, IN_ALL},
    {"=>", 2, IN_SHARP},
    {"!=", 2, IN_ALL},
    {"&&", 2, IN_ALL},
    {"&=", 2, IN_ALL},
    {"||", 2, IN_ALL},
    {"|=", 2, IN_ALL},
    {"*=", 2, IN_ALL},
    {"/=", 2, IN_ALL},
    {"%=", 2, IN_ALL},
    {"^=", 2, IN_ALL},
    {"::", 2, IN_ALL},
    {".*", 2, IN_C},
    {"..", 2, IN_SHARP},
    {"##", 2, IN_C},
    {"??", 2, IN_SHARP},
    {"?.", 2, IN_SHARP},
    {"?[", 2, IN_SHARP},
};

// The C++ literal prefixes a quote may follow directly.
bool isStringPrefix(const char* begin, size_t length)
{
    switch (length)
    {
    case 1:
        return *begin == 'L' || *begin == 'u' || *begin == 'U';
    case 2:
        return begin[0] == 'u' && begin[1] == '8';
    default:
        return false;
    }
}

bool isRawPrefix(const char* begin, size_t length)
{
    return length >= 1 && begin[length - 1] == 'R' && (length == 1 || isStringPrefix(begin, length - 1));
}

} // namespace

PNTokenLexer::PNTokenLexer(const char* text, size_t length, int fileType)
    : p(text), limit(text + length), language(fileType)
{
    if (language != LANG_JAVA && language != LANG_SHARP)
        language = LANG_C;
}

bool PNTokenLexer::atSplice() const
{
    return *p == '\\' && p + 1 < limit && isLineEnd(p[1]);
}

// p is at CR or LF: takes CR LF, CR or LF as one line end.
void PNTokenLexer::takeLineEnd()
{
    if (*p == '\r' && p + 1 < limit && p[1] == '\n')
        ++p;
    ++p;
    ++lineNumber;
}

// Skips white space and splices; stops at the line end that closes a
// directive line.
void PNTokenLexer::skipSpace()
{
    while (p < limit)
    {
        unsigned char bits = bitsOf(*p);
        if (bits & SPACE)
            ++p;
        else if (bits & LINE_END)
        {
            if (directive)
                return;
            takeLineEnd();
            lineStart = true;
        }
        else if (atSplice())
        {
            ++p;
            takeLineEnd();
        }
        else
            return;
    }
}

PNToken PNTokenLexer::next()
{
    skipSpace();
    PNToken token;
    token.line = lineNumber;
    token.begin = p;
    if (p == limit || isLineEnd(*p))
    {
        if (directive)
        {
            // The end of the directive line; its line end is taken here.
            token.kind = PNTokenKind::DirectiveEnd;
            token.inDirective = true;
            token.end = p;
            directive = false;
            if (p < limit)
            {
                takeLineEnd();
                lineStart = true;
            }
            return token;
        }
        token.end = p;
        return token;
    }

    const char ch = *p;
    const char after = p + 1 < limit ? p[1] : '\0';
    token.kind = PNTokenKind::Punctuator;
    if (ch == '/' && after == '/')
    {
        scanLineComment();
        token.kind = PNTokenKind::Comment;
    }
    else if (ch == '/' && after == '*')
    {
        scanBlockComment();
        token.kind = PNTokenKind::Comment;
    }
    else
    {
        if (ch == '#' && lineStart && language != LANG_JAVA)
            directive = true;
        lineStart = false;
        if (language == LANG_SHARP && (ch == '$' || ch == '@') && scanSharpLiteral(0))
            token.kind = PNTokenKind::Literal;
        else if (language == LANG_SHARP && ch == '@' && isWordStart(after, language))
        {
            ++p;
            scanWord();
            token.kind = PNTokenKind::Word;
        }
        else if (isWordStart(ch, language))
        {
            scanWord();
            token.kind = PNTokenKind::Word;
            const size_t length = static_cast<size_t>(p - token.begin);
            if (language == LANG_C && p < limit && (*p == '"' || *p == '\''))
            {
                if (*p == '"' && isRawPrefix(token.begin, length))
                {
                    scanCppRaw();
                    token.kind = PNTokenKind::Literal;
                }
                else if (isStringPrefix(token.begin, length))
                {
                    scanQuoted(*p);
                    token.kind = PNTokenKind::Literal;
                }
            }
            else if (language == LANG_JAVA && length == 3 && memcmp(token.begin, "non", 3) == 0
                     && limit - p >= 7 && memcmp(p, "-sealed", 7) == 0
                     && (p + 7 == limit || !isWordChar(p[7], language)))
                p += 7;
        }
        else if (isDigit(ch) || (ch == '.' && isDigit(after)))
        {
            scanNumber();
            token.kind = PNTokenKind::Number;
        }
        else if (ch == '"' || ch == '\'')
        {
            if (ch == '"' && language == LANG_SHARP)
                scanSharpLiteral(0);
            else if (ch == '"' && language == LANG_JAVA && limit - p >= 3 && p[1] == '"' && p[2] == '"')
                scanTextBlock();
            else
                scanQuoted(ch);
            token.kind = PNTokenKind::Literal;
        }
        else
            p += punctuatorLength();
    }
    token.end = p;
    token.inDirective = directive;
    return token;
}

// A line comment runs to the line end; a splice carries it onto the next line.
void PNTokenLexer::scanLineComment()
{
    p += 2;
    while (p < limit)
    {
        if (isLineEnd(*p))
            return;
        if (atSplice())
        {
            ++p;
            takeLineEnd();
        }
        else
            ++p;
    }
}

void PNTokenLexer::scanBlockComment()
{
    p += 2;
    while (p < limit)
    {
        if (*p == '*' && p + 1 < limit && p[1] == '/')
        {
            p += 2;
            return;
        }
        if (isLineEnd(*p))
            takeLineEnd();
        else
            ++p;
    }
}

// A string or character literal from its opening quote: a backslash escapes
// the next character (a line end too); an unescaped line end ends an
// unclosed literal before it.
void PNTokenLexer::scanQuoted(char quote)
{
    ++p;
    while (p < limit)
    {
        const char ch = *p;
        if (ch == quote)
        {
            ++p;
            scanSuffix();
            return;
        }
        if (isLineEnd(ch))
            return;
        if (ch == '\\' && p + 1 < limit)
        {
            ++p;
            if (isLineEnd(*p))
            {
                takeLineEnd();
                continue;
            }
        }
        ++p;
    }
}

// The characters of a user-defined literal suffix or a C# u8 suffix.
void PNTokenLexer::scanSuffix()
{
    while (p < limit && isWordChar(*p, language))
        ++p;
}

// R"delim( ... )delim": p is at the quote. A delimiter that is not one
// (too long, or holding a blank, a parenthesis or a backslash) leaves an
// ordinary string.
void PNTokenLexer::scanCppRaw()
{
    const char* const open = p + 1;
    const char* q = open;
    while (q < limit && q - open <= 16 && *q != '(')
    {
        if (*q == ' ' || *q == ')' || *q == '\\' || (bitsOf(*q) & (SPACE | LINE_END)) != 0)
            break;
        ++q;
    }
    if (q >= limit || *q != '(' || q - open > 16)
    {
        scanQuoted('"');
        return;
    }
    const size_t delimiterLength = static_cast<size_t>(q - open);
    p = q + 1;
    while (p < limit)
    {
        if (*p == ')' && static_cast<size_t>(limit - p) > delimiterLength + 1
            && memcmp(p + 1, open, delimiterLength) == 0 && p[delimiterLength + 1] == '"')
        {
            p += delimiterLength + 2;
            scanSuffix();
            return;
        }
        if (isLineEnd(*p))
            takeLineEnd();
        else
            ++p;
    }
}

// A C# string starting at p: "...", @"...", $"...", $@"...", @$"..." and
// raw """...""" with any number of '$'. Returns false, moving nothing, when
// p starts none of them.
bool PNTokenLexer::scanSharpLiteral(int depth)
{
    const char* q = p;
    size_t dollars = 0;
    bool verbatim = false;
    if (*q == '@')
    {
        verbatim = true;
        ++q;
    }
    while (q < limit && *q == '$')
    {
        ++dollars;
        ++q;
    }
    if (!verbatim && dollars > 0 && q < limit && *q == '@')
    {
        verbatim = true;
        ++q;
    }
    if (q >= limit || *q != '"')
        return false;
    if (!verbatim && limit - q >= 3 && q[1] == '"' && q[2] == '"')
    {
        size_t quotes = 0;
        while (q + quotes < limit && q[quotes] == '"')
            ++quotes;
        p = q;
        scanQuoteRun(quotes);
        return true;
    }
    p = q;
    if (dollars == 0)
    {
        if (verbatim)
            scanVerbatim();
        else
            scanQuoted('"');
    }
    else
        scanInterpolated(verbatim, depth);
    return true;
}

// A raw string: quotes opening quotes, closed by as many.
void PNTokenLexer::scanQuoteRun(size_t quotes)
{
    p += quotes;
    while (p < limit)
    {
        if (*p == '"')
        {
            size_t run = 0;
            while (p + run < limit && p[run] == '"')
                ++run;
            p += run;
            if (run >= quotes)
            {
                scanSuffix();
                return;
            }
        }
        else if (isLineEnd(*p))
            takeLineEnd();
        else
            ++p;
    }
}

// @"...": "" is a quote; line ends belong to the string.
void PNTokenLexer::scanVerbatim()
{
    ++p;
    while (p < limit)
    {
        if (*p == '"')
        {
            ++p;
            if (p < limit && *p == '"')
            {
                ++p;
                continue;
            }
            scanSuffix();
            return;
        }
        if (isLineEnd(*p))
            takeLineEnd();
        else
            ++p;
    }
}

// $"..." and $@"...": "{{" and "}}" are braces, "{" opens a hole of code.
void PNTokenLexer::scanInterpolated(bool verbatim, int depth)
{
    ++p;
    while (p < limit)
    {
        const char ch = *p;
        if (ch == '"')
        {
            ++p;
            if (verbatim && p < limit && *p == '"')
            {
                ++p;
                continue;
            }
            return;
        }
        if (ch == '{' || ch == '}')
        {
            if (p + 1 < limit && p[1] == ch)
                p += 2;
            else if (ch == '{')
            {
                ++p;
                scanHole(depth + 1);
            }
            else
                ++p;
            continue;
        }
        if (isLineEnd(ch))
        {
            if (!verbatim)
                return;
            takeLineEnd();
            continue;
        }
        if (ch == '\\' && !verbatim && p + 1 < limit)
        {
            ++p;
            if (isLineEnd(*p))
            {
                takeLineEnd();
                continue;
            }
        }
        ++p;
    }
}

// The code of a hole up to its closing brace, strings and nested brackets
// included.
void PNTokenLexer::scanHole(int depth)
{
    size_t nesting = 0;
    while (p < limit)
    {
        const char ch = *p;
        if (ch == '}' && nesting == 0)
        {
            ++p;
            return;
        }
        if (ch == '(' || ch == '[' || ch == '{')
            ++nesting;
        else if ((ch == ')' || ch == ']' || ch == '}') && nesting > 0)
            --nesting;
        if (ch == '"' || ch == '$' || ch == '@')
        {
            if (depth < MAX_HOLE_DEPTH)
            {
                if (scanSharpLiteral(depth))
                    continue;
            }
            else if (ch == '"')
            {
                scanQuoted('"');
                continue;
            }
        }
        else if (ch == '\'')
        {
            scanQuoted('\'');
            continue;
        }
        else if (ch == '/' && p + 1 < limit && p[1] == '*')
        {
            scanBlockComment();
            continue;
        }
        if (isLineEnd(ch))
            takeLineEnd();
        else
            ++p;
    }
}

// A Java text block: """ to """, with backslash escapes.
void PNTokenLexer::scanTextBlock()
{
    p += 3;
    while (p < limit)
    {
        if (*p == '"' && limit - p >= 3 && p[1] == '"' && p[2] == '"')
        {
            p += 3;
            return;
        }
        if (*p == '\\' && p + 1 < limit)
        {
            ++p;
            if (isLineEnd(*p))
            {
                takeLineEnd();
                continue;
            }
            ++p;
            continue;
        }
        if (isLineEnd(*p))
            takeLineEnd();
        else
            ++p;
    }
}

// A number: digits, letters, '_' and dots, a sign after an exponent letter,
// and in C and C++ the digit separator '. In C# a dot belongs to a number only
// before a digit (1..^1 is a range).
void PNTokenLexer::scanNumber()
{
    const bool hex = p + 1 < limit && *p == '0' && (p[1] == 'x' || p[1] == 'X');
    while (p < limit)
    {
        const char ch = *p;
        const char after = p + 1 < limit ? p[1] : '\0';
        if ((after == '+' || after == '-')
            && (language == LANG_C ? (ch == 'e' || ch == 'E' || ch == 'p' || ch == 'P')
                                   : hex ? (ch == 'p' || ch == 'P') : (ch == 'e' || ch == 'E')))
            p += 2;
        else if (ch == '.')
        {
            if (language == LANG_SHARP && !isDigit(after))
                return;
            ++p;
        }
        else if (ch == '\'' && language == LANG_C && isWordChar(after, language))
            p += 2;
        else if (isWordChar(ch, language))
            ++p;
        else
            return;
    }
}

void PNTokenLexer::scanWord()
{
    ++p;
    while (p < limit && isWordChar(*p, language))
        ++p;
}

// The length of the punctuator at p: the longest this language knows, or
// one byte.
size_t PNTokenLexer::punctuatorLength() const
{
    const size_t left = static_cast<size_t>(limit - p);
    const unsigned char mine = static_cast<unsigned char>(1 << language);
    for (const Punctuator& candidate : g_punctuators)
    {
        if (candidate.text[0] != *p || candidate.length > left || (candidate.languages & mine) == 0)
            continue;
        if (memcmp(candidate.text, p, candidate.length) != 0)
            continue;
        // ?. before a digit is a conditional and a number (a?.5:b).
        if (candidate.text[0] == '?' && candidate.text[1] == '.' && left > 2 && isDigit(p[2]))
            continue;
        return candidate.length;
    }
    return 1;
}

} // namespace pelorn
