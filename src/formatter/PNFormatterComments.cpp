// PNFormatter: comments and quotes. Comment and literal text passes through
// unchanged; what is decided here happens at their edges: a comment after an
// opening brace may run the brace in or break the line, a comment before a
// header takes part in break-blocks and break-else-ifs, a line-end comment
// keeps its column when the code before it grows or shrinks, and a brace
// attached to a line that ends in a comment goes in front of the comment.
//
// Besides plain string and character literals, a C++ raw string
// (R"delim(...)delim" with an optional L, u, U or u8 prefix), a Java text
// block ("""...""", where a backslash escapes) and a C# raw string (three or
// more quotes, no escapes) are each one literal, which may span lines, as is
// a C# interpolated string with the expressions in its holes; a
// C/C++ digit separator (1'000) opens no literal.
#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "formatter/PNFormatter.h"

namespace pelorn
{

namespace
{

const std::string doubledQuote = "\"\"";

}  // namespace

// A single quote between two digits of a number (1'000, 0xffe0'0000); the
// word before it must begin with a digit, so u8'a' stays a character literal.
bool PNFormatter::isDigitSeparator(const std::string& line, size_t index) const
{
	if (!isCStyle() || index == 0 || index + 1 >= line.length())
		return false;
	if (!isHexDigitChar(line[index - 1]) || !isHexDigitChar(line[index + 1]))
		return false;
	size_t wordStart = index - 1;
	while (wordStart > 0
	        && (isLegalNameChar(line[wordStart - 1]) || line[wordStart - 1] == '\''))
		--wordStart;
	return isDigit(line[wordStart]);
}

bool PNFormatter::findRawQuoteOpener(const std::string& line, size_t index, std::string& closer,
                                     bool& escapes, size_t& bodyStart) const
{
	if (index >= line.length() || line[index] != '"')
		return false;

	if (isCStyle())
	{
		const size_t paren = findRawStringParen(line, index);
		if (paren == std::string::npos)
			return false;    // not a raw string: a plain one
		closer.assign(1, ')');
		closer.append(line, index + 1, paren - (index + 1));
		closer.push_back('"');
		escapes = false;
		bodyStart = paren + 1;
		return true;
	}

	if (isSharpStyle() && index > 0
	        && (line[index - 1] == '@' || (line[index - 1] == '$' && index > 1
	                                       && line[index - 2] == '@')))
		return false;    // a verbatim string

	const size_t run = quoteRunLength(line, index);
	if (run < 3)
		return false;
	const size_t openLength = isJavaStyle() ? 3 : run;
	closer.assign(openLength, '"');
	escapes = isJavaStyle();
	bodyStart = index + openLength;
	return true;
}

size_t PNFormatter::findRawQuoteEnd(const std::string& line, size_t from,
                                    const std::string& closer, bool escapes) const
{
	if (closer.empty())
		return std::string::npos;
	if (!escapes)
	{
		const size_t found = line.find(closer, from);
		return found == std::string::npos ? found : found + closer.length();
	}
	for (size_t i = from; i < line.length(); ++i)
	{
		if (line[i] == '\\')
			++i;
		else if (line[i] == closer[0] && line.compare(i, closer.length(), closer) == 0)
			return i + closer.length();
	}
	return std::string::npos;
}

// goForward(1) at a comment's edge, where the scan is in a comment or has
// just ended one: when a non-blank character follows on the line, the step
// only moves to it (lastCommandChar stays, no line end or tab is reached).
void PNFormatter::stepInComment()
{
	const size_t next = static_cast<size_t>(charIndex) + 1;
	if ((isInComment || isInLineComment || justEndedComment) && !isWhiteSpace(currentChar)
	        && next < currentLine.length() && !isWhiteSpace(currentLine[next]))
	{
		isInLineBreak = false;
		lastChar = currentChar;
		lastNonSpaceChar = currentChar;
		charIndex = static_cast<int>(next);
		currentChar = currentLine[next];
		return;
	}
	goForward(1);
}

void PNFormatter::copyNextChar()
{
	lastChar = currentChar;
	if (!isWhiteSpace(currentChar))
		lastNonSpaceChar = currentChar;
	++charIndex;
	currentChar = currentLine[charIndex];
	appendCurrentChar();
}

// The copyNextChar steps up to the character before end (exclusive), in one
// append. The callers are inside a comment or a quote, where no split point
// is recorded. After a first step, nothing but the characters and their state
// changes while the line stays within the length limit (if any), so those
// steps are done at once; beyond the limit each character goes through the
// split test, unless the line holds no split point. stopAtReadyLine: the steps stop once a line is ready.
void PNFormatter::copyCharsUpTo(size_t end, bool stopAtReadyLine)
{
	if (static_cast<size_t>(charIndex) + 1 >= end || (stopAtReadyLine && isLineReady))
		return;
	copyNextChar();
	if (stopAtReadyLine && isLineReady)
		return;
	size_t runEnd = end;
	// Beyond the limit a character only asks for a split, which needs a
	// split point: on a line without any, the steps are one run as well.
	if (maxCodeLength != std::string::npos && !holdsNoSplitPoint())
	{
		const size_t length = formattedLine.length();
		const size_t room = maxCodeLength > length ? maxCodeLength - length : 0;
		runEnd = std::min(end, static_cast<size_t>(charIndex) + 1 + room);
	}
	copyRunUpTo(runEnd);
	while (static_cast<size_t>(charIndex) + 1 < end && !(stopAtReadyLine && isLineReady))
		copyNextChar();
}

// copyCharsUpTo after the current character of a comment or quote body was
// appended. With no break pending and no blank of an empty input line
// waiting, its first step too only appends the character and sets lastChar
// and lastNonSpaceChar as the run after it does, as long as the line stays
// within the length limit (if any) or holds no split point: those steps are
// one run (copyLimitedBodyRunUpTo), and copyCharsUpTo takes the characters
// beyond the limit.
void PNFormatter::copyBodyRunUpTo(size_t end, bool stopAtReadyLine)
{
	if (!isInLineBreak && !emptyInputLineBlankPending && !(stopAtReadyLine && isLineReady))
	{
		if (maxCodeLength == std::string::npos)
			copyRunUpTo(end);
		else
			copyLimitedBodyRunUpTo(end, stopAtReadyLine);
	}
	else
	{
		copyCharsUpTo(end, stopAtReadyLine);
	}
}

void PNFormatter::copyLimitedBodyRunUpTo(size_t end, bool stopAtReadyLine)
{
	size_t runEnd = end;
	if (!holdsNoSplitPoint())
	{
		const size_t length = formattedLine.length();
		const size_t room = maxCodeLength > length ? maxCodeLength - length : 0;
		runEnd = std::min(end, static_cast<size_t>(charIndex) + 1 + room);
	}
	copyRunUpTo(runEnd);
	if (runEnd != end)
		copyCharsUpTo(end, stopAtReadyLine);
}

// The copyNextChar steps up to runEnd (exclusive) in one append, where they
// can neither break nor split the line.
void PNFormatter::copyRunUpTo(size_t runEnd)
{
	const size_t first = static_cast<size_t>(charIndex) + 1;
	if (first >= runEnd)
		return;
	lastChar = runEnd - first == 1 ? currentChar : currentLine[runEnd - 2];
	size_t text = runEnd - 1;
	while (text > first && isWhiteSpace(currentLine[text - 1]))
		--text;
	if (text > first)
		lastNonSpaceChar = currentLine[text - 1];
	else if (!isWhiteSpace(currentChar))
		lastNonSpaceChar = currentChar;
	formattedLine.append(currentLine, first, runEnd - first);
	lastLineWasCommentOnly = false;
	formattedLineIsEmptyInputLine = false;
	emptyInputLineBlankPending = false;
	charIndex = static_cast<int>(runEnd - 1);
	currentChar = currentLine[runEnd - 1];
}

void PNFormatter::appendRawQuoteText(size_t searchFrom)
{
	appendQuoteTextUpTo(findRawQuoteEnd(currentLine, searchFrom, rawQuoteCloser, rawQuoteEscapes));
}

void PNFormatter::appendQuoteTextUpTo(size_t end)
{
	const size_t last = (end == std::string::npos ? currentLine.length() : end) - 1;
	const size_t first = static_cast<size_t>(charIndex) + 1;
	if (last >= first)
	{
		appendSequence(currentLine.substr(first, last - first + 1), false);
		lastChar = currentLine[last - 1];
		const size_t lastText = currentLine.find_last_not_of(" \t", last - 1);
		if (lastText != std::string::npos && lastText >= static_cast<size_t>(charIndex))
			lastNonSpaceChar = currentLine[lastText];
		charIndex = static_cast<int>(last);
		currentChar = currentLine[last];
	}
	if (end != std::string::npos)
	{
		isInQuote = false;
		isInVerbatimQuote = false;
		rawQuoteCloser.clear();
	}
}

const std::string* PNFormatter::checkForHeaderFollowingComment(size_t from) const
{
	// outside a header's statement a blank line ends the search
	const bool endOnEmptyLine = (currentHeader == nullptr);
	const std::string nextText = peekNextText(currentLine, endOnEmptyLine, false, from);
	if (nextText.empty() || !isCharPotentialHeader(nextText, 0))
		return nullptr;
	return PNBeautifier::findHeader(nextText, 0, headerList.get());
}

void PNFormatter::formatCommentOpener()
{
	isInComment = true;
	justEndedLineComment = false;

	const std::string* followingHeader = nullptr;
	if (lineBeginsWithComment && !lastLineWasCommentOnly
	        && (breakElseIfsMode
	            || (breakBlocksMode && !lastLineWasEmpty && lastCommandChar != '{')))
		followingHeader = checkForHeaderFollowingComment(static_cast<size_t>(charIndex));

	if (spacePadNum != 0 && !isInLineBreak)
		adjustComments();
	formattedLineCommentPos = formattedLine.length();

	if (lastCommandChar == '{' && !justEndedComment && !justEndedLineComment)
	{
		const bool lineStartsWithBracket = !formattedLine.empty() && formattedLine[0] == '{';
		switch (bracketFormatMode)
		{
		case BM_NONE:
			if (lineBeginsWithBracket)
				formatRunIn();
			break;
		case BM_ATTACH:
			if (lineStartsWithBracket && !isBracketType(topBracketType(), BT_SINGLE_LINE))
				isInLineBreak = true;
			break;
		case BM_RUN_IN:
			if (lineStartsWithBracket)
				formatRunIn();
			// A comment already run in behind braces on its input line: its
			// later lines are shifted by the comment's own column, as when
			// it began its line and was run in, so a second pass keeps them.
			if (lineStartsWithBracket && !lineBeginsWithComment && tabExpansionIn == 0
			        && currentLine.find('\t') >= static_cast<size_t>(charIndex))
				leadingWidth = static_cast<size_t>(charIndex);
			break;
		case BM_BREAK:
		case BM_LINUX:
		case BM_STROUSTRUP:
			break;
		}
		// A comment that stays behind a brace which did not begin its line
		// follows code too: the indentation engine leaves its later lines
		// as they are, so they must not be shifted here either.
		if (!lineBeginsWithComment && !lineBeginsWithBracket && !isInLineBreak)
			commentFollowsCode = true;
	}
	else if (!lineBeginsWithComment)
	{
		commentFollowsCode = true;
	}

	if (breakElseIfsMode && followingHeader == &PN_ELSE)
		elseFollowsComment = true;

	appendSequence(PN_OPEN_COMMENT);
	stepInComment();

	breakBlockBeforeHeaderAfterComment(followingHeader);
}

// After a comment opener: with break-blocks, a header that follows the
// comment gets its empty line before the comment (a closing header only with
// break-blocks=all); a comment after "}" ends the header it closed.
void PNFormatter::breakBlockBeforeHeaderAfterComment(const std::string* followingHeader)
{
	if (breakBlocksMode && followingHeader != nullptr && !lastLineWasEmpty
	        && lastCommandChar != '{')
	{
		if (isClosingHeader(followingHeader))
		{
			if (!breakClosingHeaderBlocksMode)
				emptyLineBeforeNextPending = false;
		}
		else
		{
			emptyLineBeforeNextPending = true;
		}
	}

	if (lastCommandChar == '}')
		currentHeader = nullptr;
}

// The index of the first tab or "*/" of currentLine from index from on, or
// the line's length. Sixteen bytes at a time, each block tested for a tab
// and for a star followed by a slash (the block one byte on gives the
// following characters; the string's terminator is readable after the last
// one); the last block overlaps the one before it instead of a byte loop.
size_t PNFormatter::commentRunEnd(size_t from) const
{
	const size_t lineLength = currentLine.length();
	const char* text = currentLine.data();
	size_t at = from;
#if defined(__SSE2__)
	if (lineLength >= 16 && from < lineLength)
	{
		const __m128i tab = _mm_set1_epi8('\t');
		const __m128i star = _mm_set1_epi8('*');
		const __m128i slash = _mm_set1_epi8('/');
		const auto endsAt = [&](size_t block) {
			const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + block));
			const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + block + 1));
			return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
			    _mm_cmpeq_epi8(here, tab),
			    _mm_and_si128(_mm_cmpeq_epi8(here, star), _mm_cmpeq_epi8(next, slash)))));
		};
		for (; at + 16 <= lineLength; at += 16)
		{
			const unsigned hits = endsAt(at);
			if (hits != 0)
				return at + static_cast<size_t>(__builtin_ctz(hits));
		}
		if (at < lineLength)
		{
			const size_t last = lineLength - 16;
			const unsigned hits = endsAt(last) >> (at - last);
			if (hits != 0)
				return at + static_cast<size_t>(__builtin_ctz(hits));
		}
		return lineLength;
	}
#endif
	for (; at < lineLength; ++at)
	{
		if (text[at] == '\t' || (text[at] == '*' && at + 1 < lineLength && text[at + 1] == '/'))
			return at;
	}
	return std::max(from, lineLength);
}

void PNFormatter::formatCommentBody()
{
	if (isSequenceReached("*/"))
	{
		isInComment = false;
		commentFollowsCode = false;
		justEndedComment = true;
		appendSequence(PN_CLOSE_COMMENT);
		stepInComment();

		if (lineBeginsWithComment
		        && currentLine.find_first_not_of(" \t", static_cast<size_t>(charIndex) + 1)
		        == std::string::npos)
			lineEndsInComment = true;

		const BracketType top = topBracketType();
		if (peekNextChar() == '}' && lastCommandChar != ';' && !isBracketType(top, BT_ARRAY)
		        && !isInPreprocessor && isOkToBreakBlock(top))
		{
			isInLineBreak = true;
			breakBeforeNextText = true;
		}
		return;
	}

	appendCurrentChar();
	// The copy stops at a ready line (the first character of a comment line
	// mostly breaks the one before): then the run's end is not looked for.
	if (isLineReady)
		return;
	// tabs and the closing "*/" are left to the character loop, so that tab
	// conversion applies inside comments
	copyBodyRunUpTo(commentRunEnd(static_cast<size_t>(charIndex) + 1), true);
}

void PNFormatter::formatLineCommentOpener()
{
	const size_t afterSlashes = static_cast<size_t>(charIndex) + 2;
	if (afterSlashes < currentLine.length()
	        && static_cast<unsigned char>(currentLine[afterSlashes]) == 0xF2)
		emptyLineAfterBlockPending = false;

	isInLineComment = true;
	charFollowsComment = false;

	const std::string* followingHeader = nullptr;
	if (lineOpensWithLineComment && !lastLineWasCommentOnly
	        && (breakElseIfsMode
	            || (breakBlocksMode && !lastLineWasEmpty && lastCommandChar != '{')))
		followingHeader = checkForHeaderFollowingComment(static_cast<size_t>(charIndex));

	// a comment in column one (or after a single blank) stays unindented
	if (!indentCol1CommentsMode && !lineCommentNoIndentPending)
	{
		if (charIndex == 0)
			lineCommentNoIndentPending = true;
		else if (charIndex == 1 && currentLine[0] == ' ')
			lineCommentNoIndentPending = true;
	}

	if (!lineCommentNoIndentPending && spacePadNum != 0 && !isInLineBreak)
		adjustComments();
	formattedLineCommentPos = formattedLine.length();

	if (lastCommandChar == '{' && !justEndedComment && !justEndedLineComment)
	{
		switch (bracketFormatMode)
		{
		case BM_NONE:
			if (lineBeginsWithBracket)
				formatRunIn();
			break;
		case BM_RUN_IN:
			if (!lineCommentNoIndentPending)
				formatRunIn();
			else
				isInLineBreak = true;
			break;
		case BM_BREAK:
			if (!formattedLine.empty() && formattedLine[0] == '{')
				isInLineBreak = true;
			break;
		case BM_ATTACH:
		case BM_LINUX:
		case BM_STROUSTRUP:
			if (lineBeginsWithBracket)
				isInLineBreak = true;
			break;
		}
	}

	if (breakElseIfsMode && followingHeader == &PN_ELSE)
		elseFollowsComment = true;

	appendSequence(PN_OPEN_LINE_COMMENT);
	stepInComment();

	breakBlockBeforeHeaderAfterComment(followingHeader);

	const int lineLength = static_cast<int>(currentLine.length());
	if (lineCommentNoIndentPending && getIndentString() == "\t")
	{
		while (charIndex + 1 < lineLength && currentLine[charIndex + 1] == '\t')
			copyNextChar();
	}

	if (charIndex + 1 >= lineLength)
	{
		// nothing follows the slashes: the comment ends at once
		isInLineBreak = true;
		justEndedLineComment = true;
		isInLineComment = false;
		currentChar = 0;
	}
}

// In C and C++ a backslash ending a line comment splices the next line to it:
// that line is comment text too, passed through as it stands.
void PNFormatter::endLineCommentAtLineEnd()
{
	isInLineBreak = true;
	justEndedLineComment = true;
	isInLineComment = false;
	currentChar = 0;
	if (isCStyle())
	{
		const size_t last = currentLine.find_last_not_of(" \t");
		directiveTextContinues = last != std::string::npos && currentLine[last] == '\\';
	}
}

void PNFormatter::formatLineCommentBody()
{
	appendCurrentChar();
	if (!isLineReady)    // else the copy would stop at once
	{
		const size_t tab = currentLine.find('\t', static_cast<size_t>(charIndex) + 1);
		copyBodyRunUpTo(tab == std::string::npos ? currentLine.length() : tab, true);
	}

	const int lineLength = static_cast<int>(currentLine.length());
	if (charIndex + 1 >= lineLength)
		endLineCommentAtLineEnd();
}

void PNFormatter::formatQuoteOpener()
{
	if (currentChar == '\'' && isDigitSeparator(currentLine, static_cast<size_t>(charIndex)))
	{
		appendCurrentChar();
		return;
	}

	isInQuote = true;
	quoteChar = currentChar;
	rawQuoteCloser.clear();
	if (isSharpStyle()
	        && (lastChar == '@'
	            || (lastChar == '$' && charIndex > 1 && currentLine[charIndex - 2] == '@')))
		isInVerbatimQuote = true;

	size_t bodyStart = 0;
	const bool isRawQuote = !isInVerbatimQuote && currentChar == '"'
	                        && findRawQuoteOpener(currentLine, static_cast<size_t>(charIndex),
	                                              rawQuoteCloser, rawQuoteEscapes, bodyStart);
	if (isRawQuote)
		isInVerbatimQuote = true;    // it may span lines, whose text is left alone
	else
		rawQuoteCloser.clear();
	// An interpolated string is copied whole, the expressions in its holes
	// included; it may span lines, whose text is left alone.
	interpolation.clear();
	bool interpolatedVerbatim = false;
	const bool isInterpolated =
	    isSharpStyle() && !isRawQuote
	    && opensInterpolatedString(currentLine, static_cast<size_t>(charIndex), interpolatedVerbatim);
	if (isInterpolated)
	{
		interpolation.open(interpolatedVerbatim);
		isInVerbatimQuote = true;
	}

	if (lastCommandChar == '{' && !justEndedComment && !justEndedLineComment
	        && isInNonInStatementArray && !isBracketType(topBracketType(), BT_SINGLE_LINE)
	        && currentLine.find_first_not_of(" \t", static_cast<size_t>(charIndex) + 1)
	        != std::string::npos)
	{
		switch (bracketFormatMode)
		{
		case BM_NONE:
			if (lineBeginsWithBracket)
				formatRunIn();
			break;
		case BM_RUN_IN:
			formatRunIn();
			break;
		case BM_BREAK:
			if (!formattedLine.empty() && formattedLine[0] == '{')
				isInLineBreak = true;
			break;
		case BM_ATTACH:
		case BM_LINUX:
		case BM_STROUSTRUP:
			if (lineBeginsWithBracket)
				isInLineBreak = true;
			break;
		}
	}

	lastCommandChar = ' ';
	appendCurrentChar();

	if (isRawQuote)
		appendRawQuoteText(bodyStart);
	else if (isInterpolated)
		appendQuoteTextUpTo(interpolation.findEnd(currentLine, static_cast<size_t>(charIndex) + 1));
}

void PNFormatter::formatQuoteBody()
{
	if (!rawQuoteCloser.empty())
	{
		// inside a raw literal nothing but its closing text counts; a line that
		// begins inside it is copied as it stands
		appendCurrentChar();
		appendRawQuoteText(static_cast<size_t>(charIndex));
		return;
	}
	if (interpolation.isOpen())
	{
		// likewise inside an interpolated string
		appendCurrentChar();
		appendQuoteTextUpTo(interpolation.findEnd(currentLine, static_cast<size_t>(charIndex)));
		return;
	}

	if (escapeNext)
	{
		escapeNext = false;
	}
	else if (currentChar == '\\' && !isInVerbatimQuote)
	{
		if (currentLine.find_first_not_of(" \t", static_cast<size_t>(charIndex) + 1)
		        == std::string::npos)
			quoteContinuesLine = true;
		else
			escapeNext = true;
	}
	else if (isInVerbatimQuote && currentChar == '"')
	{
		if (static_cast<size_t>(charIndex) + 1 < currentLine.length()
		        && currentLine[charIndex + 1] == '"')
		{
			appendSequence(doubledQuote);
			goForward(1);
			return;
		}
		isInQuote = false;
		isInVerbatimQuote = false;
	}
	else if (quoteChar == currentChar)
	{
		isInQuote = false;
	}

	appendCurrentChar();

	if (isInQuote && currentChar != '\\')
	{
		const size_t lineLength = currentLine.length();
		size_t end = static_cast<size_t>(charIndex) + 1;
		while (end < lineLength && currentLine[end] != quoteChar && currentLine[end] != '\\')
			++end;
		copyBodyRunUpTo(end, false);
	}
}

// Keeps a line-end comment in its column when padding added (spacePadNum > 0)
// or removed (< 0) characters in front of it.
void PNFormatter::adjustComments()
{
	if (isSequenceReached("/*"))
	{
		const size_t endComment = findCommentClose(currentLine, static_cast<size_t>(charIndex) + 2);
		if (endComment == std::string::npos)
			return;
		if (currentLine.find_first_not_of(" \t", endComment + 2) != std::string::npos)
			return;
	}

	const size_t len = formattedLine.length();
	if (len == 0 || formattedLine[len - 1] == '\t')
		return;

	if (spacePadNum < 0)
	{
		formattedLine.append(static_cast<size_t>(-spacePadNum), ' ');
	}
	else if (spacePadNum > 0)
	{
		const long long n = spacePadNum;
		const long long length = static_cast<long long>(len);
		const size_t lastText = formattedLine.find_last_not_of(' ');
		const long long p = (lastText == std::string::npos) ? -1
		                                                    : static_cast<long long>(lastText);
		if (p >= 0 && p < length - n - 1)
			formattedLine.resize(static_cast<size_t>(length - n));
		else if (len >= 2 && formattedLine[len - 1] == ' ' && formattedLine[len - 2] == ' ')
			formattedLine.resize(static_cast<size_t>(p + 2));    // one blank stays
		else if (formattedLine[len - 1] != ' ')
			formattedLine.append(1, ' ');
	}
}

// Places the brace in currentChar in front of the comment that ends
// formattedLine: code, one blank, the brace, at least one blank, the comment.
void PNFormatter::appendCharInsideComments()
{
	if (formattedLineCommentPos == std::string::npos
	        || formattedLineCommentPos > formattedLine.length())
	{
		appendCurrentChar();
		return;
	}
	const size_t firstText = formattedLine.find_first_not_of(" \t");
	if (firstText == std::string::npos || firstText >= formattedLineCommentPos)
	{
		appendCurrentChar();
		return;
	}

	const size_t end = formattedLine.find_last_not_of(" \t", formattedLineCommentPos - 1);
	const size_t beg = end + 1;
	const size_t gap = formattedLineCommentPos - beg;
	if (gap <= 2)
		formattedLine.insert(beg, 3 - gap, ' ');
	if (formattedLine[beg] == '\t')
		formattedLine.insert(beg, 1, ' ');
	formattedLine[beg + 1] = currentChar;

	testForTimeToSplitFormattedLine();

	if (isBeforeComment())
		breakLine();
	else if (charFollowsLineComment)
		breakBeforeNextText = true;
}

int PNFormatter::getCurrentLineCommentAdjustment()
{
	if (charIndex <= 0)
		return 2;
	if (currentLine.rfind('}', static_cast<size_t>(charIndex) - 1) == std::string::npos)
		return 2;
	return 0;
}

int PNFormatter::getNextLineCommentAdjustment()
{
	if (charIndex <= 0)
		return 0;
	const size_t lastBracket = currentLine.rfind('}', static_cast<size_t>(charIndex) - 1);
	if (lastBracket == std::string::npos)
		return 0;
	return static_cast<int>(lastBracket) - charIndex;
}

// With delete-empty-lines: a blank line stays when a comment follows that
// precedes a header, since break-blocks wants an empty line before it.
bool PNFormatter::commentAndHeaderFollows()
{
	if (!lineSource->hasMoreLines())
		return false;
	std::string& nextLineText = commentPeekLine;
	lineSource->peekNextLineInto(nextLineText);
	const size_t firstChar = nextLineText.find_first_not_of(" \t");
	if (firstChar == std::string::npos
	        || !(nextLineText.compare(firstChar, 2, "//") == 0
	             || nextLineText.compare(firstChar, 2, "/*") == 0))
	{
		lineSource->peekReset();
		return false;
	}

	// peekNextText closes the look-ahead run opened here
	const std::string nextText = peekNextText(nextLineText, false, true);
	if (nextText.empty() || !isCharPotentialHeader(nextText, 0))
		return false;
	const std::string* newHeader = PNBeautifier::findHeader(nextText, 0, headerList.get());
	if (newHeader == nullptr)
		return false;
	if (isClosingHeader(newHeader) && !breakClosingHeaderBlocksMode)
	{
		emptyLineAfterBlockPending = false;
		return false;
	}
	return true;
}

}  // namespace pelorn
