// PNFormatter: a Java switch that stands where a value is expected (after an
// assignment, an opening parenthesis, a comma, a conditional's '?' or ':', an
// arrow, return or yield) is a switch expression; written on one line it
// stays there, as an initializer does. In C# a switch after its operand
// (x switch { ... }) opens a body of arms, and a brace in an arm's pattern
// ({ Length: 0 } => 1) belongs to the arm as an initializer's would.
#include "formatter/PNFormatter.h"

namespace pelorn
{

// The switch at charIndex begins a switch expression.
bool PNFormatter::isSwitchExpressionStart() const
{
	if (!isJavaStyle())
		return false;
	const std::string& line = currentLine;
	size_t end = static_cast<size_t>(charIndex);
	while (end > 0 && isWhiteSpace(line[end - 1]))
		--end;
	if (end == 0)
		return false;
	const char before = line[end - 1];
	if (before == '=' || before == '(' || before == ',' || before == '?')
		return true;
	if (before == ':')
		return foundQuestionMark;
	if (before == '>')
		return end >= 2 && line[end - 2] == '-';
	size_t start = end;
	while (start > 0 && isLegalNameChar(line[start - 1]))
		--start;
	const std::string_view word(line.data() + start, end - start);
	return word == "return" || word == "yield";
}

// The brace at charIndex opens the body of a C# switch expression: the
// switch before it has no condition in parentheses.
bool PNFormatter::isSharpSwitchExpressionBrace() const
{
	return isSharpStyle() && currentHeader == &PN_SWITCH && lastCommandChar != ')';
}

// The brace at charIndex stands in the pattern of a C# switch expression's
// arm: directly in the body of arms, with no arm arrow before it since the
// arm began (at the comma or brace before it, or the line's start).
bool PNFormatter::isArmPatternBrace() const
{
	if (!isSharpStyle() || !isBracketType(topBracketType(), BT_SWITCH_ARMS) || parenDepth() > 0
	        || isSharpSwitchExpressionBrace())
		return false;
	int depth = 0;    // parentheses and brackets closed before the brace
	for (size_t at = static_cast<size_t>(charIndex); at > 0; --at)
	{
		const char ch = currentLine[at - 1];
		if (ch == ')' || ch == ']')
			++depth;
		else if (ch == '(' || ch == '[')
			--depth;
		else if (depth == 0 && (ch == ',' || ch == '{'))
			return true;
		else if (depth == 0 && ch == '>' && at > 1 && currentLine[at - 2] == '=')
			return false;
	}
	return true;
}

}  // namespace pelorn
