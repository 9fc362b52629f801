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

	// The statement becomes "{ statement; }".
	const size_t start = static_cast<size_t>(charIndex);
	const size_t end = semicolon + 1;
	// The line's last '}' is the one added here unless one followed the
	// statement; the answer kept for it moves with the line, so that a line of
	// many such statements is not searched again at each.
	const bool lastBraceKept = lastBraceCacheValid && lastBraceCacheSize == currentLine.length()
	                           && (lastBraceCachePos == std::string::npos || currentLine[lastBraceCachePos] == '}');
	const bool pairsKnown = addedPairsEdits == currentLineEdits && addedPairCount > 0;
	const AddedPair older = addedPairs[0];
	const AddedPair newer = addedPairs[addedPairCount > 0 ? addedPairCount - 1 : 0];
	if (pairsKnown && addedPairCount == 2 && older.close < newer.open && newer.close < start)
		bracesInPlaceOfOlderPair(older, start, end, lastBraceKept);
	else
	{
		// The rest of the line moves once, by all four characters, and the
		// statement by two.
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
		// A pair the scan has passed stays known; one still open around the
		// statement (its '}' moved) is forgotten.
		const bool newerPassed = pairsKnown && newer.close < start;
		addedPairs[0] = newerPassed ? newer : AddedPair{start, end + 3};
		addedPairs[1] = AddedPair{start, end + 3};
		addedPairCount = newerPassed ? 2 : 1;
	}
	forgetLineScans();
	addedPairsEdits = currentLineEdits;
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

// On a line of many braced statements every insertion would move the rest
// of the line, which makes the line's formatting quadratic in its length.
// Instead the older of the two pairs added last, which the scan has passed,
// gives its four characters to the new pair: only the text from that pair to
// the statement moves, and the line keeps its length. The line behind the
// scan then lacks those braces; what is read from it is the text from the
// newer pair on (a '}' searched backwards finds that pair first), and the
// columns of tab stops count the dropped characters (addedPairsDropped).
void PNFormatter::bracesInPlaceOfOlderPair(const AddedPair& older, size_t start, size_t end,
                                           bool lastBraceKept)
{
	// older.open "{ " body " }" older.close, then the text up to the
	// statement at start: the body moves back by two, the text after it by
	// four, and the statement by two behind the new "{ ".
	char* text = &currentLine[0];
	std::copy(text + older.open + 2, text + older.close - 1, text + older.open);
	std::copy(text + older.close + 1, text + start, text + older.close - 3);
	std::copy(text + start, text + end, text + start - 2);
	text[start - 4] = '{';
	text[start - 3] = ' ';
	text[end - 2] = ' ';
	text[end - 1] = '}';

	const AddedPair& newer = addedPairs[1];
	addedPairs[0] = AddedPair{newer.open - 4, newer.close - 4};
	addedPairs[1] = AddedPair{start - 4, end - 1};
	addedPairsDropped += 4;
	charIndex = static_cast<int>(start - 4);
	// The line's length is unchanged: the kept answers that only its length
	// guards are given up or moved here.
	peekCacheFound = std::string::npos;
	if (lastBraceKept && (lastBraceCachePos == std::string::npos || lastBraceCachePos < end))
		lastBraceCachePos = end - 1;
	else if (!lastBraceKept)
		lastBraceCacheValid = false;
}

}  // namespace pelorn
