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

// Where the word requires begins when the output line, blanks passed, ends
// in "requires" or "requires (params)"; npos otherwise.
size_t PNFormatter::findRequiresBeforeBrace() const
{
	const std::string& text = formattedLine;
	const size_t npos = std::string::npos;
	size_t end = text.find_last_not_of(" \t");
	if (end == npos)
		return npos;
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
				return npos;
		}
		if (end == 0)
			return npos;
		end = text.find_last_not_of(" \t", end - 1);
		if (end == npos)
			return npos;
	}
	if (end < 7 || text.compare(end - 7, 8, "requires") != 0
	        || (end > 7 && isLegalNameChar(text[end - 8])))
		return npos;
	return end - 7;
}

// The "{" at charIndex opens the body of a requires expression, "requires
// {" or "requires (params) {", that closes on its line: a one-line body is
// an expression and stays as written.
bool PNFormatter::isOneLineRequiresBody() const
{
	if (!isCStyle() || findRequiresBeforeBrace() == std::string::npos)
		return false;
	return isOneLineBlockReached(currentLine, charIndex) > 0;
}

// The "{" at charIndex opens the body of a requires expression: the word
// follows an operator, a '(' or ',', another requires, or begins the line.
// After ')', '>' or another word it begins a requires clause, whose brace
// is the function's.
bool PNFormatter::isRequiresExpressionBody() const
{
	if (!isCStyle())
		return false;
	const size_t word = findRequiresBeforeBrace();
	if (word == std::string::npos)
		return false;
	const std::string& text = formattedLine;
	const size_t before = word == 0 ? std::string::npos : text.find_last_not_of(" \t", word - 1);
	if (before == std::string::npos)
		return true;
	const char ch = text[before];
	if (ch == ')' || ch == '>' || ch == ']')
		return false;
	if (!isLegalNameChar(ch))
		return true;
	return before >= 7 && text.compare(before - 7, 8, "requires") == 0
	       && (before == 7 || !isLegalNameChar(text[before - 8]));
}

}  // namespace pelorn
