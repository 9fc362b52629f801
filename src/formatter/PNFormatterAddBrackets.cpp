// PNFormatter: braces added around the single statement of a header
// (add-brackets, add-one-line-brackets).
#include "formatter/PNFormatter.h"

#include <algorithm>
#include <cstddef>

namespace pelorn
{

bool PNFormatter::addBracketsToStatement()
{
	if (currentHeader != &PN_IF
		&& currentHeader != &PN_ELSE
		&& currentHeader != &PN_FOR
		&& currentHeader != &PN_WHILE
		&& currentHeader != &PN_DO
		&& currentHeader != &PN_FOREACH)
		return false;

	// The while of a do-while statement.
	if (currentHeader == &PN_WHILE && foundClosingHeader)
		return false;

	// An empty statement.
	if (currentChar == ';')
		return false;

	// Another header follows (else if, a for inside an if).
	if (findHeader(headerList.get()) != nullptr)
		return false;

	// The statement must end on this line.
	size_t semicolon = findNextChar(currentLine, ';', charIndex);
	if (semicolon == std::string::npos)
		return false;

	// Nor may the line end in a backslash: what follows the statement would
	// be spliced to the next line, or its line comment go on there, and a
	// closing brace placed on that line would be part of it.
	if (isCStyle())
	{
		const size_t last = findLastNonBlank(currentLine);
		if (last != std::string::npos && currentLine[last] == '\\')
			return false;
	}

	// The statement becomes "{ statement; }". The rest of the line moves once,
	// by all four characters, and the statement by two.
	const size_t start = static_cast<size_t>(charIndex);
	const size_t end = semicolon + 1;
	// The line's last '}' is the one added here unless one followed the
	// statement; the answer kept for it moves with the line, so that a line of
	// many such statements is not searched again at each.
	const bool lastBraceKept = lastBraceCacheValid && lastBraceCacheSize == currentLine.length()
	                           && (lastBraceCachePos == std::string::npos || currentLine[lastBraceCachePos] == '}');
	currentLine.insert(end, 4, ' ');
	if (lastBraceKept)
	{
		if (lastBraceCachePos == std::string::npos || lastBraceCachePos < end)
			lastBraceCachePos = end + 3;
		else
			lastBraceCachePos += 4;
		lastBraceCacheSize = currentLine.length();
	}
	std::copy_backward(currentLine.begin() + static_cast<std::ptrdiff_t>(start),
					   currentLine.begin() + static_cast<std::ptrdiff_t>(end),
					   currentLine.begin() + static_cast<std::ptrdiff_t>(end + 2));
	currentLine[start] = '{';
	currentLine[start + 1] = ' ';
	currentLine[end + 3] = '}';
	forgetLineScans();
	currentChar = '{';

	if (!addOneLineBracketsMode)
	{
		size_t last = findLastNonBlank(formattedLine);
		size_t keep = last == std::string::npos ? 0 : last + 1;
		if (formattedLine.length() - keep >= 2)
			formattedLine.erase(keep);
	}
	return true;
}

}  // namespace pelorn
