// Colons that a class head or a constructor's head leaves open: the colon
// of a constructor's initializer list after the words that end its head
// ("A(T* p) NOEXCEPT_MACRO : px(p)"), and the base list of a class head whose
// template arguments hold parentheses ("struct result<This(int)>").
#include "beautifier/PNBeautifier.h"

namespace pelorn {

// The colon at colon follows a closing parenthesis and then only words
// (const, noexcept, a macro): a constructor's initializer list, never a label.
bool PNBeautifier::followsHeadTailWords(const std::string& line, size_t colon) const
{
    size_t end = colon;
    bool wordSeen = false;
    for (;;)
    {
        while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t'))
            --end;
        if (end == 0)
            return false;
        if (line[end - 1] == ')')
            return wordSeen;
        if (!isLegalNameChar(line[end - 1]))
            return false;
        while (end > 0 && isLegalNameChar(line[end - 1]))
            --end;
        wordSeen = true;
    }
}

// The character at pos of line stands inside a template argument list
// opened earlier on the line, outside parentheses.
bool PNBeautifier::isInsideAngles(const std::string& line, size_t pos) const
{
    int angles = 0;
    int parens = 0;
    for (size_t i = 0; i < pos && i < line.length(); ++i)
    {
        const char ch = line[i];
        if (ch == '(')
            ++parens;
        else if (ch == ')' && parens > 0)
            --parens;
        else if (parens > 0)
            continue;
        else if (ch == '<')
            ++angles;
        else if (ch == '>' && angles > 0 && line[i - 1] != '-')
            --angles;
        else if (ch == ';' || ch == '{' || ch == '}')
            angles = 0;
    }
    return angles > 0;
}

}  // namespace pelorn
