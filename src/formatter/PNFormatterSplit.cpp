// PNFormatter: splitting output lines longer than the maximum code length.
//
// While a line is built, every append records candidate split points of
// five kinds (semicolon, logical operator, comma, parenthesis, general),
// each as the latest point within the limit and the latest beyond it. As
// soon as the line is longer than the limit the best point is chosen, the
// text in front of it becomes a finished line and the rest starts the next
// one. All of this is constant work per appended character.
#include "formatter/PNFormatter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

// The split steps of an appended character are inlined into
// splitStepsOfAppendedChar (the part of appendChar under a length limit) also
// where the compiler would keep them apart for their other callers.
#if defined(__GNUC__) || defined(__clang__)
#define PN_SPLIT_STEP inline __attribute__((always_inline))
#else
#define PN_SPLIT_STEP inline
#endif

namespace pelorn
{

namespace
{

// Split points below this index are never used.
const size_t minCodeLength = 10;

// What updateFormattedLineSplitPoints looks up per character: the kind of split
// point an appended character may make, and which characters in front of,
// behind or at the point rule it out.
enum : unsigned char
{
	SPLIT_BLANK = 1,        // appended ' ' or '\t'
	SPLIT_CLOSE = 2,        // appended ')'
	SPLIT_COMMA = 4,        // appended ','
	SPLIT_OPEN = 8,         // appended '('
	SPLIT_SEMICOLON = 16,   // appended ';'
	SPLIT_NOT_AFTER = 32,   // lastNonSpaceChar '{', '}', '['
	SPLIT_NOT_BEFORE = 64,  // next character '/', '{', '}', '[', ']'
	SPLIT_NOT_AT = 128      // currentChar '{', '}'
};
const unsigned char SPLIT_KINDS = SPLIT_BLANK | SPLIT_CLOSE | SPLIT_COMMA | SPLIT_OPEN | SPLIT_SEMICOLON;

constexpr std::array<unsigned char, 256> buildSplitTable()
{
	std::array<unsigned char, 256> t{};
	t[' '] = SPLIT_BLANK;
	t['\t'] = SPLIT_BLANK;
	t[')'] = SPLIT_CLOSE;
	t[','] = SPLIT_COMMA;
	t['('] = SPLIT_OPEN;
	t[';'] = SPLIT_SEMICOLON;
	t['{'] |= SPLIT_NOT_AFTER | SPLIT_NOT_BEFORE | SPLIT_NOT_AT;
	t['}'] |= SPLIT_NOT_AFTER | SPLIT_NOT_BEFORE | SPLIT_NOT_AT;
	t['['] |= SPLIT_NOT_AFTER | SPLIT_NOT_BEFORE;
	t[']'] |= SPLIT_NOT_BEFORE;
	t['/'] |= SPLIT_NOT_BEFORE;
	return t;
}

constexpr std::array<unsigned char, 256> splitTable = buildSplitTable();

unsigned char splitClass(char ch)
{
	return splitTable[static_cast<unsigned char>(ch)];
}

// The same rules for the quick way of splitStepsOfAppendedChar, by the kind
// of the appended character: the kinds a character rules out as
// lastNonSpaceChar, as currentChar and as the next character. In the table
// of the next character the high byte holds the kinds whose remaining test
// needs more than the character ('*' or '&' after a blank, '-' after ')'):
// they take the full way of updateFormattedLineSplitPoints.
struct SplitRuleTables
{
	std::array<unsigned char, 256> after{};
	std::array<unsigned char, 256> at{};
	std::array<uint16_t, 256> before{};
};

constexpr SplitRuleTables buildSplitRuleTables()
{
	SplitRuleTables t{};
	for (size_t c = 0; c < 256; ++c)
	{
		if ((splitTable[c] & SPLIT_NOT_AFTER) != 0)
			t.after[c] = SPLIT_KINDS;
		if ((splitTable[c] & SPLIT_NOT_AT) != 0)
			t.at[c] = SPLIT_KINDS;
		if ((splitTable[c] & SPLIT_NOT_BEFORE) != 0)
			t.before[c] = SPLIT_KINDS;
	}
	t.after['('] |= SPLIT_BLANK;
	t.at[')'] |= SPLIT_BLANK;
	t.at['('] |= SPLIT_BLANK;
	for (unsigned char c : {')', '(', '/'})
		t.before[c] |= SPLIT_BLANK;
	for (unsigned char c : {')', ';', ',', '.', ' '})
		t.before[c] |= SPLIT_CLOSE;
	for (unsigned char c : {')', '(', '"', '\''})
		t.before[c] |= SPLIT_OPEN;
	for (unsigned char c : {' ', '}', '/'})
		t.before[c] |= SPLIT_SEMICOLON;
	t.before['*'] |= SPLIT_BLANK << 8;
	t.before['&'] |= SPLIT_BLANK << 8;
	t.before['-'] |= SPLIT_CLOSE << 8;
	return t;
}

constexpr SplitRuleTables splitRules = buildSplitRuleTables();

// isWhiteSpace, told without the class table.
bool isBlankByte(char ch)
{
	return ch == ' ' || ch == '\t';
}

// Nonzero when one of the eight bytes from at on is a space or a tab.
uint64_t holdsBlank(const char* at)
{
	const uint64_t ones = 0x0101010101010101ULL;
	const uint64_t highs = 0x8080808080808080ULL;
	uint64_t word;
	std::memcpy(&word, at, 8);
	const uint64_t spaces = word ^ (ones * ' ');
	const uint64_t tabs = word ^ (ones * '\t');
	return (((spaces - ones) & ~spaces) | ((tabs - ones) & ~tabs)) & highs;
}

}  // namespace

// formattedLine.find_last_of(" \t"), 32 and 8 bytes at a time: a long line
// without blanks (a run of pointer symbols joined to a name, say) is asked
// at every symbol appended to it.
size_t PNFormatter::lastBlankInFormattedLine() const
{
	const char* const text = formattedLine.data();
	size_t end = formattedLine.length();
	while (end >= 32
		   && !(holdsBlank(text + end - 8) | holdsBlank(text + end - 16) | holdsBlank(text + end - 24)
				| holdsBlank(text + end - 32)))
		end -= 32;
	while (end >= 8 && !holdsBlank(text + end - 8))
		end -= 8;
	while (end > 0)
	{
		--end;
		if (text[end] == ' ' || text[end] == '\t')
			return end;
	}
	return std::string::npos;
}

// No split point is recorded in comments, literals, brackets, case labels,
// directives and embedded SQL or assembly, nor in templates. Most appended
// characters pass all of these: they are or-ed without a branch per flag.
PN_SPLIT_STEP bool PNFormatter::splitBlockedByState() const
{
	return (splitSuspended
			| isInLineComment
			| isInComment
			| isInQuote
			| isInSquareBrackets
			| isInCaseLabel
			| isInPreprocessor
			| isInExecSQL
			| isInAsm
			| isInAsmOneLine
			| isInAsmBlock
			| isInTemplate)
		   != 0;
}

// The innermost block is a one-line block or an array: splits are allowed
// only in a one-line block that may be broken or that an appended '{' opens.
// Otherwise splitting stays suspended until the line is finished; the points
// found so far are dropped, except in an array that is not in a statement.
bool PNFormatter::splitAllowedInBlock(BracketType innermost)
{
	if (!isOkToBreakBlock(innermost) && currentChar != '{')
	{
		splitSuspended = true;
		clearFormattedLineSplitPoints();
		return false;
	}
	if (isBracketType(innermost, BT_ARRAY))
	{
		splitSuspended = true;
		if (!isBracketType(innermost, BT_ARRAY_NON_IN_STATEMENT))
			clearFormattedLineSplitPoints();
		return false;
	}
	return true;
}

PN_SPLIT_STEP bool PNFormatter::isOkToSplitFormattedLine()
{
	if (splitBlockedByState())
		return false;
	const BracketType innermost = topBracketType();
	if ((innermost & (BT_SINGLE_LINE | BT_ARRAY)) != 0)
		return splitAllowedInBlock(innermost);
	return true;
}

// Stores a split point as the latest one of its kind within the limit, or
// beyond it, by the value it is compared with.
inline void PNFormatter::recordSplitPoint(size_t& within, size_t& beyond, size_t point, size_t compared) const
{
	if (compared <= maxCodeLength)
		within = point;
	else
		beyond = point;
}

// The callers have found isOkToSplitFormattedLine true, which leaves the
// state unchanged, so it is not asked again here. Only a blank and the
// characters ")", ",", "(" and ";" make split points.
PN_SPLIT_STEP void PNFormatter::updateFormattedLineSplitPoints(char appendedChar)
{
	recordSplitPointsOfKind(splitClass(appendedChar) & SPLIT_KINDS);
}

// The same, by the kind of the appended character (0: none).
PN_SPLIT_STEP void PNFormatter::recordSplitPointsOfKind(unsigned kind)
{
	if (kind == 0)
		return;

	// The characters at hand are asked before the next one is looked for.
	if ((splitClass(lastNonSpaceChar) & SPLIT_NOT_AFTER) != 0 || (splitClass(currentChar) & SPLIT_NOT_AT) != 0)
		return;
	char nextChar = peekNextChar();
	if ((splitClass(nextChar) & SPLIT_NOT_BEFORE) != 0)
		return;

	const size_t length = formattedLine.length();
	if (kind == SPLIT_BLANK)
	{
		bool symbolJoinsType =
			(nextChar == '*' && !isCharPotentialOperator(lastNonSpaceChar) && pointerAlignment == PA_TYPE)
			|| (nextChar == '&' && !isCharPotentialOperator(lastNonSpaceChar)
				&& (referenceAlignment == RA_TYPE
					|| (referenceAlignment == RA_SAME_AS_POINTER && pointerAlignment == PA_TYPE)));
		if (nextChar != ')' && nextChar != '(' && nextChar != '/'
			&& currentChar != ')' && currentChar != '('
			&& lastNonSpaceChar != '('
			&& !symbolJoinsType)
			recordSplitPoint(generalSplit, generalSplitBeyond, length - 1, length - 1);
	}
	else if (kind == SPLIT_CLOSE)
	{
		if (nextChar != ')' && nextChar != ';' && nextChar != ',' && nextChar != '.' && nextChar != ' '
			&& !pointerSymbolFollows())
			recordSplitPoint(generalSplit, generalSplitBeyond, length, length);
	}
	else if (kind == SPLIT_COMMA)
	{
		recordSplitPoint(commaSplit, commaSplitBeyond, length, length);
	}
	else if (kind == SPLIT_OPEN)
	{
		if (nextChar != ')' && nextChar != '(' && nextChar != '"' && nextChar != '\'')
		{
			size_t point = isCharPotentialOperator(lastNonSpaceChar) ? length - 1 : length;
			recordSplitPoint(parenSplit, parenSplitBeyond, point, length);
		}
	}
	else
	{
		if (nextChar != ' ' && nextChar != '}' && nextChar != '/')
			recordSplitPoint(semicolonSplit, semicolonSplitBeyond, length, length);
	}
}

// The quick steps of an appended character of a kind that neither
// lastNonSpaceChar nor currentChar rules out, by the next character: the
// split point is recorded, or none is made. False (nothing done) when the
// full steps are needed.
PN_SPLIT_STEP bool PNFormatter::recordSplitPointBefore(unsigned kind, char nextChar)
{
	const unsigned rule = splitRules.before[static_cast<unsigned char>(nextChar)];
	if ((rule & kind) != 0)
		return true;
	if ((rule & (kind << 8)) != 0)
		return false;
	const size_t length = formattedLine.length();
	if (kind == SPLIT_BLANK)
		recordSplitPoint(generalSplit, generalSplitBeyond, length - 1, length - 1);
	else if (kind == SPLIT_CLOSE)
		recordSplitPoint(generalSplit, generalSplitBeyond, length, length);
	else if (kind == SPLIT_COMMA)
		recordSplitPoint(commaSplit, commaSplitBeyond, length, length);
	else if (kind == SPLIT_OPEN)
		recordSplitPoint(parenSplit, parenSplitBeyond, isCharPotentialOperator(lastNonSpaceChar) ? length - 1 : length,
						 length);
	else
		recordSplitPoint(semicolonSplit, semicolonSplitBeyond, length, length);
	return true;
}

// The quick steps of splitStepsOfAppendedChar once splitting is known to be
// allowed, by the kind of the appended character (0: none).
PN_SPLIT_STEP void PNFormatter::splitStepsOfKind(unsigned kind)
{
	if (kind != 0
		&& ((splitRules.after[static_cast<unsigned char>(lastNonSpaceChar)]
			 | splitRules.at[static_cast<unsigned char>(currentChar)])
			& kind)
			   == 0)
	{
		// peekNextChar without its search beyond one blank: the next
		// character is right after charIndex or after one blank, or none
		// ("' '") is left on the line.
		const size_t next = static_cast<size_t>(charIndex) + 1;
		const size_t lineLength = currentLine.length();
		const char* const line = currentLine.data();
		char nextChar;
		if (next >= lineLength)
			nextChar = ' ';
		else if (!isBlankByte(line[next]))
			nextChar = line[next];
		else if (next + 1 >= lineLength)
			nextChar = ' ';
		else if (!isBlankByte(line[next + 1]))
			nextChar = line[next + 1];
		else
		{
			recordSplitPointsPastBlanks(kind);
			return;
		}
		if (!recordSplitPointBefore(kind, nextChar))
		{
			recordSplitPointsThenTest(kind);
			return;
		}
	}
	if (formattedLine.length() > maxCodeLength)
		testForTimeToSplitFormattedLine();
}

// What appendChar (inline in PNFormatter.h) does after the append when a
// maximum code length is set. Most appended characters are told by the
// characters at hand and the next one right after charIndex (or after one
// blank): for them the split point is recorded here, by the rule tables,
// and every other case is a tail call to the full steps, so that the common
// way needs no registers saved.
void PNFormatter::splitStepsOfAppendedChar(char ch)
{
	if (!splitBlockedByState())
	{
		const BracketType innermost = topBracketType();
		if ((innermost & (BT_SINGLE_LINE | BT_ARRAY)) != 0)
		{
			splitStepsInOneLineBlockOrArray(ch, innermost);
			return;
		}
		// About half the characters appended one by one are spaces: their
		// steps are made apart, with their kind known.
		if (ch == ' ')
			splitStepsOfKind(SPLIT_BLANK);
		else
			splitStepsOfKind(splitClass(ch) & SPLIT_KINDS);
		return;
	}
	if (formattedLine.length() > maxCodeLength)
		testForTimeToSplitFormattedLine();
}

// The quick steps when more than one blank follows charIndex: the next
// character is searched for.
void PNFormatter::recordSplitPointsPastBlanks(unsigned kind)
{
	if (!recordSplitPointBefore(kind, peekNextCharAfterBlanks()))
	{
		recordSplitPointsThenTest(kind);
		return;
	}
	if (formattedLine.length() > maxCodeLength)
		testForTimeToSplitFormattedLine();
}

void PNFormatter::recordSplitPointsThenTest(unsigned kind)
{
	recordSplitPointsOfKind(kind);
	if (formattedLine.length() > maxCodeLength)
		testForTimeToSplitFormattedLine();
}

void PNFormatter::splitStepsInOneLineBlockOrArray(char ch, BracketType innermost)
{
	if (splitAllowedInBlock(innermost))
		updateFormattedLineSplitPoints(ch);
	if (formattedLine.length() > maxCodeLength)
		testForTimeToSplitFormattedLine();
}

// As above, the caller has found isOkToSplitFormattedLine true. The operator
// is told by its length and bytes: it may be a word ("and", "or") copied
// from the line.
PN_SPLIT_STEP void PNFormatter::updateFormattedLineSplitPointsOperator(const std::string& sequence)
{
	const size_t size = sequence.length();
	const char first = size > 0 ? sequence[0] : '\0';
	const char second = size > 1 ? sequence[1] : '\0';
	const bool isLogical = (size == 2
							&& ((first == '&' && second == '&') || (first == '|' && second == '|')
								|| (first == 'o' && second == 'r')))
						   || (size == 3 && sequence.compare("and") == 0);
	const bool isComparison = size == 2 && second == '='
							  && (first == '=' || first == '!' || first == '>' || first == '<');
	const bool isSignOrQuestion = size == 1 && (first == '+' || first == '-' || first == '?');
	const bool isAssignment = size == 1 && first == '=';
	if (!isLogical && !isComparison && !isSignOrQuestion && !isAssignment)
		return;

	char nextChar = peekNextChar();
	if (nextChar == '/')
		return;

	const size_t length = formattedLine.length();
	// The input character right in front of the operator.
	bool hasCharBefore = charIndex > 0 && static_cast<size_t>(charIndex) <= currentLine.length();
	char charBefore = hasCharBefore ? currentLine[static_cast<size_t>(charIndex) - 1] : ' ';

	if (isLogical)
	{
		if (breakAfterMode)
		{
			recordSplitPoint(logicalSplit, logicalSplitBeyond, length, length);
		}
		else
		{
			size_t back = sequence.length();
			if (length > back && isWhiteSpace(formattedLine[length - back - 1]))
				back++;
			size_t point = length >= back ? length - back : 0;
			recordSplitPoint(logicalSplit, logicalSplitBeyond, point, point);
		}
	}
	else if (isComparison)
	{
		recordSplitPoint(generalSplit, generalSplitBeyond, length, length);
	}
	else if (isSignOrQuestion)
	{
		// The sign of a number's exponent is part of the number.
		if (hasCharBefore
			&& (isLegalNameChar(charBefore) || charBefore == ')' || charBefore == ']' || charBefore == '"')
			&& !(first != '?' && isExponentSignAt(length - 1)))
			recordSplitPoint(generalSplit, generalSplitBeyond, length - 1, length - 1);
	}
	else if (isAssignment)
	{
		size_t point = length < maxCodeLength ? length : length - 1;
		if (lastNonSpaceChar == ']')
			recordSplitPoint(generalSplit, generalSplitBeyond, point, length - 1);
		else if (hasCharBefore && (isLegalNameChar(charBefore) || charBefore == ')' || charBefore == ']'))
			recordSplitPoint(generalSplit, generalSplitBeyond, point, length);
	}
}

// What appendOperator does after the append when a maximum code length is
// set.
void PNFormatter::splitStepsOfAppendedOperator(const std::string& sequence)
{
	if (isOkToSplitFormattedLine())
		updateFormattedLineSplitPointsOperator(sequence);
	if (formattedLine.length() > maxCodeLength)
		testForTimeToSplitFormattedLine();
}

void PNFormatter::updateFormattedLineSplitPointsPointerOrReference(size_t index)
{
	if (!isOkToSplitFormattedLine())
		return;
	if (generalSplit > index)
		return;
	if (index <= maxCodeLength)
		generalSplit = index;
	else
		generalSplitBeyond = index;
}

size_t PNFormatter::findFormattedLineSplitPoint() const
{
	size_t splitPoint = semicolonSplit;
	if (logicalSplit >= minCodeLength)
		splitPoint = logicalSplit;

	if (splitPoint < minCodeLength)
	{
		splitPoint = generalSplit;
		if (parenSplit > splitPoint || static_cast<double>(parenSplit) >= static_cast<double>(maxCodeLength) * .7)
			splitPoint = parenSplit;
		if (commaSplit > splitPoint || static_cast<double>(commaSplit) >= static_cast<double>(maxCodeLength) * .3)
			splitPoint = commaSplit;
	}

	if (splitPoint < minCodeLength)
	{
		splitPoint = 0;
		const size_t beyond[] = {semicolonSplitBeyond, logicalSplitBeyond, commaSplitBeyond, parenSplitBeyond,
								 generalSplitBeyond};
		for (size_t point : beyond)
			if (point != 0 && (splitPoint == 0 || point < splitPoint))
				splitPoint = point;
	}
	else if (formattedLine.length() - splitPoint > maxCodeLength)
	{
		// The rest would itself still be too long: when the word being
		// appended reaches the end of the input line, prefer a later point.
		size_t index = static_cast<size_t>(charIndex);
		size_t wordEnd = index;
		while (wordEnd < currentLine.length() && isLegalNameChar(currentLine[wordEnd]))
			wordEnd++;
		size_t end = wordEnd > index ? wordEnd : index + 2;
		if (end + 1 > currentLine.length())
		{
			if (generalSplit > splitPoint + 3)
				splitPoint = generalSplit;
			if (parenSplit > splitPoint)
				splitPoint = parenSplit;
		}
	}
	return splitPoint;
}

// Whether the word that begins at charIndex (after any blanks) is "break"
// or "continue".
bool PNFormatter::isBreakOrContinueAhead() const
{
	size_t start = currentLine.find_first_not_of(" \t", static_cast<size_t>(charIndex));
	if (start == std::string::npos || !isLegalNameChar(currentLine[start]))
		return false;
	size_t end = start + 1;
	while (end < currentLine.length() && isLegalNameChar(currentLine[end]) && currentLine[end] != '.')
		end++;
	return currentLine.compare(start, end - start, "break") == 0
		   || currentLine.compare(start, end - start, "continue") == 0;
}

// Most calls find the line within the limit: they return without saving
// registers, and the split itself is out of line.
void PNFormatter::testForTimeToSplitFormattedLine()
{
	if (formattedLine.length() <= maxCodeLength || isLineReady)
		return;
	splitFormattedLine();
}

void PNFormatter::splitFormattedLine()
{
	size_t splitPoint = findFormattedLineSplitPoint();
	if (splitPoint == 0 || splitPoint >= formattedLine.length())
		return;

	// The new line does not begin with blanks: the rest is taken from its
	// first non-blank on (restBlanks blanks in front of it are dropped).
	const size_t restText = findNonBlank(formattedLine, splitPoint);
	const bool restIsBlank = restText == std::string::npos;
	const size_t restBlanks = restIsBlank ? 0 : restText - splitPoint;
	// A line that began with '#' would be a directive line: the code is
	// not cut there.
	if (!restIsBlank && formattedLine[restText] == '#' && !isJavaStyle())
		return;

	// The rest goes through splitRest, whose storage is kept from split to
	// split, instead of a new string per split. breakLine leaves
	// formattedLine empty; the swap gives its storage to splitRest.
	if (restIsBlank)
		splitRest.clear();
	else
		splitRest.assign(formattedLine, restText, std::string::npos);
	formattedLine.erase(splitPoint);
	breakLine(true);
	formattedLine.swap(splitRest);

	if (emptyLineAfterBlockPending && isBreakOrContinueAhead())
	{
		emptyLineAfterBlockPending = false;
		emptyLineBeforeNextPending = true;
	}
	else
	{
		emptyLineBeforeNextPending = false;
	}

	// Move the split points to the new line.
	const auto lowerWithin = [this](size_t by) {
		for (size_t* point : {&semicolonSplit, &logicalSplit, &commaSplit, &parenSplit, &generalSplit})
			*point = *point > by ? *point - by : 0;
	};
	lowerWithin(splitPoint);
	auto moveBeyond = [splitPoint](size_t& within, size_t& beyond) {
		if (beyond == 0)
			return;
		within = beyond > splitPoint ? beyond - splitPoint : 0;
		beyond = 0;
	};
	moveBeyond(semicolonSplit, semicolonSplitBeyond);
	moveBeyond(logicalSplit, logicalSplitBeyond);
	moveBeyond(commaSplit, commaSplitBeyond);
	moveBeyond(parenSplit, parenSplitBeyond);
	moveBeyond(generalSplit, generalSplitBeyond);

	size_t removedBlanks = 0;
	if (restIsBlank)
	{
		clearFormattedLineSplitPoints();
		if (isWhiteSpace(currentChar)
			&& findNonBlank(currentLine, static_cast<size_t>(charIndex) + 1) != std::string::npos)
		{
			while (static_cast<size_t>(charIndex) + 1 < currentLine.length()
				   && isWhiteSpace(currentLine[static_cast<size_t>(charIndex) + 1]))
				goForward(1);
		}
	}
	else if (restBlanks > 0)
	{
		removedBlanks = restBlanks;
		lowerWithin(restBlanks);
	}

	// Find the comment again in the new line. Its opener is looked for only
	// from where the comment stood before the cut: a "//" inside a literal in
	// front of it (a URL, say) is no comment, and a brace attached in front
	// of the comment later must not land inside that literal.
	if (formattedLineCommentPos != std::string::npos)
	{
		const size_t removed = splitPoint + removedBlanks;
		if (formattedLineCommentPos < removed)
		{
			formattedLineCommentPos = std::string::npos;
		}
		else
		{
			const size_t start = formattedLineCommentPos - removed;
			const size_t lineComment = formattedLine.find("//", start);
			const size_t blockComment = formattedLine.find("/*", start);
			formattedLineCommentPos = std::min(lineComment, blockComment);
		}
	}
}

}  // namespace pelorn
