// "if consteval { ... }" and "if !consteval { ... }": an if whose condition
// is a keyword instead of a parenthesised expression. Both engines read it
// as an if with its block, as they read an else.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

bool isConstevalCondition(const std::string& line, size_t pos)
{
    static const std::string word = "consteval";
    size_t i = line.find_first_not_of(" \t", pos);
    if (i != std::string::npos && line[i] == '!')
        i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, word.length(), word) != 0)
        return false;
    const size_t end = i + word.length();
    return end == line.length() || !charclass::has(line[end], charclass::NAME);
}

} // namespace pelorn
