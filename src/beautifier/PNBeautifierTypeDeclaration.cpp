// A class, struct or union word that names a type in a declaration written
// over several lines ("static struct ops" / "my_ops = { ... };"): the line
// after it holds no class head but the rest of the declaration, and is laid
// out as the continuation of any other declaration. An enum word followed by
// an assignment names the type of the object it initializes
// ("static const enum e list[] = {"): the initializer is laid out as that of
// any other declaration, not as an enum body.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

namespace {

// Whether the '=' at i is an assignment, not part of "==", "<=", ">=" or "!=".
bool isAssignmentAt(const std::string& line, size_t i)
{
    if (i + 1 < line.length() && line[i + 1] == '=')
        return false;
    if (i == 0)
        return true;
    const char before = line[i - 1];
    return before != '=' && before != '<' && before != '>' && before != '!';
}

}  // namespace

// The line, one after a line holding the word of a class head, reaches a ';'
// or an assignment outside parentheses before any '{' (and closes no
// template argument list it did not open): the head was a declaration's
// type, as in "friend class" / "B<int>;".
bool PNBeautifier::continuesTypeDeclaration(const std::string& line) const
{
    if (openHeaders.empty() || parenNesting != 0
            || (openHeaders.back() != &PN_CLASS && openHeaders.back() != &PN_STRUCT
                && openHeaders.back() != &PN_UNION))
        return false;
    int depth = 0;
    int angles = 0;
    char quote = '\0';
    for (size_t i = 0; i < line.length(); ++i)
    {
        const char ch = line[i];
        if (quote != '\0')
        {
            if (ch == '\\')
                ++i;
            else if (ch == quote)
                quote = '\0';
            continue;
        }
        if (ch == '"' || ch == '\'')
            quote = ch;
        else if (ch == '/' && i + 1 < line.length() && (line[i + 1] == '/' || line[i + 1] == '*'))
            return false;
        else if (ch == '(' || ch == '[')
            ++depth;
        else if ((ch == ')' || ch == ']') && depth > 0)
            --depth;
        else if (ch == '{')
            return false;
        else if (depth == 0 && ch == '<')
            ++angles;
        else if (depth == 0 && ch == '>' && angles-- == 0)
            return false;   // a template argument list opened on the head's line goes on
        else if (depth == 0 && (ch == ';' || (ch == '=' && isAssignmentAt(line, i))))
            return true;
    }
    return false;
}

// The enum word ending at wordEnd is followed on its line by an assignment
// outside parentheses, before any '{' or ';'.
bool PNBeautifier::enumNamesInitializedType(const std::string& line, size_t wordEnd) const
{
    int depth = 0;
    for (size_t i = wordEnd; i < line.length(); ++i)
    {
        const char ch = line[i];
        if (ch == '(' || ch == '[')
            ++depth;
        else if ((ch == ')' || ch == ']') && depth > 0)
            --depth;
        else if (ch == '{' || ch == ';' || ch == '"' || ch == '\''
                 || (ch == '/' && i + 1 < line.length() && (line[i + 1] == '/' || line[i + 1] == '*')))
            return false;
        else if (depth == 0 && ch == '=')
            return isAssignmentAt(line, i);
    }
    return false;
}

// The head the type word began is over: its header leaves the stack, as at
// the ';' that would have ended it.
void PNBeautifier::endTypeDeclarationHead()
{
    openHeaders.pop_back();
    inClassHeader = false;
    classHeaderIndented = false;
}

}  // namespace pelorn
