// PNFormatterLoop.cpp - the character loop. nextLine scans the input character
// by character, hands each character in a fixed order of tests to the code
// that formats its kind of text, keeps the statement and brace state, and
// returns the next finished output line.

#include "formatter/PNFormatter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelorn
{

namespace
{

// The word that begins a record's head, a class head (Java and C#).
const std::string recordWord = "record";

// A flag raised while one character was handled is seen by the next one only.
// up is raised with the visible flag (the loop lowers them all behind it).
inline void promotePending(bool& pending, bool& visible, bool& up)
{
	if (pending)
	{
		pending = false;
		visible = true;
		up = true;
	}
}

const size_t npos = std::string::npos;

// The characters that end a run of copyPreprocessorRun.
constexpr std::array<bool, 256> buildPreprocessorRunEnds()
{
	std::array<bool, 256> ends{};
	for (const char ch : {'/', '"', '\'', '#', '{', '}', '\t'})
		ends[static_cast<unsigned char>(ch)] = true;
	return ends;
}
constexpr std::array<bool, 256> endsPreprocessorRun = buildPreprocessorRunEnds();

// The characters handleParensAndBrackets reacts to.
constexpr std::array<bool, 256> buildParenChars()
{
	std::array<bool, 256> parens{};
	for (const char ch : {'(', ')', '[', ']', '<', '>'})
		parens[static_cast<unsigned char>(ch)] = true;
	return parens;
}
constexpr std::array<bool, 256> mayOpenOrCloseParens = buildParenChars();

// Those and the braces.
constexpr std::array<bool, 256> buildParenOrBraceChars()
{
	std::array<bool, 256> chars = buildParenChars();
	chars[static_cast<unsigned char>('{')] = true;
	chars[static_cast<unsigned char>('}')] = true;
	return chars;
}
constexpr std::array<bool, 256> isParenOrBrace = buildParenOrBraceChars();

// The quotes, '#' and the blanks: the characters the loop's tests between
// the comment openers and the pending flags react to (besides the
// preprocessor state).
constexpr std::array<bool, 256> buildQuoteHashOrBlank()
{
	std::array<bool, 256> chars{};
	for (const char ch : {'"', '\'', '#', ' ', '\t'})
		chars[static_cast<unsigned char>(ch)] = true;
	return chars;
}
constexpr std::array<bool, 256> isQuoteHashOrBlank = buildQuoteHashOrBlank();

bool holdsNonBlank(const std::string& text)
{
	return PNBase::findNonBlank(text, 0) != npos;
}

bool startsWithAt(const std::string& text, size_t pos, const char* prefix)
{
	for (; *prefix != '\0'; ++prefix, ++pos)
		if (pos >= text.length() || text[pos] != *prefix)
			return false;
	return true;
}

// The directive of the line is a conditional: #if, #ifdef, #ifndef, #elif,
// #else or #endif.
bool isConditionalDirective(const std::string& line)
{
	const size_t hash = PNBase::findNonBlank(line, 0);
	if (hash == npos || line[hash] != '#')
		return false;
	const size_t word = PNBase::findNonBlank(line, hash + 1);
	return word != npos
	       && (startsWithAt(line, word, "if") || startsWithAt(line, word, "elif")
	           || startsWithAt(line, word, "else") || startsWithAt(line, word, "endif"));
}
}

// The word of length characters at start (charIndex) goes to the output as
// it is, and the scan moves to its last character.
inline void PNFormatter::copyWord(size_t start, size_t length)
{
	if (isInLineBreak)
		breakLine();
	formattedLine.append(currentLine.data() + start, length);
	if (formattedLine.length() > maxCodeLength)
		testForTimeToSplitFormattedLine();
	skipWithinWord(static_cast<int>(length) - 1);
}

std::string PNFormatter::nextLine()
{
	std::string line;
	nextLineInto(line);
	return line;
}

void PNFormatter::nextLineInto(std::string& line)
{
	isFirstCall = isFirstLine;
	charFollowsComment = false;
	prevCharFollowedComment = false;
	charFollowsLineComment = false;
	charFollowsBlockOpen = false;
	charFollowsBlockClose = false;
	charFollowsTemplate = false;

	for (;;)
	{
		if (isLineReady)
		{
			handOutReadyLine(line);
			return;
		}

		// Advance. Whether the line holds a '/' at the scan, where a comment
		// opener needs one, is known on the way (the line is left as it is
		// up to the comment tests).
		bool slashHere = false;
		if (reprocessCurrentChar)
		{
			reprocessCurrentChar = false;
			slashHere = lineHoldsSlashAtScan();
		}
		else
		{
			// getNextChar where the scan stays on the line, the common case:
			// a non-blank character follows, or blanks and then text, or the
			// scan is inside a comment or a literal.
			const size_t next = static_cast<size_t>(charIndex) + 1;
			if (next < currentLine.length()
			        && (!isWhiteSpace(currentLine[next]) || isInComment || isInLineComment || isInQuote
			            || (next + 1 < currentLine.length() && !isWhiteSpace(currentLine[next + 1]))
			            || !isWhiteSpace(peekNextCharAfterBlanks())))
			{
				isInLineBreak = false;
				lastChar = currentChar;
				if (!isWhiteSpace(currentChar))
				{
					lastNonSpaceChar = currentChar;
					if (!isInComment && !isInLineComment && !isInQuote && !justEndedComment
					        && !justEndedLineComment && !isInPreprocessor
					        && !(currentLine[next - 1] == '/'
					             && (currentLine[next] == '*' || currentLine[next] == '/')))
						lastCommandChar = currentChar;
				}
				charIndex = static_cast<int>(next);
				currentChar = currentLine[next];
				// The character just read is the line's at the scan (a tab
				// converted below leaves a blank there, no '/').
				slashHere = currentChar == '/';
				if (currentChar == '\t' && tabSpaceConversionMode)
					convertTabToSpaces();
			}
			else if (getNextChar())
			{
				slashHere = lineHoldsSlashAtScan();
			}
			else
			{
				breakLine();
				// Only a text without any character produces no line at all.
				if (!isLineReady)
				{
					line.clear();
					return;
				}
				continue;
			}
			if (isFirstCall && currentChar == '{' && lineBeginsWithBracket && lastCommandChar == ' ')
				lastCommandChar = '{';
			if (runInJoinPending)
			{
				isInLineBreak = false;
				if (!isWhiteSpace(currentChar))
					runInJoinPending = false;
			}
			// The flags the last character left are lowered, when one is up.
			if (followFlagsUp)
			{
				prevCharFollowedComment = charFollowsComment;
				charFollowsComment = false;
				charFollowsTemplate = false;
				charFollowsReturn = false;
				charFollowsThrow = false;
				charFollowsOperatorKeyword = false;
				charFollowsPointerOrReference = false;
				charFollowsBlockOpen = false;
				charFollowsBlockClose = false;
				followFlagsUp = prevCharFollowedComment;
			}
		}

		// Blanks are dropped until the text that begins a new line.
		if (breakBeforeNextText)
		{
			// Text follows on the line, or the line holds some before it.
			if (isWhiteSpace(currentChar)
			        && (peekNextChar() != ' ' || !isEmptyLine(currentLine)))
				continue;
			isInLineBreak = true;
			breakBeforeNextText = false;
		}

		if (isInExecSQL && !breakAfterSemicolonPending)
		{
			appendCurrentChar();
			if (currentChar == ';')
				raiseLoopFlag(breakAfterSemicolonPending);
			continue;
		}

		if (isInLineComment)
		{
			formatLineCommentBody();
			continue;
		}
		if (isInComment)
		{
			formatCommentBody();
			continue;
		}
		if (isInQuote)
		{
			formatQuoteBody();
			continue;
		}

		if (slashHere && isSequenceReached("//"))
		{
			formatLineCommentOpener();
			testForTimeToSplitFormattedLine();
			continue;
		}
		if (slashHere && isSequenceReached("/*"))
		{
			formatCommentOpener();
			testForTimeToSplitFormattedLine();
			continue;
		}
		// Most characters are no quote, '#' or blank: the tests for those
		// are passed at one look-up (none of them changes the character).
		// A blank, the most common of them, passes the quote and directive
		// tests at one more.
		const bool quoteHashOrBlank = isQuoteHashOrBlank[static_cast<unsigned char>(currentChar)];
		const bool blankHere = quoteHashOrBlank && isWhiteSpace(currentChar);
		if (quoteHashOrBlank && !blankHere)
		{
			if (currentChar == '"' || currentChar == '\'')
			{
				formatQuoteOpener();
				testForTimeToSplitFormattedLine();
				continue;
			}

			if (currentChar == '#' && handleDirectiveAsComment())
				continue;
		}

		if (isInPreprocessor)
		{
			appendCurrentChar();
			copyPreprocessorRun();
			continue;
		}

		if (blankHere)
		{
			if (isInTemplate && closeTemplatesMode && (lastCommandChar == '<' || peekNextChar() == '>'))
				continue;
			appendCurrentChar();
			continue;
		}

		if (quoteHashOrBlank && currentChar == '#')
		{
			isInPreprocessor = true;
			if (!formattedLine.empty() && formattedLine[0] == '{')
			{
				isInLineBreak = true;
				runInJoinPending = false;
			}
			processPreprocessor();
		}

		// Pending flags become visible for this one character.
		promotePending(justEndedComment, charFollowsComment, followFlagsUp);
		promotePending(justEndedLineComment, charFollowsLineComment, followFlagsUp);
		// The flags the loop's own steps raise are looked at only while one
		// of them may be up (most characters follow none).
		if (loopFlagRaised)
		{
			promotePending(sawReturn, charFollowsReturn, followFlagsUp);
			promotePending(sawThrow, charFollowsThrow, followFlagsUp);
			promotePending(sawOperatorKeyword, charFollowsOperatorKeyword, followFlagsUp);
			promotePending(justEndedTemplate, charFollowsTemplate, followFlagsUp);
			promotePending(justFormattedPointerOrReference, charFollowsPointerOrReference, followFlagsUp);

			if (headerParensClosed)
				handleHeaderParensClosed();

			if (breakAfterSemicolonPending)
			{
				breakAfterSemicolonPending = false;
				if (parenDepth() == 0 && !charFollowsComment && currentChar != ';')
				{
					breakAfterSemicolon();
					continue;
				}
			}

			if (breakAfterColonPending)
			{
				breakAfterColonPending = false;
				if (parenDepth() == 0 && !isBeforeAnyComment() && holdsNonBlank(formattedLine))
				{
					reprocessCurrentChar = true;
					isInLineBreak = true;
					continue;
				}
			}
			loopFlagRaised = sawReturn || sawThrow || sawOperatorKeyword || justEndedTemplate
			                 || justFormattedPointerOrReference || headerParensClosed
			                 || breakAfterSemicolonPending || breakAfterColonPending;
		}

		// Most characters are no parenthesis, bracket or brace, and most
		// follow no brace: those steps then have nothing to do. (The
		// template and parenthesis steps leave the character as it is.)
		if (isParenOrBrace[static_cast<unsigned char>(currentChar)])
		{
			if (!isInTemplate && currentChar == '<')
				checkIfTemplateOpener();

			if (mayOpenOrCloseParens[static_cast<unsigned char>(currentChar)])
				handleParensAndBrackets();

			if (currentChar == '{' || currentChar == '}')
			{
				handleBraces();
				continue;
			}
		}

		// A splice ending the brace's line is white space, no code after it.
		if ((lastCommandChar == '{' || lastCommandChar == '}') && !isAtCodeSplice())
			handleBreakAfterBrace();
		else
			emptyBlockClosed = false;

		// isCharPotentialHeader, with the character itself tested first:
		// most characters that get here begin no word.
		const size_t index = static_cast<size_t>(charIndex);
		const char* const text = currentLine.data();
		const bool wordMayBegin = index < currentLine.length() && isLegalNameChar(text[index])
		                          && !(index > 0 && isLegalNameChar(text[index - 1])) && !isInTemplate;
		// The end of the word at charIndex; no step up to handleWord edits
		// currentLine unless handleHeaderWord takes the word.
		size_t wordEnd = 0;
		if (wordMayBegin)
		{
			// The line's terminating '\0' is no name character and ends the
			// scan at the line's end; two characters are tested per step
			// (the second lies within the line, or is the '\0', when the
			// first is a name character).
			wordEnd = index + 1;
			while (isLegalNameChar(text[wordEnd]) && isLegalNameChar(text[wordEnd + 1]))
				wordEnd += 2;
			if (isLegalNameChar(text[wordEnd]))
				++wordEnd;
			// Most words are no entry of the tables handleHeaderWord looks up.
			const size_t start = static_cast<size_t>(charIndex);
			if (!mayBeHeaderWord(currentLine.data() + start, wordEnd - start))
			{
				isNonParenHeader = false;
				foundClosingHeader = false;
			}
			else if (handleHeaderWord())
			{
				continue;
			}
		}

		if (isInLineBreak)
		{
			breakLine();
			if (isFirstCall)
			{
				lineCommentNoBeautify = lineCommentNoIndentPending;
				lineCommentNoIndentPending = false;
			}
		}

		if (lastNonSpaceChar == '}' || currentChar == ';')
			handleStatementEnd();

		if (currentChar == ':')
			handleColon();

		if (currentChar == '?')
			foundQuestionMark = true;

		if (wordMayBegin)
		{
			// Most words are none that handleWord looks at: they are copied.
			const size_t start = static_cast<size_t>(charIndex);
			const size_t length = wordEnd - start;
			// The same for every engine: made once.
			static const std::array<uint32_t, 256> handledWordLengths = buildHandledWordLengths();
			if (!mayBeHandledWord(handledWordLengths, currentLine.data() + start, length))
				copyWord(start, length);
			else
				handleWord(wordEnd);
		}
		else
		{
			handleOperatorOrChar();
		}
	}
}

// The loop only appends a preprocessor character unless it may open a
// comment or a literal ('/', quotes), be a directive ('#'), a brace (which
// the loop looks at first), or a tab (which may be converted); and a blank
// that only blanks follow ends the line instead. Such a run goes in one
// append, within the length limit, with the state the loop's steps leave:
// no split test can fire there, as no split is made in a preprocessor line
// and the line stays within the limit.
void PNFormatter::copyPreprocessorRun()
{
	if (!isInPreprocessor || isLineReady || reprocessCurrentChar || breakBeforeNextText
	        || isInExecSQL || runInJoinPending || isInComment || isInLineComment || isInQuote)
		return;
	const size_t length = currentLine.length();
	const size_t first = static_cast<size_t>(charIndex) + 1;
	size_t runEnd = first;
	const char* text = currentLine.data();
#if defined(__SSE2__)
	// Sixteen characters at a time while none of them ends the run.
	const __m128i slash = _mm_set1_epi8('/');
	const __m128i doubleQuote = _mm_set1_epi8('"');
	const __m128i singleQuote = _mm_set1_epi8('\'');
	const __m128i hash = _mm_set1_epi8('#');
	const __m128i openBrace = _mm_set1_epi8('{');
	const __m128i closeBrace = _mm_set1_epi8('}');
	const __m128i tab = _mm_set1_epi8('\t');
	while (length - runEnd >= 16)
	{
		const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + runEnd));
		const __m128i ends = _mm_or_si128(
		    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, slash), _mm_cmpeq_epi8(block, doubleQuote)),
		                 _mm_or_si128(_mm_cmpeq_epi8(block, singleQuote), _mm_cmpeq_epi8(block, hash))),
		    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, openBrace), _mm_cmpeq_epi8(block, closeBrace)),
		                 _mm_cmpeq_epi8(block, tab)));
		const int endMask = _mm_movemask_epi8(ends);
		if (endMask != 0)
		{
			// The first of them ends the run.
			runEnd += static_cast<size_t>(__builtin_ctz(static_cast<unsigned int>(endMask)));
			break;
		}
		runEnd += 16;
	}
#endif
	while (runEnd < length && !endsPreprocessorRun[static_cast<unsigned char>(text[runEnd])])
		++runEnd;
	if (runEnd == length || currentLine[runEnd] == '\t')
		while (runEnd > first && isWhiteSpace(currentLine[runEnd - 1]))
			--runEnd;
	if (maxCodeLength != npos)
	{
		const size_t used = formattedLine.length();
		const size_t room = maxCodeLength > used ? maxCodeLength - used : 0;
		runEnd = std::min(runEnd, first + room);
	}
	if (runEnd <= first)
		return;

	isInLineBreak = false;
	prevCharFollowedComment = runEnd - first == 1 && charFollowsComment;
	charFollowsComment = false;
	charFollowsTemplate = false;
	charFollowsReturn = false;
	charFollowsThrow = false;
	charFollowsOperatorKeyword = false;
	charFollowsPointerOrReference = false;
	charFollowsBlockOpen = false;
	charFollowsBlockClose = false;
	copyRunUpTo(runEnd);
}

// The directives region, endregion, error, warning and line: the rest of the
// line passes through like a line comment. Returns false for other
// directives, which start a preprocessor line.
bool PNFormatter::handleDirectiveAsComment()
{
	// The directive's name is read in place: a long macro line holds many '#'.
	size_t name = static_cast<size_t>(charIndex) + 1;
	while (name < currentLine.length() && isWhiteSpace(currentLine[name]))
		++name;
	const char first = name < currentLine.length() ? currentLine[name] : '\0';
	const bool passesThrough =
	    (first == 'r' && startsWithAt(currentLine, name, "region"))
	    || (first == 'e'
	        && (startsWithAt(currentLine, name, "endregion") || startsWithAt(currentLine, name, "error")))
	    || (first == 'w' && startsWithAt(currentLine, name, "warning"))
	    || (first == 'l' && startsWithAt(currentLine, name, "line"));
	if (!passesThrough)
		return false;

	currentLine = rtrim(currentLine);
	forgetLineScans();
	directiveTextContinues = isCStyle() && !currentLine.empty() && currentLine.back() == '\\';
	if (!formattedLine.empty() && formattedLine[0] == '{')
	{
		isInLineBreak = true;
		runInJoinPending = false;
	}
	if (lastCommandChar == '}')
		currentHeader = nullptr;
	isInLineComment = true;
	appendCurrentChar();
	return true;
}

// The first non-blank character after a header's condition (or after a
// header that takes none): added braces and the if that follows an else. A
// directive line between the header and its statement is no part of the
// statement: the statement's first character, on a later line, is awaited.
// After a conditional the statement may differ from branch to branch, so no
// braces are added there.
void PNFormatter::handleHeaderParensClosed()
{
	if (isInPreprocessor && !isConditionalDirective(currentLine))
		return;
	if (currentChar != '{' && addBracketsMode && !isInPreprocessor)
	{
		if (addBracketsToStatement() && !addOneLineBracketsMode
		        && findNonBlank(currentLine, 0) == static_cast<size_t>(charIndex))
			bracketsAddedAtLineStart = true;
	}

	if (breakElseIfsMode && currentHeader == &PN_ELSE && isOkToBreakBlock(topBracketType())
	        && !isBeforeAnyComment() && (singleStatementsMode || !headerInMultiStatementLine))
	{
		// Mostly the text follows on this line: it is read there in place
		// (the character before it begins no word), without a copy of the
		// rest of the line at every else of a long line.
		const size_t first = nextTextOnCurrentLine(charIndex);
		if (first != npos)
		{
			if (isCharPotentialHeader(currentLine, first)
			        && PNBeautifier::findHeader(currentLine, static_cast<int>(first), headerList.get()) == &PN_IF)
				isInLineBreak = true;
		}
		else
		{
			const std::string nextText =
			    peekNextText(currentLine.substr(static_cast<size_t>(charIndex)), false, false);
			if (!nextText.empty() && isCharPotentialHeader(nextText, 0)
			        && PNBeautifier::findHeader(nextText, 0, headerList.get()) == &PN_IF)
				isInLineBreak = true;
		}
	}

	headerParensClosed = false;
}

// The statement after a ';' starts a new line: the character is handled
// again at the start of it.
void PNFormatter::breakAfterSemicolon()
{
	if (isBracketType(topBracketType(), BT_SINGLE_LINE))
	{
		// A comment after the block's closing brace moves to the line of the
		// block's first statement.
		const size_t closePos = lastClosingBraceInLine();
		if (closePos != npos && isBeforeAnyLineEndComment(static_cast<int>(closePos)))
		{
			const size_t commentPos = findNonBlank(currentLine, closePos + 1);
			const int blanks = getIndentLength() - 1;
			if (blanks > 0)
				formattedLine.append(static_cast<size_t>(blanks), ' ');
			formattedLine.append(currentLine, commentPos, npos);
			currentLine.erase(commentPos);
			forgetLineScans();
			testForTimeToSplitFormattedLine();
		}
	}

	isInExecSQL = false;
	reprocessCurrentChar = true;
	if (holdsNonBlank(formattedLine))
		isInLineBreak = true;
	if (headerInStatement)
	{
		headerInStatement = false;
		charFollowsBlockClose = true;
		followFlagsUp = true;
	}
}

// The index of the last "}" of currentLine, or npos. Many statements of
// one-line blocks on one long line ask for it; the answer is kept while the
// line is unchanged in length and still holds a "}" there.
size_t PNFormatter::lastClosingBraceInLine()
{
	if (lastBraceCacheValid && lastBraceCacheSize == currentLine.length()
	        && (lastBraceCachePos == npos || currentLine[lastBraceCachePos] == '}'))
		return lastBraceCachePos;
	lastBraceCachePos = currentLine.rfind('}');
	lastBraceCacheSize = currentLine.length();
	lastBraceCacheValid = true;
	return lastBraceCachePos;
}

void PNFormatter::handleParensAndBrackets()
{
	if (currentChar == '(' || currentChar == '[' || (isInTemplate && currentChar == '<'))
	{
		if (currentChar == '(' && parenDepth() == 0 && (foundClassHeader || foundStructHeader)
		        && isPrimaryConstructorOpener())
			foundPrimaryConstructor = true;
		++parenDepth();
		if (currentChar == '[')
			isInSquareBrackets = true;
		return;
	}
	if (currentChar != ')' && currentChar != ']' && !(isInTemplate && currentChar == '>'))
		return;

	foundPreCommandHeader = false;
	if (parenDepth() > 0)
		--parenDepth();
	if (isInTemplate && currentChar == '>')
	{
		--templateDepth;
		if (templateDepth <= 0)
		{
			templateDepth = 0;
			isInTemplate = false;
			raiseLoopFlag(justEndedTemplate);
		}
	}
	if (isInHeaderParens && parenDepth() == 0)
	{
		isInHeaderParens = false;
		raiseLoopFlag(headerParensClosed);
		foundQuestionMark = false;
	}
	if (currentChar == ']')
		isInSquareBrackets = false;
	if (currentChar == ')')
	{
		foundCastOperator = false;
		if (parenDepth() == 0)
			statementParensClosed = true;
	}
}

void PNFormatter::handleBraces()
{
	if (currentChar == '{' && !bracketDeferredToNextLine)
	{
		// A re-read deferred brace was classified and pushed when first met.
		const BracketType newType = getBracketType();
		foundNamespaceHeader = false;
		foundClassHeader = false;
		foundRecordHeader = false;
		foundPrimaryConstructor = false;
		foundStructHeader = false;
		foundInterfaceHeader = false;
		foundPreDefinitionHeader = false;
		foundPreCommandHeader = false;
		isInPotentialCalculation = false;
		isInEnum = false;
		isJavaStaticConstructor = false;
		foundSwitchExpression = false;
		nonInStatementArrayEndLineRead = false;
		headerInStatement = false;
		splitSuspended = false;
		previousBracketIsBlock = !isBracketType(newType, BT_ARRAY);
		bracketTypeStack->push_back(newType);
		headerBeforeBracketStack->push_back(currentHeader);
		currentHeader = nullptr;
		structAccessStack->push_back(isInStructAccessModified);
		isInStructAccessModified = isBracketType(newType, BT_STRUCT) && isCStyle()
		                           && isStructAccessModified(currentLine, static_cast<size_t>(charIndex));
	}

	const BracketType bracketType = topBracketType();
	const size_t depth = bracketTypeStack->size();
	// A switch expression's body opens its own list of arms, inside another
	// switch expression's arms too.
	const bool isOpeningArrayBracket = isBracketType(bracketType, BT_ARRAY) && depth >= 2
	                                   && (!isBracketType((*bracketTypeStack)[depth - 2], BT_ARRAY)
	                                       || isBracketType(bracketType, BT_SWITCH_ARMS));

	if (currentChar == '}')
	{
		emptyLineAfterBlockPending = false;
		bracketsAddedAtLineStart = false;
		isInAsmOneLine = false;
		splitSuspended = false;
		if (isInAsm)
			statementParensClosed = true;

		// The bottom entry, text outside any brace, is never popped.
		if (depth > 1)
		{
			poppedBracketType = bracketType;
			bracketTypeStack->pop_back();
			previousBracketIsBlock = !isBracketType(bracketType, BT_ARRAY);
		}
		else
		{
			poppedBracketType = BT_NONE;
			previousBracketIsBlock = false;
		}

		if (headerBeforeBracketStack->empty())
		{
			currentHeader = nullptr;
		}
		else
		{
			currentHeader = headerBeforeBracketStack->back();
			headerBeforeBracketStack->pop_back();
		}
		if (structAccessStack->empty())
		{
			isInStructAccessModified = false;
		}
		else
		{
			isInStructAccessModified = structAccessStack->back();
			structAccessStack->pop_back();
		}

		if (isInNonInStatementArray
		        && (!isBracketType(topBracketType(), BT_ARRAY) || peekNextChar() == ';'))
			nonInStatementArrayClosed = true;
	}

	bracketDeferredToNextLine = false;

	if (!isBracketType(bracketType, BT_ARRAY))
	{
		if (currentChar == '{')
			formatOpeningBracket(bracketType);
		else
			formatClosingBracket(bracketType);
	}
	else
	{
		formatArrayBrackets(bracketType, isOpeningArrayBracket);
	}
}

// At the first code character after a brace: does the statement that follows
// start a new line?
void PNFormatter::handleBreakAfterBrace()
{
	const BracketType top = topBracketType();
	bool breakWanted = false;
	if (lastCommandChar == '{' && previousBracketIsBlock && isOkToBreakBlock(top))
	{
		breakWanted = true;
	}
	else if (lastCommandChar == '}' && !emptyBlockClosed && previousBracketIsBlock
	         && !prevCharFollowedComment && peekNextChar() != ' '
	         && !isBracketType(poppedBracketType, BT_DEFINITION)
	         && !isBracketType(top, BT_DEFINITION) && isOkToBreakBlock(top))
	{
		breakWanted = true;
	}
	else if (lastCommandChar == '{' && isBracketType(top, BT_ARRAY)
	         && !isBracketType(top, BT_SINGLE_LINE) && isInNonInStatementArray)
	{
		breakWanted = true;
	}

	if (breakWanted)
	{
		charFollowsBlockOpen = lastCommandChar == '{';
		charFollowsBlockClose = lastCommandChar == '}';
		followFlagsUp = true;

		if (!charFollowsBlockOpen || charFollowsComment || charFollowsLineComment)
		{
			if (lastCommandChar == '}' && singleStatementsMode && isLegalNameChar(currentChar)
			        && currentChar != '.' && !charFollowsComment)
			{
				lastCommandChar = ' ';
				isInLineBreak = true;
			}
		}
		else
		{
			lastCommandChar = ' ';
			switch (bracketFormatMode)
			{
			case BM_NONE:
				if (breakOneLineBlocksMode && isBracketType(top, BT_SINGLE_LINE))
					isInLineBreak = true;
				else if (!lineBeginsWithBracket)
					breakLine();
				else
					formatRunIn();
				break;
			case BM_RUN_IN:
				if (currentChar == '#')
					isInLineBreak = true;
				else
					formatRunIn();
				break;
			default:
				isInLineBreak = true;
				break;
			}
		}
	}

	emptyBlockClosed = false;
}

// The header tables, the pre-definition and pre-command headers and the cast
// operators match a whole word only (an entry made of name characters ends
// where the word ends): a word can be one of their entries only when it
// equals one. Entries are grouped by first byte, with a mask of their
// lengths for a first test. An entry of other characters lets every word of
// its first byte through, an empty one every word.
void PNFormatter::buildHeaderWordFilter()
{
	headerWordLengths.fill(0);
	headerWordInexact.fill(false);
	std::vector<const std::string*> words;
	const HeaderList* const tables[] = {headerList.get(), preDefinitionHeaderList.get(),
	                                    preCommandHeaderList.get(), castOperatorList.get()};
	size_t entries = 0;
	for (const HeaderList* table : tables)
		entries += table != nullptr ? table->size() : 0;
	words.reserve(entries);
	for (const HeaderList* table : tables)
	{
		if (table == nullptr)
			continue;
		for (const std::string* entry : *table)
		{
			if (entry->empty())
			{
				headerWordLengths.fill(~uint64_t{0});
				headerWordInexact.fill(true);
				continue;
			}
			const unsigned char first = static_cast<unsigned char>((*entry)[0]);
			const bool allNameChars = std::all_of(entry->begin(), entry->end(),
			                                      [this](char ch) { return isLegalNameChar(ch); });
			if (!allNameChars)
			{
				headerWordLengths[first] = ~uint64_t{0};
				headerWordInexact[first] = true;
				continue;
			}
			headerWordLengths[first] |= uint64_t{1} << std::min<size_t>(entry->length(), 63);
			words.push_back(entry);
		}
	}
	// In Java and C# record begins a class head (handleHeaderWord tells
	// where).
	if (isJavaStyle() || isSharpStyle())
	{
		headerWordLengths[static_cast<unsigned char>(recordWord[0])] |= uint64_t{1} << recordWord.length();
		words.push_back(&recordWord);
	}
	// The words grouped by their first byte, in table order within a group:
	// counted, then each placed after the groups of the bytes before its own.
	headerWordStart.fill(0);
	for (const std::string* word : words)
		++headerWordStart[static_cast<unsigned char>((*word)[0]) + 1];
	for (size_t byte = 0; byte < 256; ++byte)
		headerWordStart[byte + 1] += headerWordStart[byte];
	headerWords.assign(words.size(), nullptr);
	std::array<size_t, 256> placed;
	std::copy(headerWordStart.begin(), headerWordStart.begin() + 256, placed.begin());
	for (const std::string* word : words)
		headerWords[placed[static_cast<unsigned char>((*word)[0])]++] = word;

	// The last byte every assignment operator ends in, or '\0' when they
	// do not share one.
	assignmentLastByte = '\0';
	if (assignmentOperatorList != nullptr && !assignmentOperatorList->empty())
	{
		const std::string* firstAssignment = assignmentOperatorList->front();
		const char last = firstAssignment->empty() ? '\0' : firstAssignment->back();
		const bool shared = std::all_of(assignmentOperatorList->begin(), assignmentOperatorList->end(),
		                                [last](const std::string* op) { return !op->empty() && op->back() == last; });
		assignmentLastByte = shared ? last : '\0';
	}
	headerWordFilterType = languageTablesFileType;
	lambdaArrow = isJavaStyle() ? &PN_ARROW : &PN_LAMBDA;
}

// The keywords handleWord looks at, exec in any letter case and the word
// operators.
std::array<uint32_t, 256> buildHandledWordLengths()
{
	std::array<uint32_t, 256> lengths{};
	const auto add = [&lengths](unsigned char first, size_t length)
	{ lengths[first] |= uint32_t{1} << std::min<size_t>(length, 31); };
	for (const std::string* keyword :
	     {&PNResource::PN_NEW, &PNResource::PN_RETURN, &PNResource::PN_THROW, &PNResource::PN_OPERATOR,
	      &PNResource::PN_ENUM, &PNResource::PN_EXTERN, &PNResource::PN_ASM, &PNResource::PN__ASM__,
	      &PNResource::PN_MS_ASM, &PNResource::PN_MS__ASM, &PNResource::PN_STATIC,
	      &PNResource::PN_DELEGATE, &PNResource::PN_UNCHECKED})
		if (!keyword->empty())
			add(static_cast<unsigned char>((*keyword)[0]), keyword->length());
	add('e', 4);
	add('E', 4);
	add('a', 3);
	add('o', 2);
	return lengths;
}

bool mayBeHandledWord(const std::array<uint32_t, 256>& lengths, const char* word, size_t length)
{
	return ((lengths[static_cast<unsigned char>(*word)] >> std::min<size_t>(length, 31)) & 1u) != 0;
}

bool PNFormatter::isHeaderWordCandidate(const char* word, size_t length) const
{
	const unsigned char first = static_cast<unsigned char>(*word);
	if (headerWordInexact[first])
		return true;
	// The entries share the first byte; the rest is compared in place (most
	// entries of the word's length differ from it within a few bytes).
	for (size_t k = headerWordStart[first]; k < headerWordStart[first + 1u]; ++k)
	{
		const std::string& entry = *headerWords[k];
		if (entry.length() != length)
			continue;
		const char* const text = entry.data();
		size_t i = 1;
		while (i < length && text[i] == word[i])
			++i;
		if (i == length)
			return true;
	}
	return false;
}

// goForward over the rest of word, which began at charIndex: in one step
// (skipWithinWord) while the line holds the word there and the word is made
// of name characters, else character by character.
void PNFormatter::goForwardInWord(const std::string& word)
{
	const int count = static_cast<int>(word.length()) - 1;
	if (count > 0 && currentLine.compare(static_cast<size_t>(charIndex), word.length(), word) == 0
	        && std::all_of(word.begin(), word.end(), [this](char ch) { return isLegalNameChar(ch); }))
		skipWithinWord(count);
	else
		goForward(count);
}

// A header keyword at charIndex. Returns true when the character has been
// handled (the pass ends); false lets the statement steps run, as for a
// pre-command header or a word that is no header.
bool PNFormatter::handleHeaderWord()
{
	isNonParenHeader = false;
	foundClosingHeader = false;
	const BracketType top = topBracketType();

	const std::string* newHeader = findHeader(headerList.get());
	if (newHeader == &PN_TRY && isCStyle()
	        && isKeywordUsedAsName(currentLine, static_cast<size_t>(charIndex) + newHeader->length(), newHeader))
		newHeader = nullptr;
	if (newHeader != nullptr)
	{
		const std::string* previousHeader = currentHeader;
		foundClosingHeader =
		    (newHeader == &PN_ELSE && previousHeader == &PN_IF)
		    || (newHeader == &PN_WHILE && previousHeader == &PN_DO)
		    || (newHeader == &PN_CATCH && (previousHeader == &PN_TRY || previousHeader == &PN_CATCH))
		    || (newHeader == &PN_FINALLY && (previousHeader == &PN_TRY || previousHeader == &PN_CATCH))
		    || ((newHeader == &_PN_FINALLY || newHeader == &_PN_EXCEPT) && previousHeader == &_PN_TRY)
		    || (newHeader == &PN_SET && previousHeader == &PN_GET)
		    || (newHeader == &PN_REMOVE && previousHeader == &PN_ADD);

		currentHeader = newHeader;
		headerInStatement = true;
		if (newHeader == &PN_SWITCH)
			foundSwitchExpression = isSwitchExpressionStart();

		// A header after another statement on the same line.
		if ((lastNonSpaceChar == ';' || lastNonSpaceChar == ':') && !isInLineBreak
		        && isOkToBreakBlock(top))
		{
			if (maxCodeLength != npos && previousHeader != &PN_CASE)
				isInLineBreak = true;
			else
				headerInMultiStatementLine = true;
		}

		if (foundClosingHeader && lastNonSpaceChar == '}')
		{
			if (isOkToBreakBlock(top))
				isLineBreakBeforeClosingHeader();
			if (!isInLineBreak)
				spacePadNum = getCurrentLineCommentAdjustment();
			else
				nextLineSpacePadNum = getNextLineCommentAdjustment();
		}

		isNonParenHeader = findHeader(nonParenHeaderList.get()) != nullptr
		                   || (newHeader == &PN_IF && isCStyle()
		                       && isConstevalCondition(currentLine,
		                                               static_cast<size_t>(charIndex) + newHeader->length()));

		// else at the end of a line and if on the next are joined.
		if (newHeader == &PN_IF && previousHeader == &PN_ELSE && isInLineBreak
		        && !breakElseIfsMode && !charFollowsLineComment)
		{
			const size_t start = formattedLine.length() >= 6 ? formattedLine.length() - 6 : 0;
			if (formattedLine.find("else", start) != npos)
			{
				appendSpacePad();
				isInLineBreak = false;
			}
		}

		appendSequence(*newHeader);
		goForwardInWord(*newHeader);

		if (parensHeaderPaddingMode
		        && (!isNonParenHeader
		            || ((newHeader == &PN_CASE || newHeader == &PN_CATCH) && peekNextChar() == '('))
		        && static_cast<size_t>(charIndex) + 1 < currentLine.length()
		        && !isWhiteSpace(currentLine[static_cast<size_t>(charIndex) + 1]))
			appendSpacePad();

		if (!(newHeader == &PN_CASE || newHeader == &PN_DEFAULT
		        || (foundClosingHeader && newHeader == &PN_WHILE)))
		{
			isInHeaderParens = true;
			if (isNonParenHeader && !isSharpStyleWithParen(newHeader))
			{
				isInHeaderParens = false;
				raiseLoopFlag(headerParensClosed);
			}
		}

		if (breakBlocksMode && isOkToBreakBlock(top) && !headerInMultiStatementLine)
		{
			if (previousHeader == nullptr && !foundClosingHeader && !charFollowsBlockOpen
			        && !lastLineWasCommentOnly)
				emptyLineBeforeNextPending = true;
			if (newHeader == &PN_ELSE || newHeader == &PN_CATCH || newHeader == &PN_FINALLY
			        || foundClosingHeader)
				emptyLineBeforeNextPending = false;
			if (breakClosingHeaderBlocksMode && charFollowsBlockClose && !lastLineWasCommentOnly
			        && newHeader != &PN_WHILE)
				emptyLineBeforeNextPending = true;
		}

		if (newHeader == &PN_CASE || newHeader == &PN_DEFAULT)
			isInCaseLabel = true;
		return true;
	}

	if (parenDepth() == 0)
	{
		const std::string* definition = findHeader(preDefinitionHeaderList.get());
		// "enum class" and "enum struct" declare an enum.
		if (isInEnum && (definition == &PN_CLASS || definition == &PN_STRUCT))
			definition = nullptr;
		if (definition == &PN_CLASS && isCStyle()
		        && isKeywordUsedAsName(currentLine, static_cast<size_t>(charIndex) + definition->length(), definition))
			definition = nullptr;
		if (definition != nullptr)
		{
			if (definition == &PN_NAMESPACE)
				foundNamespaceHeader = true;
			else if (definition == &PN_CLASS)
				foundClassHeader = true;
			else if (definition == &PN_STRUCT)
				foundStructHeader = true;
			else if (definition == &PN_INTERFACE)
				foundInterfaceHeader = true;
			foundPreDefinitionHeader = true;
			appendSequence(*definition);
			goForwardInWord(*definition);
			return true;
		}
		if (!isCStyle() && isRecordHeadAt(currentLine, static_cast<size_t>(charIndex)))
		{
			// A record is a class: its brace follows the class rule.
			foundClassHeader = true;
			foundRecordHeader = true;
			foundPreDefinitionHeader = true;
			appendSequence(recordWord);
			goForwardInWord(recordWord);
			return true;
		}
	}

	if (findHeader(preCommandHeaderList.get()) != nullptr)
	{
		foundPreCommandHeader = true;
		return false;
	}

	const std::string* castOperator = findHeader(castOperatorList.get());
	if (castOperator != nullptr)
	{
		foundCastOperator = true;
		appendSequence(*castOperator);
		goForwardInWord(*castOperator);
		return true;
	}
	return false;
}

// The first code character after a '}', or a ';': the statement ends.
void PNFormatter::handleStatementEnd()
{
	const BracketType top = topBracketType();
	if (currentChar == ';')
	{
		if (isOkToBreakBlock(top)
		        && (singleStatementsMode || isBracketType(top, BT_SINGLE_LINE))
		        && !(attachClosingBracketMode && peekNextChar() == '}'))
			raiseLoopFlag(breakAfterSemicolonPending);
		if (breakBlocksMode && currentHeader != nullptr && currentHeader != &PN_CASE
		        && currentHeader != &PN_DEFAULT && !headerInMultiStatementLine && parenDepth() == 0)
			emptyLineAfterBlockPending = true;
	}

	// A ';' inside the parentheses of a for statement keeps the header.
	if (!(currentChar == ';' && (!headerInStatement || parenDepth() != 0)))
		currentHeader = nullptr;

	foundQuestionMark = false;
	foundNamespaceHeader = false;
	foundClassHeader = false;
	foundRecordHeader = false;
	foundPrimaryConstructor = false;
	foundStructHeader = false;
	foundInterfaceHeader = false;
	foundPreDefinitionHeader = false;
	foundPreCommandHeader = false;
	foundCastOperator = false;
	isInPotentialCalculation = false;
	isInEnum = false;
	elseFollowsComment = false;
	isSharpAccessor = false;
	isSharpDelegateOrUnchecked = false;
	isInExtern = false;
}

void PNFormatter::handleColon()
{
	const char nextChar = peekNextChar();
	if (isInCaseLabel && lastChar != ':' && nextChar != ':')
	{
		isInCaseLabel = false;
		// A case inside a one-line block that stays keeps its statement.
		if (singleStatementsMode && isOkToBreakBlock(topBracketType()))
			raiseLoopFlag(breakAfterColonPending);
		return;
	}
	// A label colon; not a ternary, a base list, an enum, assembler, an
	// initializer list, a scope operator or a bit field.
	if (isCStyle() && isOkToBreakBlock(topBracketType()) && singleStatementsMode
	        && !foundQuestionMark && !foundPreDefinitionHeader && !isInEnum
	        && !isInAsm && !isInAsmOneLine && !isInAsmBlock
	        && lastCommandChar != ')' && lastChar != ':' && nextChar != ':'
	        && !isDigit(nextChar) && !isInModuleDeclaration()
	        && !followsHeadTailWords(currentLine, static_cast<size_t>(charIndex))
	        && !(previousLineEndsInHeadTail
	             && currentLine.find_first_not_of(" \t") == static_cast<size_t>(charIndex)))
		raiseLoopFlag(breakAfterColonPending);
}

// Operators and every other character that no word can begin with.
void PNFormatter::handleOperatorOrChar()
{
	const std::string* newOperator = nullptr;
	if (isCharPotentialOperator(currentChar))
		newOperator = findOperator(operatorList.get());

	if (newOperator != nullptr)
	{
		if (headerWordFilterType != languageTablesFileType)
			buildHeaderWordFilter();
		// A lambda's arrow makes the brace after it a block's; the arrow of
		// a Java arrow case ends its label, as a colon does.
		if (newOperator == lambdaArrow)
		{
			foundPreCommandHeader = true;
			if (isInCaseLabel && isJavaStyle())
				isInCaseLabel = false;
		}
		// One closing angle bracket at a time inside a template.
		if (isInTemplate && (newOperator == &PN_GR_GR || newOperator == &PN_GR_GR_GR))
			newOperator = &PN_GR;
		// An operator of another last byte than every assignment's is none.
		if (!isInPotentialCalculation
		        && (assignmentLastByte == '\0' || newOperator->empty()
		            || newOperator->back() == assignmentLastByte))
		{
			for (const std::string* assignment : *assignmentOperatorList)
			{
				if (assignment == newOperator)
				{
					foundPreCommandHeader = false;
					isInPotentialCalculation = true;
					break;
				}
			}
		}
	}

	if (!isJavaStyle()
	        && (newOperator == &PN_MULT || newOperator == &PN_BIT_AND
	            || newOperator == &PN_BIT_XOR || newOperator == &PN_AND)
	        && isPointerOrReference())
	{
		if (!isDereferenceOrAddressOf())
		{
			formatPointerOrReference();
		}
		else
		{
			appendOperator(*newOperator);
			goForward(static_cast<int>(newOperator->length()) - 1);
		}
		raiseLoopFlag(justFormattedPointerOrReference);
		return;
	}

	if (operatorPaddingMode && newOperator != nullptr)
	{
		padOperators(newOperator);
		return;
	}

	if (currentChar == ';' || (currentChar == ',' && operatorPaddingMode))
	{
		const size_t nextIndex = static_cast<size_t>(charIndex) + 1;
		const char nextChar = nextIndex < currentLine.length() ? currentLine[nextIndex] : ' ';
		if (!isWhiteSpace(nextChar) && nextChar != '}' && nextChar != ')' && nextChar != ']'
		        && nextChar != '>' && nextChar != ';' && !isBeforeAnyComment())
		{
			appendCurrentChar();
			appendSpaceAfter();
			return;
		}
	}

	if (currentChar == '(' && parensHeaderPaddingMode && (charFollowsReturn || charFollowsThrow))
		appendSpacePad();

	if ((currentChar == '(' || currentChar == ')')
	        && (parensOutsidePaddingMode || parensInsidePaddingMode || parensUnPaddingMode
	            || parensFirstPaddingMode))
	{
		padParens();
	}
	else if (newOperator == nullptr)
	{
		appendCurrentChar();
	}
	else
	{
		appendOperator(*newOperator);
		goForward(static_cast<int>(newOperator->length()) - 1);
	}
}

// A word that is no header, pre-definition header or cast. Each keyword test
// below matches only the whole word (a keyword is all name characters), and
// only one keyword can be the word, so the word's length and first byte pick
// the one candidate; the test that the next text is no ',' or ')' is made
// once, for it.
void PNFormatter::handleWord(size_t wordEnd)
{
	const int index = charIndex;
	const size_t start = static_cast<size_t>(index);
	const size_t lineLength = currentLine.length();
	const int wordLength = static_cast<int>(wordEnd - start);
	const char* word = currentLine.data() + start;
	const auto is = [word, wordLength](const std::string& keyword)
	{
		return keyword.length() == static_cast<size_t>(wordLength)
		       && std::memcmp(word, keyword.data(), keyword.length()) == 0;
	};

	const std::string* keyword = nullptr;
	switch (*word)
	{
	case 'n':
		keyword = is(PN_NEW) ? &PN_NEW : nullptr;
		break;
	case 'r':
		keyword = is(PN_RETURN) ? &PN_RETURN : nullptr;
		break;
	case 't':
		keyword = is(PN_THROW) ? &PN_THROW : nullptr;
		break;
	case 'o':
		keyword = is(PN_OPERATOR) ? &PN_OPERATOR : nullptr;
		break;
	case 'e':
		keyword = is(PN_ENUM) ? &PN_ENUM : is(PN_EXTERN) ? &PN_EXTERN : nullptr;
		break;
	case 'a':
		keyword = is(PN_ASM) ? &PN_ASM : nullptr;
		break;
	case '_':
		keyword = is(PN__ASM__) ? &PN__ASM__
		          : is(PN_MS_ASM) ? &PN_MS_ASM : is(PN_MS__ASM) ? &PN_MS__ASM : nullptr;
		break;
	case 's':
		keyword = is(PN_STATIC) ? &PN_STATIC : nullptr;
		break;
	case 'd':
		keyword = is(PN_DELEGATE) ? &PN_DELEGATE : nullptr;
		break;
	case 'u':
		keyword = is(PN_UNCHECKED) ? &PN_UNCHECKED : nullptr;
		break;
	default:
		break;
	}
	// A keyword followed by ',' or ')' is used as a name.
	if (keyword != nullptr && wordEnd < lineLength)
	{
		const char next = PNBase::peekNextChar(currentLine, static_cast<int>(wordEnd) - 1);
		if (next == ',' || next == ')')
			keyword = nullptr;
	}

	if (keyword == nullptr)
	{
	}
	else if (keyword == &PN_NEW)
	{
		isInPotentialCalculation = false;
	}
	else if (keyword == &PN_RETURN)
	{
		isInPotentialCalculation = true;
		raiseLoopFlag(sawReturn);
	}
	else if (keyword == &PN_THROW)
	{
		if (isCStyle() && lastCommandChar != ')' && !foundPreCommandHeader)
			raiseLoopFlag(sawThrow);
	}
	else if (keyword == &PN_OPERATOR)
	{
		raiseLoopFlag(sawOperatorKeyword);
	}
	else if (isCStyle())
	{
		if (keyword == &PN_ENUM)
			isInEnum = true;
		else if (keyword == &PN_EXTERN)
			isInExtern = true;
		else if (keyword == &PN_ASM || keyword == &PN__ASM__)
			isInAsm = true;
		else if (keyword == &PN_MS_ASM || keyword == &PN_MS__ASM)
		{
			const char afterWord = PNBase::peekNextChar(currentLine, index + wordLength);
			if (afterWord == '{' || afterWord == ' ')
				isInAsmBlock = true;
			else
				isInAsmOneLine = true;
		}
	}
	else if (isJavaStyle())
	{
		if (keyword == &PN_STATIC && isNextCharOpeningBracket(index + 6))
			isJavaStaticConstructor = true;
	}
	else if (isSharpStyle())
	{
		if (keyword == &PN_DELEGATE || keyword == &PN_UNCHECKED)
			isSharpDelegateOrUnchecked = true;
	}
	// exec sql: the word exec in any letter case.
	if (isCStyle() && wordLength == 4 && (*word == 'e' || *word == 'E')
	        && isExecSQL(currentLine, start))
		isInExecSQL = true;

	const bool isWordOperator = (wordLength == 3 && std::memcmp(word, "and", 3) == 0)
	                            || (wordLength == 2 && std::memcmp(word, "or", 2) == 0);
	if (!isWordOperator)
	{
		// The word is copied from the line in place.
		copyWord(start, static_cast<size_t>(wordLength));
		return;
	}
	const std::string wordText = currentLine.substr(static_cast<size_t>(index), static_cast<size_t>(wordLength));
	{
		if (!operatorPaddingMode)
		{
			appendOperator(wordText);
			goForward(wordLength - 1);
			return;
		}
		appendSpacePad();
		appendOperator(wordText);
		// The blank after the word depends on what follows the word, so the
		// scan moves to its last character first.
		goForward(wordLength - 1);
		const size_t after = static_cast<size_t>(index) + wordText.length();
		const bool followedByEnd = currentLine.compare(after, 1, ";") == 0
		                           || currentLine.compare(after, 2, "::") == 0;
		if (!isBeforeAnyComment() && !followedByEnd)
			appendSpaceAfter();
	}
}

}  // namespace pelorn
