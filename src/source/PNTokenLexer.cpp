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

// A raw interpolated C# string opens with a few '$'; a longer run is no
// string.
constexpr size_t MAX_DOLLARS = 16;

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
    // dollar: whether '$' is a letter ('$' opens C#'s interpolated strings).
    constexpr explicit CharTable(bool dollar)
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
        if (dollar)
            bits[static_cast<unsigned char>('$')] = WORD_START;
        for (int c = 0x80; c < 256; ++c)
            bits[c] = WORD_START;
        for (int c = '0'; c <= '9'; ++c)
            bits[c] = DIGIT;
    }
};

constexpr CharTable g_chars(true);
constexpr CharTable g_sharpChars(false);

// What skim makes of a byte: plain code, white space, a line end, or a
// byte the lexer must see (quotes, '/', '\\', '#', and C#'s '$' and '@').
enum : unsigned char
{
    SKIM_PLAIN = 0,
    SKIM_BLANK = 1,
    SKIM_LINE_END = 2,
    SKIM_SPECIAL = 3,
    SKIM_BRACE = 4  // code, counted
};

struct SkimTable
{
    unsigned char kinds[256] = {};
    constexpr SkimTable(bool sharp, bool braces)
    {
        kinds[static_cast<unsigned char>(' ')] = SKIM_BLANK;
        kinds[static_cast<unsigned char>('\t')] = SKIM_BLANK;
        kinds[static_cast<unsigned char>('\v')] = SKIM_BLANK;
        kinds[static_cast<unsigned char>('\f')] = SKIM_BLANK;
        kinds[static_cast<unsigned char>('\r')] = SKIM_LINE_END;
        kinds[static_cast<unsigned char>('\n')] = SKIM_LINE_END;
        kinds[static_cast<unsigned char>('"')] = SKIM_SPECIAL;
        kinds[static_cast<unsigned char>('\'')] = SKIM_SPECIAL;
        kinds[static_cast<unsigned char>('/')] = SKIM_SPECIAL;
        kinds[static_cast<unsigned char>('\\')] = SKIM_SPECIAL;
        kinds[static_cast<unsigned char>('#')] = SKIM_SPECIAL;
        if (sharp)
        {
            kinds[static_cast<unsigned char>('$')] = SKIM_SPECIAL;
            kinds[static_cast<unsigned char>('@')] = SKIM_SPECIAL;
        }
        if (braces)
        {
            kinds[static_cast<unsigned char>('{')] = SKIM_BRACE;
            kinds[static_cast<unsigned char>('}')] = SKIM_BRACE;
        }
    }
};

// By language (C and Java, C#) and by whether braces are counted.
constexpr SkimTable g_skimTables[2][2] = {{SkimTable(false, false), SkimTable(false, true)},
                                          {SkimTable(true, false), SkimTable(true, true)}};

inline unsigned char bitsOf(char ch)
{
    return g_chars.bits[static_cast<unsigned char>(ch)];
}

inline bool isLineEnd(char ch) { return (bitsOf(ch) & LINE_END) != 0; }
inline bool isDigit(char ch) { return (bitsOf(ch) & DIGIT) != 0; }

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
    : p(text), first(text), limit(text + length), language(fileType)
{
    if (language != LANG_JAVA && language != LANG_SHARP)
        language = LANG_C;
    chars = language == LANG_SHARP ? g_sharpChars.bits : g_chars.bits;
}

// A character of an identifier, and one that may start it.
inline bool PNTokenLexer::wordChar(char ch) const
{
    return (chars[static_cast<unsigned char>(ch)] & (WORD_START | DIGIT)) != 0;
}

inline bool PNTokenLexer::wordStart(char ch) const
{
    return (chars[static_cast<unsigned char>(ch)] & WORD_START) != 0;
}

// A backslash before a line end splices the lines, in C and C++ only.
bool PNTokenLexer::atSplice() const
{
    return *p == '\\' && language == LANG_C && p + 1 < limit && isLineEnd(p[1]);
}

// p is at CR or LF: takes CR LF, CR or LF as one line end.
void PNTokenLexer::stepOver()
{
    if (isLineEnd(*p))
        takeLineEnd();
    else
        ++p;
}

void PNTokenLexer::takeLineEnd()
{
    if (*p == '\r' && p + 1 < limit && p[1] == '\n')
        ++p;
    ++p;
    ++lineNumber;
}

inline void PNTokenLexer::scanWord()
{
    ++p;
    while (p < limit && wordChar(*p))
        ++p;
}

PNToken PNTokenLexer::next()
{
    // White space: blanks are the common case, taken first.
    while (p < limit)
    {
        const unsigned char bits = chars[static_cast<unsigned char>(*p)];
        if (bits & SPACE)
            ++p;
        else if (bits & LINE_END)
        {
            if (directive)
                break;
            takeLineEnd();
            lineStart = true;
        }
        else if (*p == '\\' && atSplice())
        {
            ++p;
            takeLineEnd();
        }
        else
            break;
    }
    PNToken token;
    token.line = lineNumber;
    token.begin = p;
    if (p == limit || isLineEnd(*p))
    {
        token.end = p;
        if (directive)
        {
            // The end of the directive line; its line end is taken here.
            token.kind = PNTokenKind::DirectiveEnd;
            token.inDirective = true;
            directive = false;
            if (p < limit)
            {
                takeLineEnd();
                lineStart = true;
            }
        }
        return token;
    }

    const char ch = *p;
    const unsigned char bits = chars[static_cast<unsigned char>(ch)];
    if (bits & WORD_START)
    {
        lineStart = false;
        scanWord();
        token.kind = PNTokenKind::Word;
        if (p < limit && (*p == '"' || *p == '\'' || *p == '-'))
            scanWordJoint(token);
    }
    else if (bits & DIGIT)
    {
        lineStart = false;
        scanNumber();
        token.kind = PNTokenKind::Number;
    }
    else
    {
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
            else if (language == LANG_SHARP && ch == '@' && wordStart(after))
            {
                ++p;
                scanWord();
                token.kind = PNTokenKind::Word;
            }
            else if (ch == '.' && isDigit(after))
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
    }
    token.end = p;
    token.inDirective = directive;
    return token;
}

// A word followed directly by a quote or a dash: a C++ literal's prefix
// (u8"x", R"(x)") or Java's non-sealed.
void PNTokenLexer::scanWordJoint(PNToken& token)
{
    const size_t length = static_cast<size_t>(p - token.begin);
    if (language == LANG_C && *p != '-')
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
    else if (language == LANG_JAVA && *p == '-' && length == 3 && memcmp(token.begin, "non", 3) == 0
             && limit - p >= 7 && memcmp(p, "-sealed", 7) == 0 && (p + 7 == limit || !wordChar(p[7])))
        p += 7;
}

// Whether the token ending at end may stand before a brace that is added
// or removed: ')', ';', '}', else or do.
inline bool PNTokenLexer::mayLeadBrace(const char* end) const
{
    const char ch = end[-1];
    if (ch == ')' || ch == ';' || ch == '}')
        return true;
    if (ch != 'e' && ch != 'o')
        return false;
    const char* begin = end - 1;
    while (begin > first && wordChar(begin[-1]) && end - begin <= 4)
        --begin;
    const size_t length = static_cast<size_t>(end - begin);
    return (length == 4 && memcmp(begin, "else", 4) == 0) || (length == 2 && memcmp(begin, "do", 2) == 0);
}

bool PNTokenLexer::skim(const char* stop, bool braces, const char*& scanned, long& depth, Position& rewind,
                        bool& passedCode)
{
    const unsigned char* const kinds = g_skimTables[language == LANG_SHARP][braces].kinds;
    stop -= 4;
    const char* q = p;
    bool start = lineStart;
    bool inDirective = directive;
    size_t lines = lineNumber;
    // The places to stop at: white space after code, the last one and the
    // one before it, with the state there.
    struct Mark
    {
        const char* at = nullptr;
        bool start = false;
        bool directive = false;
        size_t lines = 0;
        long depth = 0;
        bool code = false;
    };
    long braceDepth = 0;
    bool code = false;  // code outside directive lines passed
    Mark last;
    Mark before;
    bool afterCode = true;
    while (q < stop)
    {
        unsigned char kind = kinds[static_cast<unsigned char>(*q)];
        if (kind == SKIM_PLAIN)
        {
            // A run of code, taken in one go.
            do
                ++q;
            while (q < stop && (kind = kinds[static_cast<unsigned char>(*q)]) == SKIM_PLAIN);
            start = false;
            afterCode = true;
            code = code || !inDirective;
            if (q == stop)
                break;
        }
        if (kind == SKIM_SPECIAL)
            break;
        if (kind == SKIM_BRACE)
        {
            // A brace of a directive line is no block's.
            if (!inDirective)
            {
                braceDepth += *q == '{' ? 1 : -1;
                code = true;
            }
            start = false;
            afterCode = true;
            ++q;
            continue;
        }
        if (afterCode)
        {
            before = last;
            last = {q, start, inDirective, lines, braceDepth, code};
            afterCode = false;
        }
        if (kind == SKIM_BLANK)
            ++q;
        else
        {
            // A line end, the end of a directive line too.
            if (*q == '\r' && q + 1 < limit && q[1] == '\n')
                ++q;
            ++q;
            ++lines;
            start = true;
            inDirective = false;
        }
    }
    scanned = q;
    // With braces, the token before the place stopped at may have to be
    // known (when it may lead a brace): it is cut again from the place before.
    const bool leads = braces && last.at != nullptr && last.at > first && mayLeadBrace(last.at);
    if (leads && before.at == nullptr)
        return false;
    const Mark& mark = last;
    if (mark.at == nullptr)
        return false;
    // Past a directive line only, the token before is still the one it was,
    // and so is the place to cut it again from.
    if (mark.code)
        rewind = leads ? Position{before.at, before.directive, before.start} : Position();
    p = mark.at;
    lineStart = mark.start;
    directive = mark.directive;
    lineNumber = mark.lines;
    depth += mark.depth;
    passedCode = mark.code;
    return true;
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
        stepOver();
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
    while (p < limit && wordChar(*p))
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
        stepOver();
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
    while (q < limit && *q == '$' && dollars <= MAX_DOLLARS)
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
        stepOver();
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
        stepOver();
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
        else if (ch == '\'' && language == LANG_C && wordChar(after))
            p += 2;
        else if (wordChar(ch))
            ++p;
        else
            return;
    }
}

// The length of the punctuator at p: the longest this language knows, or
// one byte.
size_t PNTokenLexer::punctuatorLength() const
{
    const size_t left = static_cast<size_t>(limit - p);
    const char c1 = left > 1 ? p[1] : '\0';
    const char c2 = left > 2 ? p[2] : '\0';
    const bool cpp = language == LANG_C;
    const bool sharp = language == LANG_SHARP;
    switch (*p)
    {
    case '>':
        if (c1 == '>')
        {
            if (c2 == '>' && !cpp)  // >>> and >>>= of Java and C#
                return left > 3 && p[3] == '=' ? 4 : 3;
            return c2 == '=' ? 3 : 2;
        }
        return c1 == '=' ? 2 : 1;
    case '<':
        if (c1 == '<')
            return c2 == '=' ? 3 : 2;
        if (c1 == '=')
            return cpp && c2 == '>' ? 3 : 2;  // <=>
        return 1;
    case '-':
        if (c1 == '>')
            return cpp && c2 == '*' ? 3 : 2;  // ->*
        return c1 == '-' || c1 == '=' ? 2 : 1;
    case '.':
        if (c1 == '.')
            return c2 == '.' ? 3 : sharp ? 2 : 1;  // ... and C#'s range ..
        return cpp && c1 == '*' ? 2 : 1;         // .*
    case '?':
        if (!sharp)
            return 1;
        if (c1 == '?')
            return c2 == '=' ? 3 : 2;  // ?? and ??=
        // ?. before a digit is a conditional and a number (a?.5:b).
        if (c1 == '.')
            return isDigit(c2) ? 1 : 2;
        return c1 == '[' ? 2 : 1;
    case '=':
        return c1 == '=' || (sharp && c1 == '>') ? 2 : 1;
    case '+':
        return c1 == '+' || c1 == '=' ? 2 : 1;
    case '&':
        return c1 == '&' || c1 == '=' ? 2 : 1;
    case '|':
        return c1 == '|' || c1 == '=' ? 2 : 1;
    case '!':
    case '*':
    case '/':
    case '%':
    case '^':
        return c1 == '=' ? 2 : 1;
    case ':':
        return c1 == ':' ? 2 : 1;
    case '#':
        return cpp && c1 == '#' ? 2 : 1;
    default:
        return 1;
    }
}

} // namespace pelorn
