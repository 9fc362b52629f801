// PNTokenLexer: the tokens of a C, C++, Java or C# text, one at a time, read
// in place. It knows what the formatter must keep whole: identifiers and
// keywords (Java's non-sealed as one word, C#'s @name), numbers with their
// digit separators and exponent signs, every literal form (prefixed and raw
// C++ strings, C# verbatim, interpolated and raw strings with their holes,
// Java text blocks), comments, punctuators by longest match, and the end of
// a directive line. White space, line ends and backslash splices outside
// literals and line comments separate tokens and are not returned.
#ifndef PELORN_SOURCE_PNTOKENLEXER_H
#define PELORN_SOURCE_PNTOKENLEXER_H

#include <cstddef>

namespace pelorn {

enum class PNTokenKind : unsigned char
{
    End,           // the end of the text, returned again on every call after
    Word,          // identifier or keyword
    Number,
    Literal,       // string or character literal, prefix and suffix included
    Punctuator,    // operator or punctuation; any other single byte
    Comment,       // a block or line comment
    DirectiveEnd   // the line end that closes a directive line (empty text)
};

struct PNToken
{
    PNTokenKind kind = PNTokenKind::End;
    const char* begin = nullptr;
    const char* end = nullptr;
    size_t line = 0;           // the line it starts on, from 1
    bool inDirective = false;  // part of a directive line

    size_t size() const { return static_cast<size_t>(end - begin); }
    bool is(char ch) const { return end - begin == 1 && *begin == ch; }
};

class PNTokenLexer
{
public:
    // fileType is a FileType value; the text must outlive the lexer. A copy
    // of a lexer reads on from the same place independently (look-ahead).
    PNTokenLexer(const char* text, size_t length, int fileType);

    PNToken next();

    // The start and the end of the text.
    const char* begin() const { return first; }
    const char* end() const { return limit; }

    // The line the lexer has reached, from 1.
    size_t line() const { return lineNumber; }

    // Where the lexer is: what the next token depends on besides the text.
    struct Position
    {
        const char* at = nullptr;
        bool directive = false;
        bool lineStart = true;
    };
    Position position() const { return {p, directive, lineStart}; }
    const char* at() const { return p; }
    // Reads on from at, in the state of a position (another lexer's, where
    // the two texts hold the same bytes). The lines passed over so are not
    // counted.
    void resume(const Position& from, const char* at)
    {
        p = at;
        directive = from.directive;
        lineStart = from.lineStart;
    }
    // How many bytes past the end of token, one of its own, the lexer may
    // have looked at to cut it.
    size_t lookAheadOf(const PNToken& token) const
    {
        switch (token.kind)
        {
        case PNTokenKind::Word:
        {
            // A quote or a dash after a word is looked at for a prefix or
            // for non-sealed.
            const char after = token.end < limit ? *token.end : '\0';
            return after == '"' || after == '\'' || after == '-' ? 8 : 1;
        }
        case PNTokenKind::Punctuator:
            // C#'s '$' and '@' may open a string after a run of '$'.
            return *token.begin == '$' || *token.begin == '@' ? 20 : 3;
        case PNTokenKind::Literal:
            // A raw string's delimiter is looked for up to 16 bytes on.
            return 20;
        default:
            return 2;
        }
    }

    // Moves over plain code (no literal, comment, directive opener or
    // splice) towards stop without cutting it into tokens, up to the last
    // white space after code that it passes at least 4 bytes before stop.
    // The tokens passed are not returned. Returns false, moving nothing,
    // when it found no such place. Lines are counted. scanned is set to
    // where it stopped looking: a skim from before there finds nothing new.
    // With braces, the braces passed outside directive lines are added to
    // depth, '{' as 1 and '}' as -1, and where the token before the place
    // stopped at may lead a brace (a ')', ';', '}', else or do), rewind is
    // set to an earlier place from which a lexer cuts it again (else its at
    // is null). passedCode tells whether code outside directive lines was
    // passed.
    bool skim(const char* stop, bool braces, const char*& scanned, long& depth, Position& rewind,
              bool& passedCode);

private:
    void takeLineEnd();
    // One character inside a literal or comment, a line end counted as one.
    void stepOver();
    bool atSplice() const;
    void scanLineComment();
    void scanBlockComment();
    void scanQuoted(char quote);
    void scanCppRaw();
    void scanVerbatim();
    void scanInterpolated(bool verbatim, int depth);
    void scanHole(int depth);
    void scanQuoteRun(size_t quotes);
    void scanTextBlock();
    bool scanSharpLiteral(int depth);
    void scanSuffix();
    void scanNumber();
    void scanWord();
    void scanWordJoint(PNToken& token);
    size_t punctuatorLength() const;
    bool mayLeadBrace(const char* end) const;
    bool wordChar(char ch) const;
    bool wordStart(char ch) const;

    const char* p;
    const char* first;  // the start of the text
    const char* limit;
    size_t lineNumber = 1;
    int language;
    const unsigned char* chars;  // the character classes of the language
    bool directive = false;  // inside a directive line
    bool lineStart = true;   // no code token yet on this line
};

} // namespace pelorn

#endif
