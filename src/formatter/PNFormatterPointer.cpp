// PNFormatter: telling pointer and reference symbols from operators, and
// aligning them.
//
// In C, C++ and C# text '*', '&', "&&" and '^' are binary operators,
// declaration symbols (pointer, reference, rvalue reference, handle) or
// unary operators (dereference, address-of). The symbol is classified from
// the text around it; a declaration symbol is then attached to the type,
// centred, attached to the name or left where it is.
#include "formatter/PNFormatter.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace pelorn
{

namespace
{

bool isAsciiPunct(char ch)
{
	return ch > 0 && std::ispunct(static_cast<unsigned char>(ch)) != 0;
}

// findNonBlank(line, 0) == index: the text at index is the line's first,
// told by the few characters in front of it rather than the indentation.
bool isFirstTextOfLine(const std::string& line, size_t index)
{
	if (index >= line.length() || line[index] == ' ' || line[index] == '\t')
		return false;
	for (size_t i = index; i > 0; --i)
		if (line[i - 1] != ' ' && line[i - 1] != '\t')
			return false;
	return true;
}

// Whether the symbol from first to last stands with exactly one space on
// each side, with code after it on the line.
bool standsCentred(const std::string& line, size_t first, size_t last)
{
	if (PNBase::findNonBlank(line, last + 1) == std::string::npos)
		return false;
	if (first < 2 || line[first - 1] != ' ' || line[first - 2] == ' ')
		return false;
	return line[last + 1] == ' ' && (last + 2 >= line.length() || line[last + 2] != ' ');
}

}  // namespace

// Whether the word in front of the text at index is goto.
bool PNFormatter::followsGoto(size_t index) const
{
	size_t start = 0;
	return previousWordLength(currentLine, static_cast<int>(index), start) == 4
	       && currentLine.compare(start, 4, "goto") == 0;
}

std::string PNFormatter::getPreviousWord(const std::string& line, int position) const
{
	size_t start = 0;
	const size_t length = previousWordLength(line, position, start);
	return length == 0 ? std::string() : line.substr(start, length);
}

// The word getPreviousWord returns, as its index in line and its length
// (0 for none), without a copy.
size_t PNFormatter::previousWordLength(const std::string& line, int position, size_t& start) const
{
	if (position <= 0)
		return 0;
	// The scan works on the bytes and a local index; start is written once.
	const char* const text = line.data();
	size_t end = std::min(static_cast<size_t>(position), line.length());
	while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'))
		--end;
	if (end == 0 || !isLegalNameChar(text[end - 1]))
		return 0;
	const size_t last = end - 1;
	size_t first = end;
	while (first > 0 && isLegalNameChar(text[first - 1]) && text[first - 1] != '.')
		first--;
	start = first;
	if (first > last)
		return 0;
	return end - first;
}

// symbolLength: 2 for a "&&" at charIndex, 1 for a single symbol.
const std::string* PNFormatter::getFollowingOperator(size_t symbolLength) const
{
	size_t next = findNonBlank(currentLine, static_cast<size_t>(charIndex) + symbolLength);
	if (next == std::string::npos || !isLegalNameChar(currentLine[next]))
		return nullptr;
	size_t i = next;
	while (i < currentLine.length() && (isLegalNameChar(currentLine[i]) || isWhiteSpace(currentLine[i])))
		i++;
	if (i >= currentLine.length() || !isCharPotentialOperator(currentLine[i]) || currentLine[i] == '/')
		return nullptr;
	return PNBeautifier::findOperator(currentLine, static_cast<int>(i), operatorList.get());
}

bool PNFormatter::isArrayOperator() const
{
	size_t next = findNonBlank(currentLine, static_cast<size_t>(charIndex) + 1);
	if (next == std::string::npos || !isLegalNameChar(currentLine[next]))
		return false;
	size_t i = next;
	while (i < currentLine.length() && (isLegalNameChar(currentLine[i]) || isWhiteSpace(currentLine[i])))
		i++;
	if (i >= currentLine.length())
		return false;
	char ch = currentLine[i];
	return ch == ',' || ch == '}' || ch == ')' || ch == '(';
}

bool PNFormatter::isImmediatelyPostCast() const
{
	const std::string* line = &currentLine;
	size_t paren = std::string::npos;
	if (!currentLine.empty())
		paren = currentLine.rfind(')', static_cast<size_t>(charIndex));
	if (paren == std::string::npos)
	{
		line = &readyLine;
		paren = readyLine.rfind(')');
	}
	if (paren == std::string::npos || paren == 0)
		return false;
	size_t before = line->find_last_not_of(" \t", paren - 1);
	return before != std::string::npos && (*line)[before] == '*';
}

bool PNFormatter::isPointerOrReferenceCentered() const
{
	size_t length = currentLine.length();
	size_t pos = static_cast<size_t>(charIndex);
	if (findNonBlank(currentLine, pos + 1) == std::string::npos)
		return false;
	// The text in front of the symbol is read as if the blanks dropped
	// between "* *" were gone.
	size_t front = pos - pointerBlanksDropped;
	if (front < 2 || currentLine[front - 1] != ' ' || currentLine[front - 2] == ' ')
		return false;
	// A double symbol ("**", and "&&" like it) is measured after its second
	// character.
	if (pos + 1 < length && currentLine[pos + 1] == currentChar && (currentChar == '*' || currentChar == '&'))
		pos++;
	if (pos + 1 >= length || currentLine[pos + 1] != ' ')
		return false;
	return pos + 2 >= length || currentLine[pos + 2] != ' ';
}

bool PNFormatter::pointerSymbolFollows() const
{
	size_t next = findNonBlank(currentLine, static_cast<size_t>(charIndex) + 1);
	return next != std::string::npos && next + 1 < currentLine.length() && currentLine[next] == '-'
	       && currentLine[next + 1] == '>';
}

// The first character of the next program text after the symbol at
// charIndex, as peekNextText gives it; false when there is none. The text
// is only looked up across lines and comments when the rest of the input
// line does not begin with code itself, so no copy of the line is made in
// the common case.
bool PNFormatter::nextProgramChar(char& ch) const
{
	size_t next = findNonBlank(currentLine, static_cast<size_t>(charIndex) + 1);
	if (next != std::string::npos
		&& !(currentLine[next] == '/' && next + 1 < currentLine.length()
			 && (currentLine[next + 1] == '/' || currentLine[next + 1] == '*')))
	{
		ch = currentLine[next];
		return true;
	}
	std::string text = peekNextText(currentLine, false, false,
	                                std::min(static_cast<size_t>(charIndex) + 1, currentLine.length()));
	if (text.empty())
		return false;
	ch = text[0];
	return true;
}

// The alignment that applies to the symbol at charIndex.
int PNFormatter::pointerSymbolAlignment() const
{
	if (currentChar == '*' || currentChar == '^')
		return pointerAlignment;
	if (referenceAlignment == RA_SAME_AS_POINTER)
		return pointerAlignment;
	return referenceAlignment;
}

const PNFormatter::PointerSurroundings& PNFormatter::pointerSurroundingsHere() const
{
	PointerSurroundings& kept = pointerSurroundings;
	if (kept.edits != currentLineEdits || kept.index != charIndex)
	{
		kept.edits = currentLineEdits;
		kept.index = charIndex;
		kept.wordStart = 0;
		kept.wordLength = previousWordLength(currentLine, charIndex, kept.wordStart);
		kept.programChar = ' ';
		kept.hasProgramChar = nextProgramChar(kept.programChar);
	}
	return kept;
}

bool PNFormatter::isPointerOrReference() const
{
	if (isJavaStyle() || charFollowsOperatorKeyword)
		return false;

	const PointerSurroundings& around = pointerSurroundingsHere();
	char prevWordFirst = around.wordLength == 0 ? ' ' : currentLine[around.wordStart];
	char nextChar = ' ';
	if (around.hasProgramChar)
		nextChar = around.programChar;

	if (isDigit(prevWordFirst) || isDigit(nextChar) || nextChar == '!')
		return false;

	BracketType innermost = topBracketType();
	bool inParens = parenDepth() > 0;

	if (currentChar == '&' && nextChar == '&')
	{
		// C# has no rvalue references, and no type ends in a closing brace.
		if (isSharpStyle() || lastNonSpaceChar == '}')
			return false;
		if (currentHeader != nullptr || isInPotentialCalculation)
			return false;
		if (inParens && isBracketType(innermost, BT_COMMAND))
			return false;
		// As for a single symbol: a name followed by an operator other than
		// "=" (a default argument) makes "a && b >= c" a logical and.
		const size_t afterSymbol = findNonBlank(currentLine, static_cast<size_t>(charIndex) + 2);
		if (inParens && isLegalNameChar(prevWordFirst) && afterSymbol != std::string::npos
		        && isLegalNameChar(currentLine[afterSymbol]))
		{
			const std::string* followingOperator = getFollowingOperator(2);
			if (followingOperator != nullptr && followingOperator != &PN_MULT && followingOperator != &PN_BIT_AND)
				return followingOperator == &PN_ASSIGN;
		}
		return true;
	}

	if (nextChar == '*')
		return true;

	if (lastNonSpaceChar == '=' || lastNonSpaceChar == '(' || lastNonSpaceChar == '['
		|| charFollowsReturn || isInTemplate || charFollowsTemplate || currentHeader == &PN_CATCH)
		return true;

	if (isBracketType(innermost, BT_ARRAY) && isLegalNameChar(prevWordFirst) && isLegalNameChar(nextChar)
		&& lastNonSpaceChar != ')' && isArrayOperator())
		return false;

	if (inParens && isLegalNameChar(prevWordFirst) && isLegalNameChar(nextChar))
	{
		const std::string* followingOperator = getFollowingOperator(1);
		if (followingOperator != nullptr && followingOperator != &PN_MULT && followingOperator != &PN_BIT_AND)
			return followingOperator == &PN_ASSIGN;
		return !isBracketType(innermost, BT_COMMAND);
	}

	if (inParens && nextChar == '('
		&& lastNonSpaceChar != ',' && lastNonSpaceChar != '(' && lastNonSpaceChar != '!'
		&& lastNonSpaceChar != '&' && lastNonSpaceChar != '*' && lastNonSpaceChar != '|')
		return false;

	if (nextChar == '-' || nextChar == '+')
	{
		size_t next = findNonBlank(currentLine, static_cast<size_t>(charIndex) + 1);
		if (next != std::string::npos && currentLine.compare(next, 2, "++") != 0
			&& currentLine.compare(next, 2, "--") != 0)
			return false;
	}

	bool isPR = !isInPotentialCalculation
				|| isBracketType(innermost, BT_DEFINITION)
				|| (!isLegalNameChar(lastNonSpaceChar)
					&& !(lastNonSpaceChar == ')' && nextChar == '(')
					&& !(lastNonSpaceChar == ')' && currentChar == '*' && !isImmediatelyPostCast())
					&& lastNonSpaceChar != ']');

	if (!isPR)
		isPR = !isWhiteSpace(nextChar) && nextChar != '-' && nextChar != '(' && nextChar != '['
			   && !isLegalNameChar(nextChar);

	return isPR;
}

bool PNFormatter::isDereferenceOrAddressOf() const
{
	if (charFollowsTemplate)
		return false;

	if (lastNonSpaceChar == '=' || lastNonSpaceChar == ',' || lastNonSpaceChar == '.'
		|| lastNonSpaceChar == '{' || lastNonSpaceChar == '>' || lastNonSpaceChar == '<'
		|| charFollowsLineComment || charFollowsComment || charFollowsReturn)
		return true;

	// The operand of a computed goto is an expression: "goto *p;" and the
	// label address of "goto *&&L;".
	if (followsGoto(static_cast<size_t>(charIndex)))
		return true;

	char nextChar = peekNextChar();
	if (currentChar == '*' && nextChar == '*')
		return lastNonSpaceChar == '(';
	if (currentChar == '&' && nextChar == '&')
	{
		if (lastNonSpaceChar == '(' || templateDepth > 0)
			return true;
		const size_t star = charIndex > 0
		                    ? currentLine.find_last_not_of(" \t", static_cast<size_t>(charIndex) - 1)
		                    : std::string::npos;
		return star != std::string::npos && currentLine[star] == '*' && followsGoto(star);
	}

	BracketType innermost = topBracketType();
	bool inParens = parenDepth() > 0;

	if (isFirstTextOfLine(currentLine, static_cast<size_t>(charIndex))
		&& (isBracketType(innermost, BT_COMMAND) || inParens))
		return true;

	const PointerSurroundings& around = pointerSurroundingsHere();
	const char programChar = around.hasProgramChar ? around.programChar : ' ';
	const bool hasProgramText = around.hasProgramChar;
	if (hasProgramText
		&& (programChar == ')' || programChar == '>' || programChar == ',' || programChar == '='))
		return false;

	if ((currentChar == '*' && nextChar == '&') || (lastNonSpaceChar == '*' && currentChar == '&'))
		return false;

	if (!isBracketType(innermost, BT_COMMAND) && !inParens)
		return false;

	const size_t prevWordStart = around.wordStart;
	const size_t prevWordLength = around.wordLength;
	if ((prevWordLength == 4 && std::memcmp(currentLine.data() + prevWordStart, "else", 4) == 0)
	        || (prevWordLength == 6 && std::memcmp(currentLine.data() + prevWordStart, "delete", 6) == 0))
		return true;

	return (!isLegalNameChar(lastNonSpaceChar) && lastNonSpaceChar != '>')
		   || (hasProgramText && !isLegalNameChar(programChar) && programChar != '/')
		   || (isAsciiPunct(lastNonSpaceChar) && lastNonSpaceChar != '.')
		   || charFollowsReturn;
}

void PNFormatter::formatPointerOrReference()
{
	int alignment = pointerSymbolAlignment();

	char peekedChar = peekNextChar();
	if (currentChar == '*' && peekedChar == '*')
	{
		// "* *" becomes "**". Erasing the blanks would move the whole rest of
		// the line, once per pair; instead the first '*' moves right over
		// them, so the text from the symbol on reads exactly as after an
		// erasure. The few looks back at the text in front of the symbol
		// made while it is formatted skip pointerBlanksDropped blanks.
		// Tab conversion measures tab stops from the start of the input line,
		// so with it the blanks are really erased.
		size_t star = static_cast<size_t>(charIndex);
		size_t secondStar = findNonBlank(currentLine, star + 1);
		size_t blanks = secondStar - star - 1;
		if (blanks > 0 && tabSpaceConversionMode)
		{
			currentLine.erase(star + 1, blanks);
			forgetLineScans();
		}
		else if (blanks > 0)
		{
			currentLine[star] = ' ';
			currentLine[secondStar - 1] = '*';
			forgetLineScans();
			charIndex += static_cast<int>(blanks);
			pointerBlanksDropped = blanks;
		}
		peekedChar = PNBase::peekNextChar(currentLine, charIndex + 1);
	}
	if (currentChar == '&' && peekedChar == '&')
		peekedChar = PNBase::peekNextChar(currentLine, charIndex + 1);

	if (peekedChar == ')' || peekedChar == '>' || peekedChar == ',')
	{
		formatPointerOrReferenceCast();
		pointerBlanksDropped = 0;
		return;
	}

	size_t front = static_cast<size_t>(charIndex) - pointerBlanksDropped;
	if (front > 0 && !isWhiteSpace(currentLine[front - 1])
		&& !formattedLine.empty() && isWhiteSpace(formattedLine.back()))
		formattedLine.pop_back();

	if (alignment == PA_TYPE)
		formatPointerOrReferenceToType();
	else if (alignment == PA_MIDDLE)
		formatPointerOrReferenceToMiddle();
	else if (alignment == PA_NAME)
		formatPointerOrReferenceToName();
	else
		appendCurrentChar();
	pointerBlanksDropped = 0;
}

// The symbol at charIndex as one unit: "**", "&&", "*&" or "*&&" (with the
// blanks between the star and the ampersand skipped) or the single character. Taking a
// two-character unit moves the scan to its last character.
const std::string& PNFormatter::takePointerSymbolText(bool allowStarAmpersand)
{
	// The units as constants, so that taking one builds no string; made
	// together, at the first call.
	struct SymbolTexts
	{
		const std::string doubleStar = "**";
		const std::string doubleAmpersand = "&&";
		const std::string starAmpersand = "*&";
		const std::string starDoubleAmpersand = "*&&";
		const std::string star = "*";
		const std::string ampersand = "&";
		const std::string caret = "^";
	};
	static const SymbolTexts texts;
	const std::string& doubleStar = texts.doubleStar;
	const std::string& doubleAmpersand = texts.doubleAmpersand;
	const std::string& starAmpersand = texts.starAmpersand;
	const std::string& starDoubleAmpersand = texts.starDoubleAmpersand;
	const std::string& star = texts.star;
	const std::string& ampersand = texts.ampersand;
	const std::string& caret = texts.caret;
	size_t next = static_cast<size_t>(charIndex) + 1;
	if (currentChar == '*' && next < currentLine.length() && currentLine[next] == '*')
	{
		goForward(1);
		return doubleStar;
	}
	if (currentChar == '&' && next < currentLine.length() && currentLine[next] == '&')
	{
		goForward(1);
		return doubleAmpersand;
	}
	if (currentChar == '*' && allowStarAmpersand && peekNextChar() == '&')
	{
		goForward(1);
		while (currentChar != '&' && isWhiteSpace(currentChar))
			goForward(1);
		// A reference to a pointer may be an rvalue one: its "&&" stays whole.
		if (static_cast<size_t>(charIndex) + 1 < currentLine.length()
		        && currentLine[static_cast<size_t>(charIndex) + 1] == '&')
		{
			goForward(1);
			return starDoubleAmpersand;
		}
		return starAmpersand;
	}
	switch (currentChar)
	{
	case '*':
		return star;
	case '&':
		return ampersand;
	case '^':
		return caret;
	default:
		pointerSymbolScratch.assign(1, currentChar);
		return pointerSymbolScratch;
	}
}

void PNFormatter::formatPointerOrReferenceCast()
{
	int alignment = pointerSymbolAlignment();
	char prevNonSpace = lastNonSpaceChar;

	// "**" and "&&" are one symbol here too: a parameter or template
	// argument of an rvalue reference type ends in "&&".
	std::string sequence(1, currentChar);
	size_t next = static_cast<size_t>(charIndex) + 1;
	if ((currentChar == '*' || currentChar == '&') && next < currentLine.length()
	        && currentLine[next] == currentChar)
	{
		sequence.push_back(currentChar);
		goForward(1);
	}

	if (alignment != PA_NONE)
	{
		size_t last = findLastNonBlank(formattedLine);
		size_t keep = last == std::string::npos ? 0 : last + 1;
		if (keep < formattedLine.length())
		{
			spacePadNum -= static_cast<int>(formattedLine.length() - keep);
			formattedLine.erase(keep);
		}
		if ((alignment == PA_MIDDLE || alignment == PA_NAME) && prevNonSpace != ':')
		{
			appendSpacePad();
			if (maxCodeLength != std::string::npos && !formattedLine.empty())
				updateFormattedLineSplitPointsPointerOrReference(formattedLine.length() - 1);
		}
	}
	appendSequence(sequence, false);
}

void PNFormatter::formatPointerOrReferenceToType()
{
	bool isCentered = isPointerOrReferenceCentered();

	size_t last = findLastNonBlank(formattedLine);
	size_t p = last == std::string::npos ? 0 : last;
	if (formattedLine.empty() || p == formattedLine.length() - 1)
	{
		formattedLine.append(1, currentChar);
	}
	else
	{
		// The symbol takes the place of the blank after the type; that blank
		// moves behind the symbol.
		char blank = formattedLine[p + 1];
		formattedLine[p + 1] = currentChar;
		formattedLine.append(1, blank);
	}

	size_t next = static_cast<size_t>(charIndex) + 1;
	if (next < currentLine.length() && currentLine[next] == currentChar
		&& (currentChar == '*' || currentChar == '&'))
	{
		if (formattedLine.length() == 1)
			formattedLine.append(1, currentChar);
		else
			formattedLine.insert(std::min(p + 2, formattedLine.length()), 1, currentChar);
		goForward(1);
	}

	next = static_cast<size_t>(charIndex) + 1;
	if (next < currentLine.length() && !isWhiteSpace(currentLine[next]) && currentLine[next] != ')')
		appendSpacePad();

	if (isCentered && !formattedLine.empty() && isWhiteSpace(formattedLine.back()))
	{
		formattedLine.pop_back();
		spacePadNum--;
	}

	if (maxCodeLength != std::string::npos && !formattedLine.empty() && isWhiteSpace(formattedLine.back()))
	{
		updateFormattedLineSplitPointsPointerOrReference(formattedLine.length() - 1);
		testForTimeToSplitFormattedLine();
	}
}

void PNFormatter::formatPointerOrReferenceToMiddle()
{
	// The character in front of the symbol, before the scan moves on.
	char prevNonSpace = lastNonSpaceChar;

	int blanksBefore = 0;
	if (charIndex > 0)
	{
		size_t before = currentLine.find_last_not_of(" \t", static_cast<size_t>(charIndex) - 1);
		if (before != std::string::npos)
			blanksBefore = charIndex - static_cast<int>(before) - 1 - static_cast<int>(pointerBlanksDropped);
	}

	bool allowStarAmpersand = referenceAlignment == RA_TYPE || referenceAlignment == RA_MIDDLE
							  || referenceAlignment == RA_SAME_AS_POINTER;
	const std::string& sequence = takePointerSymbolText(allowStarAmpersand);

	if (isBeforeAnyComment())
	{
		appendSpacePad();
		formattedLine.append(sequence);
		appendSpaceAfter();
		return;
	}

	if (findNonBlank(currentLine, static_cast<size_t>(charIndex) + 1) == std::string::npos)
	{
		if (blanksBefore == 0 && prevNonSpace != ':')
			formattedLine.append(1, ' ');
		formattedLine.append(sequence);
		return;
	}

	int blanksAfter = 0;
	while (static_cast<size_t>(charIndex) + 1 < currentLine.length()
		   && isWhiteSpace(currentLine[static_cast<size_t>(charIndex) + 1]))
	{
		goForward(1);
		if (formattedLine.empty())
			spacePadNum--;
		else
			formattedLine.append(1, currentChar);
		blanksAfter++;
	}

	if (prevNonSpace == ':')
	{
		size_t last = findLastNonBlank(formattedLine);
		size_t at = last == std::string::npos ? 0 : last + 1;
		formattedLine.insert(at, sequence);
		appendSpacePad();
	}
	else if (!formattedLine.empty())
	{
		if (blanksBefore + blanksAfter < 2)
		{
			int added = 2 - (blanksBefore + blanksAfter);
			formattedLine.append(static_cast<size_t>(added), ' ');
			spacePadNum += added;
			blanksBefore = std::max(blanksBefore, 1);
			blanksAfter = std::max(blanksAfter, 1);
		}
		size_t back = static_cast<size_t>((blanksBefore + blanksAfter) / 2);
		size_t at = back < formattedLine.length() ? formattedLine.length() - back : 0;
		formattedLine.insert(at, sequence);
	}
	else
	{
		int added = std::max(blanksAfter, 1);
		formattedLine.append(sequence);
		formattedLine.append(static_cast<size_t>(added), ' ');
		spacePadNum += added;
	}

	if (maxCodeLength != std::string::npos && !formattedLine.empty() && isWhiteSpace(formattedLine.back()))
	{
		size_t last = findLastNonBlank(formattedLine);
		updateFormattedLineSplitPointsPointerOrReference(last == std::string::npos ? 0 : last + 1);
		testForTimeToSplitFormattedLine();
	}
}

void PNFormatter::formatPointerOrReferenceToName()
{
	bool isCentered = isPointerOrReferenceCentered();
	// The character in front of the symbol, before the scan moves on.
	char prevNonSpace = lastNonSpaceChar;
	char peekedChar = peekNextChar();
	size_t last = findLastNonBlank(formattedLine);
	size_t p = last == std::string::npos ? 0 : last;

	const size_t symbolStart = static_cast<size_t>(charIndex);
	const std::string& sequence = takePointerSymbolText(true);
	// "*&" and "*&&" go to the name as one symbol, whatever stood between the
	// star and the ampersand: it is centred when one space stands before its
	// '*' and one after its last '&'.
	if (sequence.length() >= 2 && sequence[0] == '*' && sequence[1] == '&')
		isCentered = standsCentred(currentLine, symbolStart, static_cast<size_t>(charIndex));

	// The text after the symbol: none, a comment (isBeforeAnyComment) or code.
	size_t next = static_cast<size_t>(charIndex) + 1;
	const size_t textAfter = findNonBlank(currentLine, next);
	const bool restIsBlank = textAfter == std::string::npos;
	const bool commentFollows = !restIsBlank && textAfter + 1 < currentLine.length() && currentLine[textAfter] == '/'
								&& (currentLine[textAfter + 1] == '*' || currentLine[textAfter + 1] == '/');
	if (!commentFollows && !restIsBlank)
	{
		bool moveBlanks = true;
		if (parensOutsidePaddingMode && peekedChar == '(' && !isCentered)
		{
			size_t text = currentLine.find_first_not_of(" \t(", next);
			if (text != std::string::npos && currentLine[text] != ')')
				moveBlanks = false;
		}
		while (moveBlanks && static_cast<size_t>(charIndex) + 1 < currentLine.length()
			   && isWhiteSpace(currentLine[static_cast<size_t>(charIndex) + 1]))
		{
			goForward(1);
			if (formattedLine.empty())
				spacePadNum--;
			else
				formattedLine.append(1, currentChar);
		}
	}

	if (prevNonSpace == ':')
	{
		size_t text = findLastNonBlank(formattedLine);
		formattedLine.erase(text == std::string::npos ? 0 : text + 1);
	}
	else if (!formattedLine.empty() && (p + 1 >= formattedLine.length() || !isWhiteSpace(formattedLine[p + 1])))
	{
		formattedLine.insert(p + 1, 1, ' ');
		spacePadNum++;
	}

	// appendSequence(sequence, false), the symbol being one or two bytes.
	if (sequence.length() == 1)
		formattedLine.push_back(sequence[0]);
	else
		formattedLine.append(sequence);
	if (formattedLine.length() > maxCodeLength)
		testForTimeToSplitFormattedLine();

	if (isCentered && p + 1 < formattedLine.length() && isWhiteSpace(formattedLine[p + 1])
		&& !isBeforeAnyComment())
	{
		formattedLine.erase(p + 1, 1);
		spacePadNum--;
	}

	if (peekedChar == '=')
	{
		appendSpaceAfter();
		if (p + 2 < formattedLine.length() && isWhiteSpace(formattedLine[p + 1])
			&& isWhiteSpace(formattedLine[p + 2]))
		{
			formattedLine.erase(p + 1, 1);
			spacePadNum--;
		}
	}

	if (maxCodeLength != std::string::npos)
	{
		// The blank is mostly right in front of the symbol just appended: the
		// last three bytes are looked at before the search of the line.
		const size_t length = formattedLine.length();
		const size_t nearEnd = std::min<size_t>(length, 3);
		size_t blank = std::string::npos;
		for (size_t back = 1; back <= nearEnd && blank == std::string::npos; ++back)
			if (isWhiteSpace(formattedLine[length - back]))
				blank = length - back;
		if (blank == std::string::npos && length > nearEnd)
			blank = lastBlankInFormattedLine();
		if (blank != std::string::npos && blank + 1 < formattedLine.length()
			&& (formattedLine[blank + 1] == '*' || formattedLine[blank + 1] == '&'
				|| formattedLine[blank + 1] == '^'))
		{
			updateFormattedLineSplitPointsPointerOrReference(blank);
			testForTimeToSplitFormattedLine();
		}
	}
}

}  // namespace pelorn
