// PNFormatter: brace placement. Opening and closing braces of blocks and
// definitions, braces of arrays and initializers, and the run-in brace that
// shares its line with the first statement of its block. Placement relies on
// the lazy line break: while a brace begins a new input line, the previous
// output line is still in formattedLine, so appending without a break
// attaches the brace to it.
#include "formatter/PNFormatter.h"

namespace pelorn
{

namespace
{

// The character at index is the first non-blank one of the line.
bool beginsLine(const std::string& line, int index)
{
	return index >= 0 && line.find_first_not_of(" \t") == static_cast<size_t>(index);
}

}  // namespace

// The text holds nothing but blanks, tabs and "{". The run-in tests ask this
// at every brace of a line of nested braces, so the part found so the last time
// is not looked at again while it is unchanged.
bool PNFormatter::holdsOnlyBlanksAndBraces(const std::string& text)
{
	size_t from = 0;
	if (text.length() >= runInCheckedText.length()
	        && text.compare(0, runInCheckedText.length(), runInCheckedText) == 0)
		from = runInCheckedText.length();
	for (size_t i = from; i < text.length(); ++i)
	{
		const char ch = text[i];
		if (ch != ' ' && ch != '\t' && ch != '{')
			return false;
	}
	if (from == 0)
		runInCheckedText = text;
	else
		runInCheckedText.append(text, from, std::string::npos);
	return true;
}

void PNFormatter::formatOpeningBracket(BracketType bracketType)
{
	parenDepthStack->push_back(0);

	const bool bracketBeginsLine = lineBeginsWithBracket
	                               && firstBracketPos == static_cast<size_t>(charIndex);

	if (isCurrentBracketBroken())
	{
		if (isBeforeAnyComment() && isOkToBreakBlock(bracketType))
		{
			if (isBeforeAnyLineEndComment(charIndex) && !bracketBeginsLine)
			{
				// the comment stays at the end of this line; the brace comes back
				// as a line of its own
				currentChar = ' ';
				if (parenDepthStack->size() > 1)
					parenDepthStack->pop_back();
				currentLine[charIndex] = currentChar;
				forgetLineScans();
				bracketDeferredToNextLine = true;
			}
			else if (!isBeforeMultipleLineEndComments(charIndex))
			{
				breakLine();
			}
		}
		else if (!isBracketType(bracketType, BT_SINGLE_LINE))
		{
			breakLine();
		}
		else if (breakOneLineBlocksMode && peekNextChar() != '}')
		{
			breakLine();
		}
		else if (!isInLineBreak)
		{
			appendSpacePad();
		}

		appendCurrentChar();

		if (isBeforeComment() && !formattedLine.empty() && formattedLine[0] == '{'
		        && isOkToBreakBlock(bracketType)
		        && (bracketFormatMode == BM_BREAK || bracketFormatMode == BM_LINUX
		            || bracketFormatMode == BM_STROUSTRUP))
			breakBeforeNextText = true;
		return;
	}

	if (charFollowsComment || charFollowsLineComment)
	{
		// An empty block "{}" after a block comment stays behind it: in
		// front of it, the comment would end up inside the block.
		if (isOkToBreakBlock(bracketType) && !(charFollowsComment && charFollowsLineComment)
		        && !wasInPreprocessorAtLineStart && lastCommandChar != '{'
		        && lastCommandChar != '}' && lastCommandChar != ';'
		        && !(charFollowsComment && peekNextChar() == '}'))
			appendCharInsideComments();
		else
			appendCurrentChar();
	}
	else if (lastCommandChar == '{' || lastCommandChar == '}' || lastCommandChar == ';')
	{
		appendCurrentChar();
	}
	else if (isEmptyLine(formattedLine))
	{
		appendCurrentChar();
	}
	else if (isOkToBreakBlock(bracketType)
	         && !(wasInPreprocessorAtLineStart && (lineBeginsWithBracket || bracketsAddedAtLineStart)))
	{
		if (lineBeginsWithBracket)
			dropTrailingSplice();
		if (peekNextChar() != '}')
		{
			appendSpacePad();
			appendCurrentChar(false);
			testForTimeToSplitFormattedLine();
			if (isBeforeComment()
			        && !(isBeforeAnyLineEndComment(charIndex) && !bracketBeginsLine)
			        && !isBeforeMultipleLineEndComments(charIndex))
			{
				// the comment moves to the next line and keeps its column there
				breakBeforeNextText = true;
				currentLine.insert(static_cast<size_t>(charIndex) + 1,
				                   static_cast<size_t>(charIndex) + 1, ' ');
				forgetLineScans();
			}
			else if (!isBeforeAnyComment())
			{
				breakBeforeNextText = true;
			}
		}
		else if (!bracketBeginsLine)
		{
			appendSpacePad();
			appendCurrentChar();
		}
		else
		{
			appendSpacePad();
			appendCurrentChar(false);
			breakBeforeNextText = true;
		}
	}
	else
	{
		if (!isInLineBreak)
			appendSpacePad();
		appendCurrentChar();
	}
}

void PNFormatter::formatClosingBracket(BracketType bracketType)
{
	if (parenDepthStack->size() > 1)
		parenDepthStack->pop_back();
	if (lastCommandChar == '{')
		emptyBlockClosed = true;

	if (!attachClosingBracketMode)
	{
		if ((lastCommandChar == '{' && previousBracketIsBlock) || !isOkToBreakBlock(bracketType))
		{
			appendCurrentChar();
		}
		else
		{
			breakLine();
			appendCurrentChar();
		}
	}
	else
	{
		const bool keptOneLineBlock = isBracketType(bracketType, BT_SINGLE_LINE)
		                              && !isOkToBreakBlock(bracketType);
		if ((!isEmptyLine(formattedLine) && !charFollowsLineComment && !charFollowsComment
		        && !(wasInPreprocessorAtLineStart && beginsLine(currentLine, charIndex)))
		        || keptOneLineBlock)
		{
			dropTrailingSplice();
			if (lastNonSpaceChar != '{' && !keptOneLineBlock)
				appendSpacePad();
			appendCurrentChar(false);
		}
		else
		{
			breakLine();
			appendCurrentChar();
		}
	}

	if (isLegalNameChar(peekNextChar()))
		appendSpaceAfter();

	if (breakBlocksMode && currentHeader != nullptr && !headerInMultiStatementLine
	        && parenDepth() == 0)
	{
		if (currentHeader == &PN_CASE || currentHeader == &PN_DEFAULT)
		{
			// after a case block only when something other than break follows
			const std::string nextText = peekNextText(currentLine.substr(charIndex + 1));
			if (!nextText.empty() && nextText.compare(0, 5, "break") != 0)
				emptyLineAfterBlockPending = true;
		}
		else
		{
			emptyLineAfterBlockPending = true;
		}
	}
}

void PNFormatter::formatArrayBrackets(BracketType bracketType, bool isOpeningArrayBracket)
{
	const bool bracketBeginsLine = lineBeginsWithBracket
	                               && firstBracketPos == static_cast<size_t>(charIndex);
	const bool isSingleLine = isBracketType(bracketType, BT_SINGLE_LINE);

	if (currentChar == '{')
	{
		if (isOpeningArrayBracket)
		{
			if (bracketFormatMode == BM_ATTACH || bracketFormatMode == BM_LINUX
			        || bracketFormatMode == BM_STROUSTRUP)
			{
				if (wasInPreprocessorAtLineStart && lineBeginsWithBracket)
				{
					isInLineBreak = true;
					appendCurrentChar();
				}
				else if (charFollowsComment)
				{
					appendCurrentChar();
				}
				else if (charFollowsLineComment && !isSingleLine)
				{
					appendCharInsideComments();
				}
				else if (isEmptyLine(formattedLine))
				{
					appendCurrentChar();
				}
				else if (lineBeginsWithBracket && !isSingleLine)
				{
					dropTrailingSplice();
					appendSpacePad();
					appendCurrentChar(false);
					testForTimeToSplitFormattedLine();
					if (bracketBeginsLine)
						breakBeforeNextText = true;
				}
				else
				{
					if (lastNonSpaceChar != '(' && !isCompoundLiteralBrace())
						appendSpacePad();
					appendCurrentChar();
				}
			}
			else if (bracketFormatMode == BM_BREAK || bracketFormatMode == BM_RUN_IN)
			{
				if (isWhiteSpace(peekNextChar()))
				{
					breakLine();
				}
				else if (isBeforeAnyComment() && isBeforeAnyLineEndComment(charIndex)
				         && !bracketBeginsLine)
				{
					currentChar = ' ';
					bracketDeferredToNextLine = true;
				}
				if (!isInLineBreak && lastNonSpaceChar != '(' && !isCompoundLiteralBrace())
					appendSpacePad();
				appendCurrentChar();
				if (bracketFormatMode == BM_BREAK && bracketBeginsLine && !isSingleLine)
					breakBeforeNextText = true;
			}
			else    // BM_NONE
			{
				if (bracketBeginsLine)
				{
					appendCurrentChar();
				}
				else
				{
					if (lastNonSpaceChar != '(' && !isCompoundLiteralBrace())
						appendSpacePad();
					appendCurrentChar(false);
				}
			}
		}
		else
		{
			// an inner brace of an array runs in after its enclosing brace
			const size_t stackSize = bracketTypeStack->size();
			const bool enclosingKept = stackSize > 2
			                           && !isBracketType((*bracketTypeStack)[stackSize - 2],
			                                             BT_SINGLE_LINE);
			if (lastNonSpaceChar == '{' && enclosingKept
			        && (bracketFormatMode == BM_RUN_IN
			            || (!isInLineBreak && !isWhiteSpace(peekNextChar()))))
				formatArrayRunIn();
			appendCurrentChar();
		}
	}
	else if (currentChar == '}')
	{
		if (attachClosingBracketMode)
		{
			if (isEmptyLine(formattedLine) || wasInPreprocessorAtLineStart
			        || charFollowsLineComment || charFollowsComment)
			{
				appendCurrentChar();
			}
			else
			{
				dropTrailingSplice();
				appendSpacePad();
				appendCurrentChar(false);
			}
		}
		else
		{
			if (!isSingleLine || formattedLine.find('{') == std::string::npos)
				breakLine();
			appendCurrentChar();
		}

		const char nextChar = peekNextChar();
		if (isLegalNameChar(nextChar) || nextChar == '[')
			appendSpaceAfter();
	}
}

// Runs the first text of a block in on the line of its "{", indented as that
// text would be on a line of its own.
void PNFormatter::formatRunIn()
{
	const BracketType top = topBracketType();
	if (!isOkToBreakBlock(top) || isAtCodeSplice())
		return;
	const size_t lastText = formattedLine.find_last_not_of(" \t");
	if (lastText == std::string::npos || formattedLine[lastText] != '{')
		return;
	if (!holdsOnlyBlanksAndBraces(formattedLine))
		return;
	if (isBracketType(top, BT_NAMESPACE))
		return;

	// from here on every case that stops leaves the text on a new line
	isInLineBreak = true;
	bool extraIndent = false;

	if (isCStyle() && isCharPotentialHeader(currentLine, charIndex)
	        && (isBracketType(top, BT_CLASS)
	            || (isBracketType(top, BT_STRUCT) && isInStructAccessModified)))
	{
		if (findKeyword(currentLine, charIndex, PN_PUBLIC)
		        || findKeyword(currentLine, charIndex, PN_PRIVATE)
		        || findKeyword(currentLine, charIndex, PN_PROTECTED))
		{
			if (!getClassIndent())
				return;
		}
		else
		{
			extraIndent = getClassIndent();
		}
	}

	if (!getSwitchIndent())
	{
		if (isCharPotentialHeader(currentLine, charIndex)
		        && (findKeyword(currentLine, charIndex, PN_CASE)
		            || findKeyword(currentLine, charIndex, PN_DEFAULT)))
			return;
	}
	else if (!headerBeforeBracketStack->empty()
	         && headerBeforeBracketStack->back() == &PN_SWITCH
	         && ((isLegalNameChar(currentChar) && !findKeyword(currentLine, charIndex, PN_CASE)
	              && !findKeyword(currentLine, charIndex, PN_DEFAULT))
	             || isSequenceReached("//") || isSequenceReached("/*")))
	{
		extraIndent = true;
	}

	isInLineBreak = false;
	const size_t lastBracket = formattedLine.rfind('{');
	if (lastBracket != std::string::npos)
		formattedLine.erase(lastBracket + 1);

	const int indentLength = getIndentLength();
	if (getForceTabIndentation() && indentLength != getTabLength())
	{
		std::string indent(static_cast<size_t>(indentLength) * (extraIndent ? 2 : 1), ' ');
		const int tabLength = getTabLength();
		if (tabLength > 0)
		{
			const size_t tabCount = indent.length() / static_cast<size_t>(tabLength);
			indent.replace(0, tabCount * static_cast<size_t>(tabLength), tabCount, '\t');
		}
		if (!indent.empty() && indent[0] == ' ')
			indent.erase(0, 1);
		appendSequence(indent, false);
		nextRunInIndentChars = indentLength;
	}
	else if (getIndentString() == "\t")
	{
		appendChar('\t', false);
		nextRunInIndentChars = 2;
		if (extraIndent)
		{
			appendChar('\t', false);
			nextRunInIndentChars++;
		}
	}
	else
	{
		// the brace itself takes one column
		if (indentLength > 1)
			appendSequence(std::string(static_cast<size_t>(indentLength - 1), ' '), false);
		nextRunInIndentChars = indentLength;
		if (extraIndent && indentLength > 0)
		{
			appendSequence(std::string(static_cast<size_t>(indentLength), ' '), false);
			nextRunInIndentChars += indentLength;
		}
	}

	runInJoinPending = true;
}

// Before a brace that begins its input line is attached to the output line
// in front of it (which ends in code: after a comment the brace goes in
// front of the comment): a backslash ending that line spliced the two lines
// and is white space between them. It goes with the line break the
// attachment removes, and so do the blanks in front of it.
void PNFormatter::dropTrailingSplice()
{
	const size_t last = formattedLine.find_last_not_of(" \t");
	if (last == std::string::npos || formattedLine[last] != '\\')
		return;
	const size_t text = last == 0 ? std::string::npos : formattedLine.find_last_not_of(" \t", last - 1);
	formattedLine.erase(text == std::string::npos ? 0 : text + 1);
}

// The current character is a backslash that ends its line of code: it
// splices the line to the next one and is white space, no text of the block.
bool PNFormatter::isAtCodeSplice() const
{
	if (currentChar != '\\' || isInComment || isInLineComment || isInQuote)
		return false;
	return currentLine.find_first_not_of(" \t", static_cast<size_t>(charIndex) + 1)
	       == std::string::npos;
}

// The output line ends in such a splice: nothing may go behind it.
bool PNFormatter::formattedLineEndsInSplice() const
{
	const size_t last = formattedLine.find_last_not_of(" \t");
	return last != std::string::npos && formattedLine[last] == '\\';
}

// The run-in of an inner array brace after the "{" that ends formattedLine.
void PNFormatter::formatArrayRunIn()
{
	const size_t lastText = formattedLine.find_last_not_of(" \t");
	if (lastText == std::string::npos || formattedLine[lastText] != '{')
		return;
	if (!holdsOnlyBlanksAndBraces(formattedLine))
		return;

	formattedLine.erase(lastText + 1);
	if (getIndentString() == "\t")
	{
		appendChar('\t', false);
		nextRunInIndentChars = 2;
	}
	else
	{
		const int indentLength = getIndentLength();
		if (indentLength > 1)
			appendSequence(std::string(static_cast<size_t>(indentLength - 1), ' '), false);
		nextRunInIndentChars = indentLength;
	}
	runInJoinPending = true;
	isInLineBreak = false;
}

}  // namespace pelorn
