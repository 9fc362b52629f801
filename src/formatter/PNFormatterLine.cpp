// PNFormatterLine.cpp - the machinery under the character loop: reading and
// preparing input lines, advancing the scan, appending to the output line,
// breaking it, and handing finished lines out through the indentation engine
// and the enhancer.

#include "formatter/PNFormatter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>

#include "enhancer/PNEnhancer.h"
#include "source/PNSourceIterator.h"

namespace pelorn
{

namespace
{
const size_t npos = std::string::npos;

// Whether the bytes of a word lie in memory from its low end on.
constexpr bool littleEndian()
{
	return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
}

bool isBlank(char ch)
{
	return ch == ' ' || ch == '\t';
}

// The characters of plain text whose tabs convertTabToSpaces converts ahead.
bool isPlainTextChar(char ch)
{
	if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_')
		return true;
	switch (ch)
	{
	case ';': case ',': case '=': case '+': case '-': case '.': case ':': case '<': case '>':
	case '!': case '?': case '%': case '|': case '~': case '[': case ']': case ')':
		return true;
	default:
		return false;
	}
}
}

// --- reading a line ---

// Taken inline by getNextLine, its only caller.
__attribute__((always_inline)) inline bool PNFormatter::readNextLine(bool emptyLineWasDeleted)
{
	// A brace deferred to the next line is output even when no input line
	// follows it.
	if (!bracketDeferredToNextLine && !lineSource->hasMoreLines())
	{
		endOfCodeReached = true;
		return false;
	}
	// The output line as the input line left it, and whether that ended
	// inside a literal: a break before anything of the next line is added
	// ends the output line there.
	lineEndFormattedLength = formattedLine.length();
	previousLineEndsInHeadTail = isCStyle() && followsHeadTailWords(currentLine, currentLine.length());
	lineEndInLiteral = isInQuote;
	if (bracketDeferredToNextLine)
	{
		currentLine = "{";
		currentLineNumber = 0;
	}
	else
	{
		lineSource->nextLineInto(currentLine, emptyLineWasDeleted);
		currentLineNumber = ++sourceLinesRead;
	}
	forgetLineScans();

	if (statementParensClosed)
	{
		statementParensClosed = false;
		isInAsm = false;
		isInAsmBlock = false;
	}
	isInCaseLabel = false;
	isInAsmOneLine = false;
	headerInMultiStatementLine = false;
	splitSuspended = false;

	lineBeginsInQuote = isInVerbatimQuote || quoteContinuesLine;
	quoteContinuesLine = false;
	lineContinuesDirectiveText = directiveTextContinues;
	directiveTextContinues = false;
	lastLineWasEmpty = lineIsEmpty;
	lastChar = ' ';

	emptyInputLineBlankPending = currentLine.empty();
	if (currentLine.empty())
		currentLine = " ";

	if (isFirstLine)
		isFirstLine = false;
	else
		isInLineBreak = true;

	// A case label split over two lines is joined. (Most lines are read with
	// no header open: the null test spares them the two address compares.)
	// The lines of a block comment or literal that ends in such a word are
	// text, never a label: they stay apart.
	if (currentHeader != nullptr && (currentHeader == &PN_CASE || currentHeader == &PN_DEFAULT)
	        && isInLineBreak
	        && !justEndedLineComment && !isInComment && !isInQuote)
	{
		const size_t len = formattedLine.length();
		const bool endsWithCase = len >= 4 && formattedLine.compare(len - 4, 4, "case") == 0;
		const bool endsWithDefault = len >= 7 && formattedLine.compare(len - 7, 7, "default") == 0;
		const bool endsWithQuote = len > 0 && formattedLine[len - 1] == '\''
		                           && findNextChar(currentLine, ':', 0) != npos;
		if (endsWithCase || endsWithDefault || endsWithQuote)
		{
			isInLineBreak = false;
			isInCaseLabel = true;
			if (endsWithCase)
				appendSpacePad();
		}
	}

	if (nonInStatementArrayClosed)
	{
		nonInStatementArrayClosed = false;
		nonInStatementArrayEndLineRead = true;
	}

	wasInPreprocessorAtLineStart = isInPreprocessor;
	if (isInPreprocessor
	        && !(isInComment || (lastNonSpaceChar == '\\' && !isEmptyLine(currentLine))))
		isInPreprocessor = false;

	if (breakAfterSemicolonPending)
		isInExecSQL = false;

	initNewLine();
	if (lineContinuesDirectiveText)
	{
		// The line goes out as it stands, like the rest of a line comment,
		// and may continue the text once more.
		isInLineComment = true;
		const size_t last = currentLine.find_last_not_of(" \t");
		directiveTextContinues = last != npos && currentLine[last] == '\\';
	}
	peekCacheFound = npos;
	lastBraceCacheValid = false;
	addedPairsDropped = 0;
	forgetLineScans();

	currentChar = currentLine[charIndex];

	if (runInJoinPending && lastNonSpaceChar == '{' && !isInComment
	        && !formattedLineEndsInSplice())
		isInLineBreak = false;
	runInJoinPending = false;

	if (tabSpaceConversionMode && currentChar == '\t')
		convertTabToSpaces();
	return true;
}

bool PNFormatter::getNextLine(bool emptyLineWasDeleted)
{
	// Deleted empty lines are skipped in a loop, so that any number of them
	// costs no stack.
	while (readNextLine(emptyLineWasDeleted))
	{
		// Without delete-empty-lines every line read is kept: the test is
		// made only with it.
		if (!deleteEmptyLinesMode || !isDeletableEmptyLine())
			return true;
		isInPreprocessor = wasInPreprocessorAtLineStart;
		lineIsEmpty = false;
		emptyLineWasDeleted = true;
	}
	return false;
}

// With delete-empty-lines, a blank line inside a command block is dropped,
// unless break-blocks wants it before a comment that precedes a header. A
// blank line after a directive line ending in a backslash ends the directive
// and stays: without it the next line would join the directive.
bool PNFormatter::isDeletableEmptyLine()
{
	if (!deleteEmptyLinesMode || !lineIsEmpty || !isBracketType(topBracketType(), BT_COMMAND))
		return false;
	if (wasInPreprocessorAtLineStart && lastNonSpaceChar == '\\')
		return false;
	if (breakBlocksMode && lastNonSpaceChar != '{' && commentAndHeaderFollows())
		return false;
	return true;
}

// --- preparing a line ---

// Taken inline by readNextLine, its only caller.
__attribute__((always_inline)) inline void PNFormatter::initNewLine()
{
	const int tabWidth = getTabLength() > 0 ? getTabLength() : 1;
	const size_t len = currentLine.length();

	charIndex = 0;

	if (lineBeginsInQuote || lineContinuesDirectiveText
	        || (isInPreprocessor && !getPreprocessorIndent()))
		return;

	if (isInExecSQL)
	{
		// Leading tabs become blanks; the walk never leaves the leading white
		// space, whose end moves as tabs are replaced.
		size_t textStart = 0;
		while (textStart < currentLine.length() && isBlank(currentLine[textStart]))
			++textStart;
		int tabsReplaced = 0;
		size_t i = 0;
		while (i < textStart)
		{
			if (currentLine[i] == '\t')
			{
				const int blanks = tabWidth - static_cast<int>((tabsReplaced + i) % tabWidth);
				currentLine.replace(i, 1, static_cast<size_t>(blanks), ' ');
				textStart += static_cast<size_t>(blanks) - 1;
				++tabsReplaced;
				i += static_cast<size_t>(tabWidth);
			}
			else
			{
				++i;
			}
		}
		trimContinuationLine();
		return;
	}

	if (isInComment)
	{
		if (commentFollowsCode)
		{
			tabExpansionIn = 0;
			leadingWidth = 0;
		}
		trimContinuationLine();
		return;
	}

	lastLineWasCommentOnly = lineOpensWithLineComment || lineEndsInComment;
	lineOpensWithLineComment = false;
	lineEndsInComment = false;
	lineBeginsWithComment = false;
	lineBeginsWithBracket = false;
	lineIsEmpty = false;
	firstBracketPos = npos;
	tabExpansionIn = 0;

	// The leading blanks are walked in locals, which the compiler keeps in
	// registers (the members would be stored and read again at every blank).
	// The walk stops at the line's last character at the latest. A run of
	// spaces leaves the expansion as it is and is passed eight bytes at a
	// time while eight lie before the last character, then byte by byte;
	// each tab adds its expansion.
	if (len > 1 && isWhiteSpace(currentLine[0]))
	{
		const char* const text = currentLine.data();
		const bool expandTabs = !isInPreprocessor;
		const size_t last = len - 1;
		size_t index = 0;
		int expansion = 0;
		for (;;)
		{
			while (index + 8 <= last)
			{
				std::uint64_t bytes;
				std::memcpy(&bytes, text + index, sizeof bytes);
				const std::uint64_t other = bytes ^ 0x2020202020202020ULL;
				if (other != 0)
				{
					// The first byte that is no space: the lowest byte
					// that differs on a little-endian machine, the highest
					// on a big-endian one.
					index += static_cast<size_t>(littleEndian() ? __builtin_ctzll(other)
					                                            : __builtin_clzll(other)) / 8;
					break;
				}
				index += 8;
			}
			while (index < last && text[index] == ' ')
				++index;
			if (index >= last || text[index] != '\t')
				break;
			if (expandTabs)
				expansion += tabWidth - 1 - ((expansion + static_cast<int>(index)) % tabWidth);
			++index;
		}
		charIndex = static_cast<int>(index);
		tabExpansionIn = expansion;
	}

	leadingWidth = static_cast<size_t>(charIndex + tabExpansionIn);

	if (isPairAt(currentLine, static_cast<size_t>(charIndex), '/', '*'))
	{
		lineBeginsWithComment = true;
	}
	else if (isPairAt(currentLine, static_cast<size_t>(charIndex), '/', '/'))
	{
		lineOpensWithLineComment = true;
	}
	else if (currentLine[charIndex] == '{')
	{
		lineBeginsWithBracket = true;
		firstBracketPos = static_cast<size_t>(charIndex);
		const size_t textPos = currentLine.find_first_not_of(" \t", firstBracketPos + 1);
		if (textPos != npos)
		{
			if (currentLine.compare(textPos, 2, "//") == 0)
			{
				lineOpensWithLineComment = true;
			}
			else if (currentLine.compare(textPos, 2, "/*") == 0 || isExecSQL(currentLine, textPos))
			{
				int expansion = tabExpansionIn;
				for (size_t i = firstBracketPos + 1; i < textPos; ++i)
					if (currentLine[i] == '\t')
						expansion += tabWidth - 1 - static_cast<int>((expansion + i) % tabWidth);
				leadingWidth = textPos + static_cast<size_t>(expansion);
				if (currentLine.compare(textPos, 2, "/*") == 0)
					lineBeginsWithComment = true;
			}
		}
	}
	else if (isWhiteSpace(currentLine[charIndex]))
	{
		lineIsEmpty = true;
	}

	if (isInPreprocessor)
	{
		if (!lineBeginsWithComment)
			leadingWidth = 0;
		charIndex = 0;
	}
}

// Shifts a continuation line of a block comment or an EXEC SQL statement left
// by the indentation of the line on which it began, keeping the rest. Taken
// inline by initNewLine, its only caller, at every line inside a comment.
__attribute__((always_inline)) inline void PNFormatter::trimContinuationLine()
{
	const int tabWidth = getTabLength() > 0 ? getTabLength() : 1;
	const size_t len = currentLine.length();
	charIndex = 0;
	if (leadingWidth == 0 || len == 0)
		return;

	size_t i = 0;
	long long extra = 0;
	const char* const text = currentLine.data();
	const long long width = static_cast<long long>(leadingWidth);
	while (i < len && static_cast<long long>(i) + extra < width)
	{
		const char ch = text[i];
		if (ch == ' ')
		{
			// A run of spaces leaves extra as it is: it is passed up to the
			// line's end or the column of leadingWidth in one tight loop.
			const size_t stop = std::min(len, static_cast<size_t>(width - extra));
			++i;
			while (i < stop && text[i] == ' ')
				++i;
			continue;
		}
		if (!isWhiteSpace(ch))
		{
			if (static_cast<long long>(i) < extra)
				leadingWidth = static_cast<size_t>(tabExpansionIn) + i;
			extra = tabExpansionIn;
			break;
		}
		extra += tabWidth - 1 - ((extra + static_cast<long long>(i)) % tabWidth);
		++i;
	}

	if (extra == tabExpansionIn)
	{
		charIndex = static_cast<int>(i);
	}
	else
	{
		const long long blanks = static_cast<long long>(leadingWidth) - tabExpansionIn;
		const size_t padding = blanks > 0 ? static_cast<size_t>(blanks) : 0;
		std::string shifted(padding, ' ');
		shifted.append(currentLine, i, npos);
		currentLine.swap(shifted);
		charIndex = static_cast<int>(padding);
		if (currentLine.empty())
			currentLine = " ";
	}

	if (i >= len)
		charIndex = 0;
}

// --- advancing ---

// getNextChar and skipWithinWord are inline in PNFormatter.h: the character
// loop takes them at every step and every word.

void PNFormatter::goForward(int count)
{
	for (int i = 0; i < count; ++i)
		getNextChar();
}

// peekNextChar where a blank follows charIndex. A long run of blanks is
// scanned once: the position found is kept while the line is unchanged in
// length and the scan stays in front of it.
char PNFormatter::peekNextCharAfterBlanks() const
{
	const size_t len = currentLine.length();
	const size_t from = static_cast<size_t>(charIndex) + 1;
	if (peekCacheFound != npos && peekCacheSize == len && from >= peekCacheFrom
	        && from <= peekCacheFound && peekCacheFound < len
	        && !isBlank(currentLine[peekCacheFound]))
		return currentLine[peekCacheFound];

	const size_t found = firstNonBlankAfter(static_cast<size_t>(charIndex));
	if (found == npos)
		return ' ';
	peekCacheFrom = from;
	peekCacheFound = found;
	peekCacheSize = len;
	return currentLine[found];
}

// The index of the first character after startPos that is not a blank, or npos.
size_t PNFormatter::firstNonBlankAfter(size_t startPos) const
{
	if (startPos == npos)
		return npos;
	const size_t len = currentLine.length();
	for (size_t i = startPos + 1; i < len; ++i)
		if (!isBlank(currentLine[i]))
			return i;
	return npos;
}

bool PNFormatter::isEmptyLine(const std::string& line) const
{
	return line.find_first_not_of(" \t") == npos;
}

// --- tabs ---

// The tab at charIndex becomes the blanks up to the next tab stop of the input
// text. The scan reaches every character of the run of blanks and tabs that
// begins here one by one, and nothing in such a run can open a literal, so the
// whole run is converted at once, each tab as it would be when reached: a long
// run costs one rewrite of the line, not one per tab.
//
// In plain code the same holds for the text that follows the run as long as
// it holds only words (ASCII letters, digits, '_'), the operators and
// punctuation below, and blank runs between them: the scan reaches each of its
// tabs in turn, and none of the steps on the way changes the line or tells a
// tab from blanks, so those tabs are converted with this one, in the same
// rewrite. A line of such text and tabs is so rewritten once, not once per
// tab. Excluded are the characters whose steps change the line or look at the
// blanks after them ('(' with unpad-paren, '*', '&' and '^' of the pointer
// alignment, braces), and those that may open a comment, a literal or a
// directive. Outside plain code (comments, literals, preprocessor, asm and SQL
// text), and where braces may be added (which moves a statement of the line),
// only the run is converted.
void PNFormatter::convertTabToSpaces()
{
	if (isInQuote || lineBeginsInQuote)
		return;
	const size_t tabWidth = static_cast<size_t>(getTabLength() > 0 ? getTabLength() : 1);
	const size_t start = static_cast<size_t>(charIndex);
	const size_t length = currentLine.length();
	size_t runEnd = currentLine.find_first_not_of(" \t", start);
	if (runEnd == npos)
		runEnd = length;

	size_t end = runEnd;
	if (runEnd < length && !addBracketsMode && !isInComment && !isInLineComment
	        && !isInPreprocessor && !isInExecSQL && !isInAsm && !isInAsmOneLine && !isInAsmBlock)
	{
		// The conversion ends after the last tab of a blank run that text
		// follows; the text after it stays as it is.
		size_t i = runEnd;
		while (i < length && isPlainTextChar(currentLine[i]))
		{
			while (i < length && isPlainTextChar(currentLine[i]))
				++i;
			size_t tabEnd = 0;
			for (; i < length && isBlank(currentLine[i]); ++i)
				if (currentLine[i] == '\t')
					tabEnd = i + 1;
			if (tabEnd != 0 && i < length && isPlainTextChar(currentLine[i]))
				end = tabEnd;
		}
	}

	tabRunBlanks.clear();
	size_t column = start + static_cast<size_t>(tabExpansionIn) + addedPairsDropped;
	size_t copied = start;
	for (size_t i = start; i < end; ++i)
	{
		if (currentLine[i] != '\t')
			continue;
		tabRunBlanks.append(currentLine, copied, i - copied);
		column += i - copied;
		const size_t width = tabWidth - column % tabWidth;
		tabRunBlanks.append(width, ' ');
		column += width;
		copied = i + 1;
	}
	tabRunBlanks.append(currentLine, copied, end - copied);
	currentLine.replace(start, end - start, tabRunBlanks);
	forgetLineScans();
	currentChar = currentLine[charIndex];
}

// appendChar is inline in PNFormatter.h; its split steps are in
// PNFormatterSplit.cpp.

void PNFormatter::appendSequence(const std::string& sequence, bool canBreakLine)
{
	if (canBreakLine && isInLineBreak)
		breakLine();
	formattedLine.append(sequence);
	if (formattedLine.length() > maxCodeLength)
		testForTimeToSplitFormattedLine();
}

// --- breaking ---

void PNFormatter::breakLine(bool isSplitLine)
{
	++lineBreaks;
	// Nothing has been produced yet and nothing has been built: the break
	// would make an empty first line that the text does not have.
	if (!isLineReady && lastReadyLineLength == npos && formattedLine.empty() && !isSplitLine)
	{
		isInLineBreak = false;
		return;
	}

	// A finished line still waiting is kept, to be handed out first.
	if (isLineReady)
		pendingReadyLines.emplace_back(std::move(readyLine), emptyLineBeforeReadyLine);

	isLineReady = true;
	isInLineBreak = false;
	spacePadNum = nextLineSpacePadNum;
	nextLineSpacePadNum = 0;
	// An empty input line goes out empty, also where a blank would be kept
	// as given (after a preprocessor line ending in a backslash).
	if (formattedLineIsEmptyInputLine && formattedLine.length() == 1 && formattedLine[0] == ' ')
		formattedLine.clear();
	formattedLineIsEmptyInputLine = false;
	// A line that begins inside a literal is indented as it stands, its
	// trailing blanks included; when the literal ended on it and the line is
	// broken in the code after it, the blanks before the break go, as they
	// go at the end of every other line. (Broken where its input line ended,
	// it ends in code only when that line did.)
	const bool breakInLiteral = formattedLine.length() == lineEndFormattedLength ? lineEndInLiteral : isInQuote;
	if (lineBeginsInQuote && !breakInLiteral)
	{
		const size_t lastText = formattedLine.find_last_not_of(" \t");
		if (lastText != npos)
			formattedLine.erase(lastText + 1);
	}
	readyLine = std::move(formattedLine);
	formattedLine.clear();
	emptyLineBeforeReadyLine = emptyLineBeforeNextPending;

	if (!isSplitLine)
	{
		formattedLineCommentPos = npos;
		clearFormattedLineSplitPoints();
		if (emptyLineAfterBlockPending)
		{
			emptyLineAfterBlockPending = false;
			emptyLineBeforeNextPending = true;
		}
		else
		{
			emptyLineBeforeNextPending = false;
		}
	}
}

// --- handing out ---

// Taken inline by handOutReadyLine, its only caller, at every line.
inline void PNFormatter::beautifyReady(const std::string& text, std::string& out)
{
	// The indentation engine is called through its virtual slot, so that a
	// class derived from the formatter may replace it; the formatter itself
	// does not, and then the line is written into out's storage directly.
	if (typeid(*this) == typeid(PNFormatter))
		beautifyInto(text, out);
	else
		out = beautify(text);
}

void PNFormatter::handOutReadyLine(std::string& out)
{
	const bool fromPending = pendingReadyLinesFront < pendingReadyLines.size();
	std::string& line = fromPending ? pendingReadyLines[pendingReadyLinesFront].first : readyLine;
	bool& emptyLineBefore = fromPending ? pendingReadyLines[pendingReadyLinesFront].second
	                                    : emptyLineBeforeReadyLine;

	// Whether the line holds more than blanks (its trimmed length is not 0)
	// is all that is asked of it: told by its first non-blank character, for
	// most lines the first one, instead of trimming it at both ends. 1 when
	// it does, else 0, as lastReadyLineLength keeps it.
	const size_t holdsText = findNonBlank(line) != npos ? 1 : 0;

	// No empty line goes before the first line handed out.
	if (emptyLineBefore && holdsText != 0 && lastReadyLineLength != 0
	        && lastReadyLineLength != npos)
	{
		emptyLineBefore = false;
		beautifyReady(std::string(), out);
		enhancer->enhance(out, wasInPreprocessor, isInExecSQLLine, false);
		lastReadyLineLength = 0;
		return;
	}
	emptyLineBefore = false;

	// readyLine is beautified where it stands and then emptied, so that its
	// storage goes back to formattedLine at the next break instead of being
	// allocated again for every line (the beautifier, a base of this class,
	// does not see readyLine). A line waiting in pendingReadyLines moves out
	// first, as that list may be emptied here.
	const std::string* lineText = &readyLine;
	if (fromPending)
	{
		handOutLine = std::move(line);
		lineText = &handOutLine;
		++pendingReadyLinesFront;
		if (pendingReadyLinesFront == pendingReadyLines.size())
		{
			pendingReadyLines.clear();
			pendingReadyLinesFront = 0;
		}
	}
	else
	{
		isLineReady = false;
	}

	runInIndentChars = nextRunInIndentChars;
	beautifyReady(*lineText, out);
	if (!fromPending)
		readyLine.clear();
	lastReadyLineLength = holdsText;
	if (!lineCommentNoBeautify)
		enhancer->enhance(out, wasInPreprocessor, isInExecSQLLine, inTrailingComment);

	nextRunInIndentChars = 0;
	lineCommentNoBeautify = lineCommentNoIndentPending;
	lineCommentNoIndentPending = false;
	elseHeaderFollowsComment = elseFollowsComment;
	if (nonInStatementArrayEndLineRead)
	{
		nonInStatementArrayEndLineRead = false;
		isInNonInStatementArray = false;
	}
	wasInPreprocessor = isInPreprocessor;
	isInExecSQLLine = isInExecSQL;
}

// --- look-ahead tests on the current line ---
// The two characters at a position are compared in place (isPairAt) rather
// than by a string compare per test: these run at every padded operator and
// comma. Each position tested lies within the line.

bool PNFormatter::isBeforeComment() const
{
	const size_t pos = firstNonBlankAfter(static_cast<size_t>(charIndex));
	return pos != npos && isPairAt(currentLine, pos, '/', '*');
}

bool PNFormatter::isBeforeAnyComment() const
{
	const size_t pos = firstNonBlankAfter(static_cast<size_t>(charIndex));
	// "/*" or "//" there, told by the two bytes instead of two library compares
	return pos != npos && pos + 1 < currentLine.length() && currentLine[pos] == '/'
	       && (currentLine[pos + 1] == '*' || currentLine[pos + 1] == '/');
}

bool PNFormatter::isBeforeAnyLineEndComment(int startPos) const
{
	if (startPos < 0)
		return false;
	const size_t pos = firstNonBlankAfter(static_cast<size_t>(startPos));
	if (pos == npos)
		return false;
	if (isPairAt(currentLine, pos, '/', '/'))
		return true;
	if (!isPairAt(currentLine, pos, '/', '*'))
		return false;
	const size_t endPos = findCommentClose(currentLine, pos + 2);
	if (endPos == npos)
		return false;
	return currentLine.find_first_not_of(" \t", endPos + 2) == npos;
}

bool PNFormatter::isBeforeMultipleLineEndComments(int startPos) const
{
	if (startPos < 0)
		return false;
	const size_t pos = firstNonBlankAfter(static_cast<size_t>(startPos));
	if (pos == npos || !isPairAt(currentLine, pos, '/', '*'))
		return false;
	const size_t endPos = findCommentClose(currentLine, pos + 2);
	if (endPos == npos)
		return false;
	const size_t next = currentLine.find_first_not_of(" \t", endPos + 2);
	return next != npos && isPairAt(currentLine, next, '/', '/');
}

}  // namespace pelorn
