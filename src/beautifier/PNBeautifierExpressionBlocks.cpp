// Blocks inside expressions (lambda bodies, anonymous class bodies, blocks
// passed as arguments or inside a condition): the block is laid out from the
// line that holds its '{', one level in, and its '}' returns to that line's
// column, whatever continuation column the line has. A block inside a
// header's parentheses is no part of the condition: its lines take no
// continuation of the header.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

void PNBeautifier::openExpressionBlock(bool beginsLine)
{
    // A brace that begins its line inside a header's parentheses stands
    // where the header does, as its block's lines do.
    if (inHeaderParens && beginsLine)
        ++levelCount;
    savedBlockBaseSpaces.push_back(blockBaseSpaces);
    savedInHeaderParens.push_back(inHeaderParens);
    inHeaderParens = false;
}

void PNBeautifier::closeExpressionBlock()
{
    if (!savedBlockBaseSpaces.empty())
    {
        blockBaseSpaces = savedBlockBaseSpaces.back();
        savedBlockBaseSpaces.pop_back();
    }
    if (!savedInHeaderParens.empty())
    {
        inHeaderParens = savedInHeaderParens.back();
        savedInHeaderParens.pop_back();
    }
}

} // namespace pelorn
