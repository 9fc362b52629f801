// Statement macros: a call of a macro that expands to a whole statement is
// often written without its ';' ("REPORT_ERROR", "CHECK (x)"). Such a line
// ends its statement when the next code line begins with a name or closes
// the block: the headers it was the statement of (an unbraced if, else,
// while ...) close there, as at a ';'. Only code in a block of C or C++ is read this way.
#include "beautifier/PNBeautifier.h"

#include <cstring>

namespace pelorn
{

namespace
{

bool isNameStart(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
}

bool isNameChar(char ch)
{
    return isNameStart(ch) || (ch >= '0' && ch <= '9');
}

// Words that begin a line of a statement or declaration in their own right;
// such a line is no macro call.
bool isReservedWord(const char* word, size_t length)
{
    static const char* const reserved[] = {
        "alignas", "asm", "auto", "bool", "break", "case", "catch", "char", "class", "const",
        "constexpr", "continue", "co_await", "co_return", "co_yield", "decltype", "default",
        "delete", "do", "double", "else", "enum", "explicit", "extern", "float", "for", "friend",
        "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "operator",
        "private", "protected", "public", "register", "return", "short", "signed", "sizeof",
        "static", "static_assert", "struct", "switch", "template", "throw", "try", "typedef",
        "typename", "typeof", "union", "unsigned", "using", "virtual", "void", "volatile",
        "while", "__asm__", "__attribute__", "__typeof__", "_Static_assert"};
    for (const char* r : reserved)
        if (std::strlen(r) == length && std::memcmp(r, word, length) == 0)
            return true;
    return false;
}

size_t skipBlanks(const std::string& line, size_t i)
{
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    return i;
}

// A name, then at most one balanced argument list, then at most a comment:
// the trimmed line as a statement macro writes it.
bool hasStatementMacroShape(const std::string& line)
{
    if (line.empty() || !isNameStart(line[0]))
        return false;
    size_t i = 0;
    while (i < line.size() && isNameChar(line[i]))
        ++i;
    if (isReservedWord(line.data(), i))
        return false;
    i = skipBlanks(line, i);
    if (i < line.size() && line[i] == '(')
    {
        int depth = 0;
        char quote = '\0';
        for (; i < line.size(); ++i)
        {
            const char ch = line[i];
            if (quote != '\0')
            {
                if (ch == '\\')
                    ++i;
                else if (ch == quote)
                    quote = '\0';
            }
            else if (ch == '"' || ch == '\'')
                quote = ch;
            else if (ch == '(')
                ++depth;
            else if (ch == ')' && --depth == 0)
                break;
            else if (ch == ';' || ch == '{' || ch == '}')
                return false;
        }
        if (i >= line.size())
            return false;
        i = skipBlanks(line, i + 1);
    }
    if (i == line.size())
        return true;
    if (line.compare(i, 2, "//") == 0)
        return true;
    if (line.compare(i, 2, "/*") != 0)
        return false;
    const size_t close = line.find("*/", i + 2);
    return close != std::string::npos && skipBlanks(line, close + 2) == line.size();
}

// The first character of code in text, or '\0' when it holds none: blanks
// and comments are passed, inComment telling whether a block comment is open
// at its start and at its end.
char firstCodeChar(const std::string& text, bool& inComment)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (inComment)
        {
            const size_t close = text.find("*/", i);
            if (close == std::string::npos)
                return '\0';
            inComment = false;
            i = close + 1;
        }
        else if (text.compare(i, 2, "//") == 0)
            return '\0';
        else if (text.compare(i, 2, "/*") == 0)
        {
            inComment = true;
            ++i;
        }
        else if (text[i] != ' ' && text[i] != '\t')
            return text[i];
    }
    return '\0';
}

}  // namespace

bool PNBeautifier::codeAfterCommentBeginsStatement(const std::string& line) const
{
    if (readAheadLine == nullptr)
        return false;
    // The line held ahead is the comment line itself or the one after it:
    // read again, a comment line yields no code either way.
    bool inComment = false;
    char first = firstCodeChar(line, inComment);
    if (first == '\0')
        first = firstCodeChar(*readAheadLine, inComment);
    if (first == '\0' && beautifierLineSource != nullptr)
    {
        std::string next;
        while (first == '\0' && beautifierLineSource->hasMoreLines())
        {
            beautifierLineSource->peekNextLineInto(next);
            first = firstCodeChar(next, inComment);
        }
        beautifierLineSource->peekReset();
    }
    return isNameStart(first) || first == '}';
}

bool PNBeautifier::endPendingStatementMacro(const std::string& line)
{
    if (statementMacroPending)
    {
        // A comment line between them is laid out as the code after it: it
        // ends the statement when that code begins a new one.
        if (line.compare(0, 2, "//") == 0 || line.compare(0, 2, "/*") == 0)
        {
            if (parenNesting != 0 || !codeAfterCommentBeginsStatement(line))
                return false;
            statementMacroPending = false;
            endStatementAtLineStart();
            return false;
        }
        statementMacroPending = false;
        if ((isNameStart(line[0]) || line[0] == '}') && parenNesting == 0)
            endStatementAtLineStart();
    }
    return isCStyle() && !inDefineBody && parenNesting == 0 && !statementContinues
           && braceIsBlock.size() > 1 && braceIsBlock.back();
}

void PNBeautifier::noteStatementMacro(const std::string& line)
{
    statementMacroPending = parenNesting == 0 && hasStatementMacroShape(line);
}

}  // namespace pelorn
