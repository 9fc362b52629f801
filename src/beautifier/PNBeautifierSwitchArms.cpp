// Switch labels in the languages' newer forms: the word default where it is
// no label (a Java method modifier or annotation element value, a C# default
// literal), and the arms of Java arrow cases and of C# switch expressions.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

bool PNBeautifier::isDefaultLabel(const std::string& line, size_t start, size_t after) const
{
    const size_t next = findNonBlank(line, after);
    const char nextCh = next == std::string::npos ? ' ' : line[next];
    if (isJavaStyle())
    {
        // A label is followed by its colon or its arrow; any other text
        // (a type, a modifier, '<', '@', an element's value) makes default a
        // method modifier or introduces an annotation element's default.
        if (next == std::string::npos || nextCh == ':')
            return true;
        return nextCh == '-' && next + 1 < line.length() && line[next + 1] == '>';
    }
    if (!isSharpStyle())
        return true;
    // The C# default literal: after an operator that takes a value, or
    // before the '!' of a null-forgiving suffix.
    if (nextCh == '!')
        return false;
    size_t prev = start;
    while (prev > 0 && isWhiteSpace(line[prev - 1]))
        --prev;
    if (prev == 0)
        return true;
    --prev;
    const char prevCh = line[prev];
    if (prevCh == '?' || prevCh == '=' || prevCh == '(' || prevCh == ',')
        return false;
    if (prevCh == '>' && prev > 0 && line[prev - 1] == '=')
        return false;
    static const std::string returnWord = "return";
    return !(prev + 1 >= returnWord.length()
             && line.compare(prev + 1 - returnWord.length(), returnWord.length(), returnWord) == 0
             && (prev + 1 == returnWord.length() || !isLegalNameChar(line[prev - returnWord.length()])));
}

bool PNBeautifier::isSwitchExpressionHead(const std::string& line, size_t i) const
{
    return isSharpStyle() && peekNextChar(line, static_cast<int>(i + PN_SWITCH.length()) - 1) != '(';
}

// A line that begins an arm of a switch expression stands where a case
// label stands: one level out from the body, like the label.
void PNBeautifier::outdentSwitchExpressionArm(const std::string& line)
{
    if (!inSwitchExpressionArms())
        return;
    const size_t first = findNonBlank(line);
    if (first == std::string::npos || line[first] == '}' || isPairAt(line, first, '/', '/')
            || isPairAt(line, first, '/', '*') || line[first] == '#')
        return;
    --levelCount;
    armPending = false;
}

// An arm case X -> stands where the label case X: stands, and what follows
// the arrow (an expression, a statement or a block) is read as what follows
// the label's colon.
bool PNBeautifier::isArrowCaseLabelEnd(const std::string& line, size_t i) const
{
    return inCaseLabel && isJavaStyle() && parenNesting == 0 && i + 1 < line.length()
            && line[i] == '-' && line[i + 1] == '>';
}

} // namespace pelorn
