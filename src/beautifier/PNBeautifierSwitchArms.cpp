// Switch labels in the languages' newer forms: the arms of Java arrow cases
// and of C# switch expressions.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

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
    armOutdentOnLine = true;
}

// The brace of a switch whose head stands on an arm's line, written on the
// next line, belongs to the arm's line as a brace on that line would: it
// stands under the arm, and the switch's body is laid out from there.
void PNBeautifier::outdentArmSwitchBrace()
{
    if (!armSwitchBraceAwaited || !lineBeginsWithOpenBrace)
        return;
    --levelCount;
    armOutdentOnLine = true;
}

} // namespace pelorn
