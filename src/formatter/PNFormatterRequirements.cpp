// PNFormatter: compound requirements of a C++ requires expression,
// "{ expr } noexcept -> C;", "{ expr } -> C;" and "{ expr };". The braces
// hold an expression, not statements: they are laid out as a one-line
// initializer is and stay on their line.
#include "formatter/PNFormatter.h"

namespace pelorn
{

bool PNFormatter::isCompoundRequirementBrace() const
{
	if (!isCStyle() || (lastNonSpaceChar != '{' && lastNonSpaceChar != ';' && lastNonSpaceChar != '}'))
		return false;
	const std::string& line = currentLine;
	const size_t npos = std::string::npos;
	const size_t start = static_cast<size_t>(charIndex);
	if (line.find_first_not_of(" \t") != start)
		return false;

	// The closing brace on this line, with an expression and no statement
	// between (no ';', no literal, no comment).
	int depth = 0;
	size_t close = npos;
	bool holdsText = false;
	for (size_t i = start; i < line.length() && close == npos; ++i)
	{
		const char ch = line[i];
		if (ch == '{')
			++depth;
		else if (ch == '}' && --depth == 0)
			close = i;
		else if (ch == ';' || ch == '"' || ch == '\'' || ch == '/' || ch == '#')
			return false;
		else if (ch != ' ' && ch != '\t' && ch != '}')
			holdsText = true;
	}
	if (close == npos || !holdsText)
		return false;
	const size_t next = line.find_first_not_of(" \t", close + 1);
	if (next == npos)
		return false;
	if (line[next] == ';' || line.compare(next, 2, "->") == 0)
		return true;
	return line.compare(next, 8, "noexcept") == 0
	       && (next + 8 == line.length() || !isLegalNameChar(line[next + 8]));
}

}  // namespace pelorn
