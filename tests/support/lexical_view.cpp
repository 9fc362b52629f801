/*
 * Reduces source text to what a formatter must keep: the code characters without blanks, the
 * comments without blanks and the literals exactly as written. Two texts that differ only in
 * layout outside literals therefore give equal views. One index moves forward through the text; at
 * each position the lexer decides whether a comment, a literal, a word or a single character
 * begins there, and the routine for it moves the index past what it took. Unclosed comments and
 * literals end at a line end or at the end of the text, so any input is read to its end.
 */
#include "support/lexical_view.h"

namespace pelorn::test {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Bytes from 128 up count as letters, which keeps UTF-8 names whole. The cast is needed because
// char may be signed.
bool isWordChar(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 128;
}

std::string withoutBlanks(const std::string& s, size_t from, size_t to)
{
    std::string out;
    for (size_t i = from; i < to; ++i)
        if (!isBlank(s[i]))
            out += s[i];
    return out;
}

// Holds a reference to the text, which must outlive the lexer.
class Lexer {
public:
    Lexer(const std::string& text, Language language) : t(text), lang(language) {}

    LexicalView run()
    {
        while (i < t.size()) {
            char c = t[i];
            // Comments are tried first, and only between tokens: the literal routines consume
            // their whole text, so "//" inside a string does not get here.
            if (c == '/' && peek(1) == '/') {
                lineComment();
            } else if (c == '/' && peek(1) == '*') {
                blockComment();
            } else if (c == '"' || c == '\'' || c == '@' || c == '$' || c == 'R' || c == 'L' ||
                       c == 'u' || c == 'U') {
                // A prefix letter that opens no literal is taken alone as code; the rest of its
                // word follows in the next rounds. The view is the same, as code is joined without
                // gaps.
                if (!literal())
                    code(c);
            } else if (isWordChar(c) || (c == '.' && isDigit(peek(1)))) {
                word();
            } else {
                code(c);
            }
        }
        return view;
    }

private:
    const std::string& t;
    Language lang;
    size_t i = 0;
    LexicalView view;

    // Gives NUL past the end, so callers can look ahead without checking the length.
    char peek(size_t k) const { return i + k < t.size() ? t[i + k] : '\0'; }

    void code(char c)
    {
        if (!isBlank(c))
            view.code += c;
        ++i;
    }

    // A word or number, taking digit separators as part of a number.
    void word()
    {
        bool number = isDigit(t[i]) || (t[i] == '.' && isDigit(peek(1)));
        size_t start = i;
        while (i < t.size()) {
            char c = t[i];
            if (isWordChar(c) || (number && c == '.')) {
                ++i;
            } else if (number && lang == Language::C && c == '\'' && i > start &&
                       isWordChar(t[i - 1]) && i + 1 < t.size() && isWordChar(t[i + 1])) {
                // A separator as in 1'000. Left to the main loop, the quote would open a character
                // literal and swallow the code after it.
                ++i;
            } else if (number && (c == '+' || c == '-') && i > start &&
                       (t[i - 1] == 'e' || t[i - 1] == 'E' || t[i - 1] == 'p' || t[i - 1] == 'P') &&
                       !(t[start] == '0' && start + 1 < t.size() && (t[start + 1] == 'x' || t[start + 1] == 'X') &&
                         (t[i - 1] == 'e' || t[i - 1] == 'E'))) {
                // The sign of an exponent, as in 1e+5 or 0x1p-3. In 0x1e+5 the e is a hex digit,
                // so the number ends before the plus.
                ++i;
            } else {
                break;
            }
        }
        view.code.append(t, start, i - start);
    }

    void lineComment()
    {
        size_t start = i;
        while (i < t.size() && t[i] != '\n' && t[i] != '\r') {
            // A backslash at the end of the line continues a C comment.
            if (lang == Language::C && t[i] == '\\' && (peek(1) == '\n' || peek(1) == '\r')) {
                // Skips the backslash with its line end, counting CR LF as one, so the next line
                // still belongs to the comment.
                i += (peek(1) == '\r' && peek(2) == '\n') ? 3 : 2;
                continue;
            }
            ++i;
        }
        view.comments.push_back(withoutBlanks(t, start, i));
    }

    void blockComment()
    {
        size_t start = i;
        size_t end = t.find("*/", i + 2);
        i = end == std::string::npos ? t.size() : end + 2;
        view.comments.push_back(withoutBlanks(t, start, i));
    }

    // A literal goes into the code as well as into its own list, so moving it past other code
    // shows as a difference. Its blanks are kept in both.
    void finishLiteral(size_t start)
    {
        view.literals.push_back(t.substr(start, i - start));
        view.code.append(t, start, i - start);
    }

    // Quoted text from i (at the quote) with backslash escapes, ending at
    // the closing quote or, for ordinary strings, the end of the line.
    void escaped(char quote)
    {
        ++i;
        while (i < t.size()) {
            char c = t[i];
            if (c == '\\') {
                // An escaped character is skipped unseen, so \" does not close the string and a
                // backslash before a line end continues it.
                i += (peek(1) == '\r' && peek(2) == '\n') ? 3 : 2;
                continue;
            }
            if (c == quote) {
                ++i;
                return;
            }
            if (c == '\n' || c == '\r')
                return;
            ++i;
        }
        // A backslash as the last character moves i one past the end, and the callers cut the
        // literal at i.
        if (i > t.size())
            i = t.size();
    }

    // Tries a literal at i; false when what is there is not one.
    bool literal()
    {
        size_t start = i;
        char c = t[i];
        if (c == '\'') {
            // In C and C++ a quote right after a digit is a separator, handled by word().
            escaped('\'');
            finishLiteral(start);
            return true;
        }
        if (c == '"') {
            size_t run = 0;
            while (peek(run) == '"')
                ++run;
            // Two quotes are an empty string and go to escaped(); it takes three to open a text
            // block or raw string.
            if (lang == Language::Java && run >= 3) {
                textBlock();
            } else if (lang == Language::Sharp && run >= 3) {
                sharpRaw(run);
            } else {
                escaped('"');
            }
            finishLiteral(start);
            return true;
        }
        if (lang == Language::Sharp && (c == '@' || c == '$')) {
            size_t k = 0;
            bool verbatim = false;
            // Accepts the prefix characters in either order, as in $@"..." and @$"...". One @
            // among them makes the string verbatim, unless three quotes follow.
            while (peek(k) == '@' || peek(k) == '$') {
                verbatim = verbatim || peek(k) == '@';
                ++k;
            }
            if (peek(k) != '"')
                return false;
            i += k;
            size_t run = 0;
            while (peek(run) == '"')
                ++run;
            if (run >= 3)
                sharpRaw(run);
            else if (verbatim)
                sharpVerbatim();
            else
                escaped('"');
            finishLiteral(start);
            return true;
        }
        if (lang == Language::C && (c == 'R' || c == 'L' || c == 'u' || c == 'U')) {
            // In uu"x" the second u is the end of a name, not a prefix, so the string starts at
            // the quote.
            if (start > 0 && isWordChar(t[start - 1]))
                return false;
            // k counts the prefix characters before the quote: for u8R"(x)" it is 2 for u8 and
            // then 3 with the R.
            size_t k = 0;
            if (c == 'u' && peek(1) == '8')
                k = 2;
            else if (c != 'R')
                k = 1;
            bool raw = peek(k) == 'R';
            if (raw)
                ++k;
            char q = peek(k);
            if (q != '"' && !(q == '\'' && !raw))
                return false;
            if (k == 0)
                return false;
            i += k;
            if (raw)
                cppRaw();
            else
                escaped(q);
            finishLiteral(start);
            return true;
        }
        return false;
    }

    void cppRaw()
    {
        size_t open = t.find('(', i + 1);
        // open - i - 1 is the length of the delimiter, which C++ limits to 16 characters. Without
        // a valid opening the text is read as an ordinary string.
        if (open == std::string::npos || open - i - 1 > 16) {
            escaped('"');
            return;
        }
        // For R"xy(...)xy" the closing text is )xy", so a quote or parenthesis inside does not end
        // the literal.
        std::string close = ")" + t.substr(i + 1, open - i - 1) + "\"";
        size_t end = t.find(close, open + 1);
        i = end == std::string::npos ? t.size() : end + close.size();
    }

    void textBlock()
    {
        i += 3;
        while (i < t.size()) {
            if (t[i] == '\\') {
                i += 2;
                continue;
            }
            if (t.compare(i, 3, "\"\"\"") == 0) {
                i += 3;
                return;
            }
            ++i;
        }
        // Also brings i back when a final backslash has moved it past the end.
        i = t.size();
    }

    void sharpRaw(size_t run)
    {
        i += run;
        std::string close(run, '"');
        size_t end = t.find(close, i);
        i = end == std::string::npos ? t.size() : end + run;
        // Quotes directly after the closing run are taken into the literal, so that they do not
        // open a new string.
        while (i < t.size() && t[i] == '"')
            ++i;
    }

    void sharpVerbatim()
    {
        ++i;
        while (i < t.size()) {
            if (t[i] == '"') {
                // A doubled quote stands for one quote inside the string; a backslash has no
                // meaning here.
                if (peek(1) == '"') {
                    i += 2;
                    continue;
                }
                ++i;
                return;
            }
            ++i;
        }
    }
};

}  // namespace

LexicalView lexicalView(const std::string& text, Language language)
{
    return Lexer(text, language).run();
}

Language languageOfPath(const std::string& path)
{
    // Compares the end of the path exactly, so case matters: "A.JAVA" is read as C, like every
    // other unknown ending.
    auto endsWith = [&](const char* s) {
        std::string e = s;
        return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    if (endsWith(".java"))
        return Language::Java;
    if (endsWith(".cs"))
        return Language::Sharp;
    return Language::C;
}

}  // namespace pelorn::test
