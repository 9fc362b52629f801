// PNFormatter: a Java switch that stands where a value is expected (after an
// assignment, an opening parenthesis, a comma, a conditional's '?' or ':', an
// arrow, return or yield) is a switch expression; written on one line it
// stays there, as an initializer does.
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

}  // namespace pelorn
