// C code compiled as C may name its variables and members after C++
// keywords: "int try;", "dev->class = c;". Such a word is read as the name
// it is, told by what follows it on its line.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

bool isKeywordUsedAsName(const std::string& line, size_t wordEnd, const std::string* keyword)
{
    const size_t next = line.find_first_not_of(" \t", wordEnd);
    if (keyword == &PNResource::PN_TRY)
        return next != std::string::npos && line[next] != '{' && line[next] != ':'
               && line.compare(next, 2, "//") != 0 && line.compare(next, 2, "/*") != 0;
    if (keyword != &PNResource::PN_CLASS || next == std::string::npos)
        return false;
    const char ch = line[next];
    if (ch == '=')
        return line.compare(next, 2, "==") != 0;
    return ch == ';' || ch == ')' || ch == ',' || ch == '[' || ch == '.' || line.compare(next, 2, "->") == 0;
}

} // namespace pelorn
