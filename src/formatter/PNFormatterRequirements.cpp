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

// The "{" at charIndex opens the body of a requires expression, "requires
// {" or "requires (params) {", that closes on its line: a one-line body is
// an expression and stays as written.
bool PNFormatter::isOneLineRequiresBody() const
{
	if (!isCStyle())
		return false;
	const std::string& text = formattedLine;
	const size_t npos = std::string::npos;
	size_t end = text.find_last_not_of(" \t");
	if (end == npos)
		return false;
	if (text[end] == ')')
	{
		int depth = 0;
		for (;; --end)
		{
			if (text[end] == ')')
				++depth;
			else if (text[end] == '(' && --depth == 0)
				break;
			if (end == 0)
				return false;
		}
		if (end == 0)
			return false;
		end = text.find_last_not_of(" \t", end - 1);
		if (end == npos)
			return false;
	}
	if (end < 7 || text.compare(end - 7, 8, "requires") != 0
	        || (end > 7 && isLegalNameChar(text[end - 8])))
		return false;
	return isOneLineBlockReached(currentLine, charIndex) > 0;
}

}  // namespace pelorn
