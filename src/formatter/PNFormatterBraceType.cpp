// PNFormatter: brace classification. Every opening brace is classified once,
// when the character loop reaches it; the class decides how the brace is
// placed, whether its block may be broken and how its contents are indented.
#include "formatter/PNFormatter.h"

#include <algorithm>
#include <cstring>

namespace pelorn
{

namespace
{

BracketType withBits(BracketType type, BracketType bits)
{
	return static_cast<BracketType>(type | bits);
}

}  // namespace

// Classifies the "{" at charIndex from the statement that precedes it.
BracketType PNFormatter::getBracketType()
{
	BracketType returnVal = BT_NONE;
	// The braces of a requires expression that stay on their line hold an
	// expression, aligned as the text around them is.
	const bool isRequirement = isCompoundRequirementBrace() || isOneLineRequiresBody();

	// A comment between the "=" and the brace changes nothing: the last
	// character of code before it tells.
	if (((lastNonSpaceChar == '=' || lastCommandChar == '=' || isBracketType(topBracketType(), BT_ARRAY))
	        && lastCommandChar != ')')
	        || isExpressionBrace() || isRequirement || isArmPatternBrace())
	{
		returnVal = BT_ARRAY;
	}
	else if (foundPreDefinitionHeader
	         && (lastCommandChar != ')' || foundRecordHeader || foundPrimaryConstructor))
	{
		returnVal = BT_DEFINITION;
		if (foundNamespaceHeader)
			returnVal = withBits(returnVal, BT_NAMESPACE);
		else if (foundRecordHeader)
			returnVal = withBits(returnVal, static_cast<BracketType>(BT_CLASS | BT_RECORD));
		else if (foundClassHeader)
			returnVal = withBits(returnVal, BT_CLASS);
		else if (foundStructHeader)
			returnVal = withBits(returnVal, BT_STRUCT);
		else if (foundInterfaceHeader)
			returnVal = withBits(returnVal, BT_INTERFACE);
	}
	else
	{
		// Inside parentheses (a range for's braced list) neither a const
		// before nor a ':' makes a block.
		const bool inCParens = isCStyle() && parenDepth() > 0;
		bool isCommandType = ((foundPreCommandHeader && !inCParens)
		                      || (currentHeader != nullptr && isNonParenHeader)
		                      || lastCommandChar == ')'
		                      || lastCommandChar == ';'
		                      || (lastCommandChar == ':' && !foundQuestionMark && !inCParens)
		                      || ((lastCommandChar == '{' || lastCommandChar == '}')
		                          && previousBracketIsBlock)
		                      || isJavaStaticConstructor
		                      || isSharpDelegateOrUnchecked
		                      || isConstevalIfBrace()
		                      || isCompactConstructorHead());

		// The body of a function whose head ends in a tail ("noexcept",
		// "-> type" ...): the indentation engine is told it is a block.
		if (!isCommandType && isCStyle() && isAfterFunctionHeadTail())
		{
			isCommandType = true;
			isFunctionBodyBrace = true;
		}

		if (!isCommandType && isSharpStyle() && isNextWordSharpNonParenHeader(charIndex + 1))
		{
			isCommandType = true;
			isSharpAccessor = true;
		}

		if (isCommandType)
			returnVal = BT_COMMAND;
		else if (isInExtern)
			returnVal = BT_EXTERN;
		else
			returnVal = BT_ARRAY;
	}

	const int foundOneLineBlock = isOneLineBlockReached(currentLine, charIndex);
	if (foundOneLineBlock == 2 && returnVal == BT_COMMAND)
		returnVal = BT_ARRAY;
	// An initializer, and a switch expression, written on one line stay
	// there, as an array does.
	if (foundOneLineBlock > 0 && (isSharpObjectInitializerBrace() || foundSwitchExpression))
		returnVal = BT_ARRAY;
	if (foundOneLineBlock > 0)
		returnVal = withBits(returnVal, BT_SINGLE_LINE);

	if (isSharpSwitchExpressionBrace())
		returnVal = withBits(returnVal, BT_SWITCH_ARMS);

	if (isBracketType(returnVal, BT_ARRAY) && !isRequirement && isNonInStatementArrayBracket())
	{
		returnVal = withBits(returnVal, BT_ARRAY_NON_IN_STATEMENT);
		isInNonInStatementArray = true;
	}

	return returnVal;
}

// Scans line from the "{" at start until its block closes (or to the line
// end) and records every opening brace met as code with the place where its
// block closes. The record of an inner brace equals what a scan begun at that
// brace gives: the scan is then in code, as a fresh one is.
void PNFormatter::scanOneLineBlocks(const std::string& line, size_t start,
                                    std::vector<OneLineBlock>& blocks) const
{
	const size_t npos = std::string::npos;
	blocks.clear();
	oneLineOpenBlocks.clear();
	blocks.push_back(OneLineBlock{start, npos, false, false});
	oneLineOpenBlocks.push_back(0);

	bool isInComment_ = false;
	bool isInQuote_ = false;
	char quoteChar_ = ' ';
	char prevCh = ' ';
	std::string closer;
	bool escapes = false;

	const size_t lineLength = line.length();
	for (size_t i = start + 1; i < lineLength; ++i)
	{
		const char ch = line[i];

		if (isInComment_)
		{
			if (ch == '*' && i + 1 < lineLength && line[i + 1] == '/')
			{
				isInComment_ = false;
				++i;
			}
			continue;
		}

		if (ch == '\\')
		{
			++i;
			continue;
		}

		if (isInQuote_)
		{
			if (ch == quoteChar_)
				isInQuote_ = false;
			continue;
		}

		if (ch == '"' || (ch == '\'' && !isDigitSeparator(line, i)))
		{
			size_t bodyStart = 0;
			if (ch == '"' && findRawQuoteOpener(line, i, closer, escapes, bodyStart))
			{
				const size_t end = findRawQuoteEnd(line, bodyStart, closer, escapes);
				if (end == npos)
					break;    // the literal goes on past the line: nothing closes here
				i = end - 1;
				continue;
			}
			bool verbatim = false;
			if (ch == '"' && isSharpStyle() && opensInterpolatedString(line, i, verbatim))
			{
				// an interpolated string: the braces of its holes are its own
				const size_t end = findInterpolatedStringEnd(line, i, verbatim);
				if (end == npos)
					break;
				i = end - 1;
				continue;
			}
			isInQuote_ = true;
			quoteChar_ = ch;
			continue;
		}

		if (ch == '/' && i + 1 < lineLength && line[i + 1] == '/')
			break;
		if (ch == '/' && i + 1 < lineLength && line[i + 1] == '*')
		{
			isInComment_ = true;
			++i;
			continue;
		}

		if (ch == '{')
		{
			blocks.push_back(OneLineBlock{i, npos, false, false});
			oneLineOpenBlocks.push_back(blocks.size() - 1);
		}
		else if (ch == '}' && !oneLineOpenBlocks.empty())
		{
			OneLineBlock& block = blocks[oneLineOpenBlocks.back()];
			oneLineOpenBlocks.pop_back();
			block.close = i;
			block.closeAfterBrace = (prevCh == '}');
			const size_t next = line.find_first_not_of(" \t", i + 1);
			block.commaFollows = (next != npos && line[next] == ',');
			// The first block is decided, and every block opened inside it
			// closed before it; a brace after it is scanned from itself.
			if (oneLineOpenBlocks.empty())
				break;
		}

		if (!isWhiteSpace(ch))
			prevCh = ch;
	}
}

// The end of the text that decided a block's record: the character after the
// first non-blank one after its closing brace, or textEnd when the block
// stays open or only blanks follow. text holds the line from textStart on.
size_t PNFormatter::decidedEndOf(const OneLineBlock& block, const std::string& text,
                                 size_t textStart, size_t textEnd)
{
	if (block.close == std::string::npos)
		return textEnd;
	size_t end = block.close + 1;
	while (end < textEnd && (text[end - textStart] == ' ' || text[end - textStart] == '\t'))
		++end;
	if (end < textEnd)
		++end;
	return end;
}

// 0: the block opened at startChar does not close on this line; 1: it does;
// 2: it does and is one braced element of a list.
int PNFormatter::isOneLineBlockReached(const std::string& line, int startChar) const
{
	if (startChar < 0 || static_cast<size_t>(startChar) >= line.length())
		return 0;
	const size_t start = static_cast<size_t>(startChar);
	const OneLineBlock* block = nullptr;

	if (&line == &currentLine)
	{
		// The record of the last scan holds while the text that decided it is
		// unchanged: from the brace to the first non-blank character after
		// its closing brace, or to the line end when the block stays open (a
		// scan from the brace reads nothing before it). Edits elsewhere do not
		// matter, and a line of many short blocks compares each only once.
		const size_t length = line.length();
		const size_t textStart = oneLineBlockTextStart;
		const size_t textEnd = textStart + oneLineBlockText.length();
		if (oneLineBlocksValid && oneLineBlockLineLength == length
		        && !oneLineBlocks.empty() && textStart <= start)
		{
			// The braces of a line are mostly asked in order: the record after
			// the one found last is tried first (the openings are increasing,
			// so a record opening at start is the one the search finds).
			auto found = oneLineBlocks.end();
			if (oneLineBlockHint < oneLineBlocks.size()
			        && oneLineBlocks[oneLineBlockHint].open == start)
				found = oneLineBlocks.begin() + static_cast<std::ptrdiff_t>(oneLineBlockHint);
			else
				found = std::lower_bound(oneLineBlocks.begin(), oneLineBlocks.end(), start,
				                         [](const OneLineBlock& b, size_t pos)
				                         { return b.open < pos; });
			if (found != oneLineBlocks.end() && found->open == start)
			{
				oneLineBlockHint = static_cast<size_t>(found - oneLineBlocks.begin()) + 1;
				// Unedited since the scan, the line is the one scanned: the
				// text compares equal when it was kept whole (decidedEnd at
				// most textEnd, which is what the test on close says).
				if (oneLineBlockEdits == currentLineEdits)
				{
					if (found->close == std::string::npos || found->close < textEnd)
						block = &*found;
				}
				else
				{
					const size_t decidedEnd = decidedEndOf(*found, oneLineBlockText, textStart, textEnd);
					if (decidedEnd <= textEnd
					        && std::memcmp(oneLineBlockText.data() + (start - textStart),
					                       line.data() + start, decidedEnd - start) == 0)
						block = &*found;
				}
			}
		}
		if (block == nullptr)
		{
			scanOneLineBlocks(line, start, oneLineBlocks);
			// Only the text up to where the first block was decided is kept.
			const size_t decidedEnd = decidedEndOf(oneLineBlocks.front(), line, 0, length);
			oneLineBlockText.assign(line, start, decidedEnd - start);
			oneLineBlockTextStart = start;
			oneLineBlockLineLength = length;
			oneLineBlocksValid = true;
			oneLineBlockEdits = currentLineEdits;
			oneLineBlockHint = 1;
			block = &oneLineBlocks.front();
		}
	}
	else
	{
		scanOneLineBlocks(line, start, otherLineBlocks);
		block = &otherLineBlocks.front();
	}

	if (block->close == std::string::npos)
		return 0;
	if (parenDepth() == 0 && !block->closeAfterBrace && block->commaFollows)
		return 2;
	return 1;
}

// The array brace at charIndex lays out its contents like a block.
bool PNFormatter::isNonInStatementArrayBracket() const
{
	bool returnVal = false;
	const char nextChar = peekNextChar();

	if (lineBeginsWithBracket && firstBracketPos == static_cast<size_t>(charIndex)
	        && nextChar != '}')
		returnVal = true;
	if (isWhiteSpace(nextChar) || isBeforeAnyLineEndComment(charIndex) || nextChar == '{')
		returnVal = true;
	if (isJavaStyle() && lastNonSpaceChar == ']')
		returnVal = false;
	return returnVal;
}

// The innermost brace, the one at charIndex, goes on a line of its own.
bool PNFormatter::isCurrentBracketBroken() const
{
	const BracketType type = topBracketType();
	const size_t stackEnd = bracketTypeStack->size() - 1;

	if (isBracketType(type, BT_EXTERN))
		return lineBeginsWithBracket || bracketFormatMode == BM_RUN_IN;

	switch (bracketFormatMode)
	{
	case BM_NONE:
		return lineBeginsWithBracket && firstBracketPos == static_cast<size_t>(charIndex);
	case BM_BREAK:
	case BM_RUN_IN:
		return true;
	case BM_ATTACH:
		return false;
	case BM_LINUX:
	case BM_STROUSTRUP:
		break;
	}

	if (bracketFormatMode == BM_LINUX
	        && (isBracketType(type, BT_CLASS) || isBracketType(type, BT_NAMESPACE)
	            || isBracketType(type, BT_INTERFACE)))
		return true;

	// A command brace at file or namespace level is a function's, but for
	// the body of a requires expression, which is a block.
	const bool isCommand = isBracketType(type, BT_COMMAND) && !isRequiresExpressionBody();
	if (stackEnd == 1)
		return isCommand;
	if (stackEnd < 2)
		return false;

	const BracketType enclosing = (*bracketTypeStack)[stackEnd - 1];
	if (isBracketType(enclosing, BT_NAMESPACE) || isBracketType(enclosing, BT_EXTERN))
		return isCommand;
	if (isCStyle())
		return false;
	// A member whose body is a switch expression: its brace is a switch's,
	// not a method's.
	return isCommand && !isBracketType(type, BT_SWITCH_ARMS)
	       && (isBracketType(enclosing, BT_CLASS) || isBracketType(enclosing, BT_STRUCT)
	           || isBracketType(enclosing, BT_ARRAY));
}

bool PNFormatter::isClosingHeader(const std::string* header) const
{
	return header == &PN_ELSE || header == &PN_CATCH || header == &PN_FINALLY;
}

// Decides whether a closing header (else, catch ...) that follows a "}"
// starts a new output line or joins the brace.
void PNFormatter::isLineBreakBeforeClosingHeader()
{
	const bool alwaysBreak = breakClosingHeaderBracketsMode || getBracketIndent()
	                         || getBlockIndent();

	if (bracketFormatMode == BM_BREAK || bracketFormatMode == BM_RUN_IN
	        || attachClosingBracketMode)
	{
		isInLineBreak = true;
	}
	else if (bracketFormatMode == BM_NONE)
	{
		if (alwaysBreak)
			isInLineBreak = true;
		else
		{
			appendSpacePad();
			// the closing brace began this input line: the header stays after it
			const size_t firstText = currentLine.find_first_not_of(" \t");
			if (firstText != std::string::npos && currentLine[firstText] == '}')
				isInLineBreak = false;
			if (breakBlocksMode)
				emptyLineAfterBlockPending = false;
		}
	}
	else    // BM_ATTACH, BM_LINUX, BM_STROUSTRUP
	{
		if (alwaysBreak)
			isInLineBreak = true;
		else
		{
			if (!isEmptyLine(formattedLine))
			{
				const size_t bracePos = findNextChar(formattedLine, '{', 0);
				if (bracePos == std::string::npos
				        || isOneLineBlockReached(formattedLine, static_cast<int>(bracePos)) == 0)
				{
					isInLineBreak = false;
					appendSpacePad();
					spacePadNum = 0;
				}
			}
			if (breakBlocksMode)
				emptyLineAfterBlockPending = false;
		}
	}
}

}  // namespace pelorn
