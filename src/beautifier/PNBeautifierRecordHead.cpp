// The word record as a class header: a record is a class whose head holds
// its component list, and whose compact constructor (public R {) is a
// method body.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

// The word record at start begins a record's head: record, a name, and then
// its component list or type parameters; in C# also its body, its base list,
// or the word class or struct.
bool PNBeautifier::isRecordHeadAt(const std::string& line, size_t start) const
{
    static const std::string recordWord = "record";
    if (!(isJavaStyle() || isSharpStyle()) || line.compare(start, recordWord.length(), recordWord) != 0
            || (start > 0 && isLegalNameChar(line[start - 1])))
        return false;
    const size_t wordEnd = start + recordWord.length();
    const size_t nameStart = findNonBlank(line, wordEnd);
    if (nameStart == wordEnd || nameStart == std::string::npos || !isLegalNameChar(line[nameStart])
            || isDigit(line[nameStart]))
        return false;
    size_t nameEnd = nameStart;
    while (nameEnd < line.length() && isLegalNameChar(line[nameEnd]))
        ++nameEnd;
    const size_t after = findNonBlank(line, nameEnd);
    const char next = after == std::string::npos ? ' ' : line[after];
    if (isSharpStyle())
    {
        const std::string_view name(line.data() + nameStart, nameEnd - nameStart);
        if (name == "class" || name == "struct" || next == ' ' || next == '{' || next == ':')
            return true;
    }
    return next == '(' || next == '<';
}

// The brace follows a name directly in the body of a Java record.
bool PNBeautifier::isCompactConstructorBrace() const
{
    return isJavaStyle() && !recordBodies.empty() && recordBodies.back() == openHeaders.size()
            && parenNesting == 0 && !statementContinues && isLegalNameChar(prevNonBlankChar);
}

} // namespace pelorn
