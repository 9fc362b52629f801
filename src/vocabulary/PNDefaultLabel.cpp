// The word default as a switch label, or as what it is elsewhere in the
// newer languages: a Java method modifier or annotation element value, or
// a C# default literal.
#include "vocabulary/PNBase.h"

namespace pelorn {

bool PNBase::isDefaultLabel(const std::string& line, size_t start, size_t after) const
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

} // namespace pelorn
