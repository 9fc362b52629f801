// The body of a C++ requires expression ("= requires (T a) {", "&& requires
// {"): a block inside an expression, laid out from the line that holds the
// word requires, as a lambda's body is from its line. A requires clause (after
// a template head or a declarator) opens no body: its brace is a function's.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

namespace {

const std::string requiresWord = "requires";

bool isWordChar(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}

// Whether the text before end, blanks passed, ends with the word requires.
bool followsRequiresWord(const std::string& line, size_t end)
{
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t'))
        --end;
    const size_t length = requiresWord.length();
    return end >= length && line.compare(end - length, length, requiresWord) == 0
           && (end == length || !isWordChar(line[end - length - 1]));
}

}  // namespace

// At the word beginning at i.
void PNBeautifier::noteRequiresExpression(const std::string& line, size_t i)
{
    const size_t length = requiresWord.length();
    if (line.compare(i, length, requiresWord) != 0
            || (i + length < line.length() && isLegalNameChar(line[i + length])))
        return;
    const char next = peekNextChar(line, static_cast<int>(i + length) - 1);
    if (next != '(' && next != '{' && next != ' ')
        return;     // ' ': the line ends, the body's brace begins the next one
    // What stands before tells an expression from a clause: an operator, an
    // opening parenthesis or the clause's own word.
    const char before = prevNonBlankChar;
    if (before == ')' || before == '>' || before == ']'
            || (isLegalNameChar(before) && !followsRequiresWord(line, i)))
        return;
    requiresBodyPending = true;
    requiresBodyNesting = parenNesting;
    requiresLineSpaces = extraSpaces;
}

// At a block's '{' that holds continuation columns: whether it opens the
// pending requires body, which is laid out from the column of its line; a
// brace that begins its line takes the column of the line of requires.
bool PNBeautifier::opensRequiresBody(size_t i, size_t firstNonBlank)
{
    if (!requiresBodyPending || parenNesting != requiresBodyNesting)
        return false;
    if (i == firstNonBlank)
        extraSpaces = requiresLineSpaces;
    return true;
}

}  // namespace pelorn
