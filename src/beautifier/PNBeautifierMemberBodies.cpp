// C# expression-bodied members: a member line that ends in "=>" continues
// on the next line one level in, as a statement's continuation does.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

bool PNBeautifier::continuesMemberBody(const std::string& line, size_t i) const
{
    if (!isSharpStyle() || parenNesting != 0 || statementContinues || inSwitchExpressionArms())
        return false;
    const int arrowEnd = static_cast<int>(i) + 1;
    return getNextProgramCharDistance(line, arrowEnd) == static_cast<int>(line.length()) - arrowEnd;
}

} // namespace pelorn
