// PNFormatterLoop.cpp - the character loop. nextLine scans the input character
// by character, hands each character in a fixed order of tests to the code
// that formats its kind of text, keeps the statement and brace state, and
// returns the next finished output line.

#include "formatter/PNFormatter.h"

#include <algorithm>
#include <array>
#include <string>

namespace pelorn
{

namespace
{

// The characters that end a preprocessor run (copyPreprocessorRun).
constexpr std::array<bool, 256> buildPreprocessorRunStops()
{
	std::array<bool, 256> stops{};
	for (const char ch : {'/', '"', '\'', '#', '{', '}', '\t'})
		stops[static_cast<unsigned char>(ch)] = true;
	return stops;
}
constexpr std::array<bool, 256> stopsPreprocessorRun = buildPreprocessorRunStops();

// A flag raised while one character was handled is seen by the next one only.
inline void promotePending(bool& pending, bool& visible)
{
	if (pending)
	{
		pending = false;
		visible = true;
	}
}

const size_t npos = std::string::npos;

bool holdsNonBlank(const std::string& text)
{
	return text.find_first_not_of(" \t") != npos;
}

bool startsWithAt(const std::string& text, size_t pos, const char* prefix)
{
	for (; *prefix != '\0'; ++prefix, ++pos)
		if (pos >= text.length() || text[pos] != *prefix)
			return false;
	return true;
}
}

std::string PNFormatter::nextLine()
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
			return handOutReadyLine();

		// Advance.
		if (reprocessCurrentChar)
		{
			reprocessCurrentChar = false;
		}
		else
		{
			if (!getNextChar())
			{
				breakLine();
				// Only a text without any character produces no line at all.
				if (!isLineReady)
					return std::string();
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
			prevCharFollowedComment = charFollowsComment;
			charFollowsComment = false;
			charFollowsTemplate = false;
			charFollowsReturn = false;
			charFollowsThrow = false;
			charFollowsOperatorKeyword = false;
			charFollowsPointerOrReference = false;
			charFollowsBlockOpen = false;
			charFollowsBlockClose = false;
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
				breakAfterSemicolonPending = true;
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

		if (isSequenceReached("//"))
		{
			formatLineCommentOpener();
			testForTimeToSplitFormattedLine();
			continue;
		}
		if (isSequenceReached("/*"))
		{
			formatCommentOpener();
			testForTimeToSplitFormattedLine();
			continue;
		}
		if (currentChar == '"' || currentChar == '\'')
		{
			formatQuoteOpener();
			testForTimeToSplitFormattedLine();
			continue;
		}

		if (currentChar == '#' && handleDirectiveAsComment())
			continue;

		if (isInPreprocessor)
		{
			appendCurrentChar();
			copyPreprocessorRun();
			continue;
		}

		if (isInTemplate && closeTemplatesMode && isWhiteSpace(currentChar)
		        && (lastCommandChar == '<' || peekNextChar() == '>'))
			continue;

		if (isWhiteSpace(currentChar))
		{
			appendCurrentChar();
			continue;
		}

		if (currentChar == '#')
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
		promotePending(justEndedComment, charFollowsComment);
		promotePending(justEndedLineComment, charFollowsLineComment);
		promotePending(sawReturn, charFollowsReturn);
		promotePending(sawThrow, charFollowsThrow);
		promotePending(sawOperatorKeyword, charFollowsOperatorKeyword);
		promotePending(justEndedTemplate, charFollowsTemplate);
		promotePending(justFormattedPointerOrReference, charFollowsPointerOrReference);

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

		if (!isInTemplate && currentChar == '<')
			checkIfTemplateOpener();

		handleParensAndBrackets();

		if (currentChar == '{' || currentChar == '}')
		{
			handleBraces();
			continue;
		}

		handleBreakAfterBrace();

		const bool wordMayBegin = isCharPotentialHeader(currentLine, static_cast<size_t>(charIndex))
		                          && !isInTemplate;
		if (wordMayBegin && handleHeaderWord())
			continue;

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
			handleWord();
		else
			handleOperatorOrChar();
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
	while (runEnd < length && !stopsPreprocessorRun[static_cast<unsigned char>(text[runEnd])])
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
	if (!startsWithAt(currentLine, name, "region") && !startsWithAt(currentLine, name, "endregion")
	        && !startsWithAt(currentLine, name, "error") && !startsWithAt(currentLine, name, "warning")
	        && !startsWithAt(currentLine, name, "line"))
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
// header that takes none): added braces and the if that follows an else.
void PNFormatter::handleHeaderParensClosed()
{
	if (currentChar != '{' && addBracketsMode)
	{
		if (addBracketsToStatement() && !addOneLineBracketsMode
		        && currentLine.find_first_not_of(" \t") == static_cast<size_t>(charIndex))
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
			const size_t commentPos = currentLine.find_first_not_of(" \t", closePos + 1);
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
			justEndedTemplate = true;
		}
	}
	if (isInHeaderParens && parenDepth() == 0)
	{
		isInHeaderParens = false;
		headerParensClosed = true;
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
		foundStructHeader = false;
		foundInterfaceHeader = false;
		foundPreDefinitionHeader = false;
		foundPreCommandHeader = false;
		isInPotentialCalculation = false;
		isInEnum = false;
		isJavaStaticConstructor = false;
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
	const bool isOpeningArrayBracket = isBracketType(bracketType, BT_ARRAY) && depth >= 2
	                                   && !isBracketType((*bracketTypeStack)[depth - 2], BT_ARRAY);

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

// A header keyword at charIndex. Returns true when the character has been
// handled (the pass ends); false lets the statement steps run, as for a
// pre-command header or a word that is no header.
bool PNFormatter::handleHeaderWord()
{
	isNonParenHeader = false;
	foundClosingHeader = false;
	const BracketType top = topBracketType();

	const std::string* newHeader = findHeader(headerList.get());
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

		isNonParenHeader = findHeader(nonParenHeaderList.get()) != nullptr;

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
		goForward(static_cast<int>(newHeader->length()) - 1);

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
				headerParensClosed = true;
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
			goForward(static_cast<int>(definition->length()) - 1);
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
		goForward(static_cast<int>(castOperator->length()) - 1);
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
			breakAfterSemicolonPending = true;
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
			breakAfterColonPending = true;
		return;
	}
	// A label colon; not a ternary, a base list, an enum, assembler, an
	// initializer list, a scope operator or a bit field.
	if (isCStyle() && isOkToBreakBlock(topBracketType()) && singleStatementsMode
	        && !foundQuestionMark && !foundPreDefinitionHeader && !isInEnum
	        && !isInAsm && !isInAsmOneLine && !isInAsmBlock
	        && lastCommandChar != ')' && lastChar != ':' && nextChar != ':'
	        && !isDigit(nextChar))
		breakAfterColonPending = true;
}

// Operators and every other character that no word can begin with.
void PNFormatter::handleOperatorOrChar()
{
	const std::string* newOperator = nullptr;
	if (isCharPotentialOperator(currentChar))
		newOperator = findOperator(operatorList.get());

	if (newOperator != nullptr)
	{
		if (newOperator == &PN_LAMBDA)
			foundPreCommandHeader = true;
		// One closing angle bracket at a time inside a template.
		if (isInTemplate && (newOperator == &PN_GR_GR || newOperator == &PN_GR_GR_GR))
			newOperator = &PN_GR;
		if (!isInPotentialCalculation)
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
		justFormattedPointerOrReference = true;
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

// A word that is no header, pre-definition header or cast.
void PNFormatter::handleWord()
{
	const int index = charIndex;
	if (findKeyword(currentLine, index, PN_NEW))
		isInPotentialCalculation = false;
	if (findKeyword(currentLine, index, PN_RETURN))
	{
		isInPotentialCalculation = true;
		sawReturn = true;
	}
	if (isCStyle() && findKeyword(currentLine, index, PN_THROW) && lastCommandChar != ')'
	        && !foundPreCommandHeader)
		sawThrow = true;
	if (findKeyword(currentLine, index, PN_OPERATOR))
		sawOperatorKeyword = true;
	if (isCStyle())
	{
		if (findKeyword(currentLine, index, PN_ENUM))
			isInEnum = true;
		if (findKeyword(currentLine, index, PN_EXTERN))
			isInExtern = true;
		if (isExecSQL(currentLine, static_cast<size_t>(index)))
			isInExecSQL = true;

		if (findKeyword(currentLine, index, PN_ASM) || findKeyword(currentLine, index, PN__ASM__))
		{
			isInAsm = true;
		}
		else if (findKeyword(currentLine, index, PN_MS_ASM)
		         || findKeyword(currentLine, index, PN_MS__ASM))
		{
			const int wordLength = peekNextChar() == '_' ? 5 : 4;
			const char afterWord = PNBase::peekNextChar(currentLine, index + wordLength);
			if (afterWord == '{' || afterWord == ' ')
				isInAsmBlock = true;
			else
				isInAsmOneLine = true;
		}
	}
	if (isJavaStyle() && findKeyword(currentLine, index, PN_STATIC)
	        && isNextCharOpeningBracket(index + 6))
		isJavaStaticConstructor = true;
	if (isSharpStyle()
	        && (findKeyword(currentLine, index, PN_DELEGATE)
	            || findKeyword(currentLine, index, PN_UNCHECKED)))
		isSharpDelegateOrUnchecked = true;

	size_t wordEnd = static_cast<size_t>(index);
	while (wordEnd < currentLine.length() && isLegalNameChar(currentLine[wordEnd]))
		++wordEnd;
	const int wordLength = static_cast<int>(wordEnd - static_cast<size_t>(index));
	const bool isWordOperator =
	    (wordLength == 3 && currentLine.compare(static_cast<size_t>(index), 3, "and") == 0)
	    || (wordLength == 2 && currentLine.compare(static_cast<size_t>(index), 2, "or") == 0);
	if (!isWordOperator)
	{
		// The word is copied from the line in place.
		if (isInLineBreak)
			breakLine();
		formattedLine.append(currentLine, static_cast<size_t>(index), static_cast<size_t>(wordLength));
		if (formattedLine.length() > maxCodeLength)
			testForTimeToSplitFormattedLine();
		skipWithinWord(wordLength - 1);
		return;
	}
	const std::string word = currentLine.substr(static_cast<size_t>(index), static_cast<size_t>(wordLength));
	{
		if (!operatorPaddingMode)
		{
			appendOperator(word);
			goForward(wordLength - 1);
			return;
		}
		appendSpacePad();
		appendOperator(word);
		// The blank after the word depends on what follows the word, so the
		// scan moves to its last character first.
		goForward(wordLength - 1);
		const size_t after = static_cast<size_t>(index) + word.length();
		const bool followedByEnd = currentLine.compare(after, 1, ";") == 0
		                           || currentLine.compare(after, 2, "::") == 0;
		if (!isBeforeAnyComment() && !followedByEnd)
			appendSpaceAfter();
	}
}

}  // namespace pelorn
