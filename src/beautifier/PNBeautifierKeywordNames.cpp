// C code compiled as C may name its variables and members after C++
// keywords: "int try;", "dev->class = c;". Such a word is read as the name
// it is, told by what follows it on its line, or, for a tag, by the word
// before it: "struct class wpan_phy_class = {".
#include "beautifier/PNBeautifier.h"

#include <cctype>

namespace pelorn {

namespace {

// The word that ends before pos on line, blanks between; empty when another
// character stands there.
std::string wordBefore(const std::string& line, size_t pos)
{
    size_t end = pos;
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t'))
        --end;
    size_t start = end;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(line[start - 1])) != 0
                         || line[start - 1] == '_'))
        --start;
    return line.substr(start, end - start);
}

}  // namespace

bool isKeywordUsedAsName(const std::string& line, size_t wordEnd, const std::string* keyword)
{
    const size_t next = line.find_first_not_of(" \t", wordEnd);
    if (keyword == &PNResource::PN_TRY)
        return next != std::string::npos && line[next] != '{' && line[next] != ':'
               && line.compare(next, 2, "//") != 0 && line.compare(next, 2, "/*") != 0;
    if (keyword != &PNResource::PN_CLASS)
        return false;
    // The tag of a struct or union.
    const std::string before = wordBefore(line, wordEnd - keyword->length());
    if (before == "struct" || before == "union")
        return true;
    if (next == std::string::npos)
        return false;
    const char ch = line[next];
    if (ch == '=')
        return line.compare(next, 2, "==") != 0;
    return ch == ';' || ch == ')' || ch == ',' || ch == '[' || ch == '.' || line.compare(next, 2, "->") == 0;
}

} // namespace pelorn
