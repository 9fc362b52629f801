// C# collection initializers: an entry ["k"] = v, aligns the next entry under
// its own first character, as an entry Name = v, does under its name.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

bool PNBeautifier::isIndexInitializerEntry(const std::string& line) const
{
    if (!isSharpStyle())
        return false;
    const size_t first = findNonBlank(line);
    return first != std::string::npos && line[first] == '[';
}

} // namespace pelorn
