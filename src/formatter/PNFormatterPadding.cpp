// PNFormatter: padding of operators and parentheses.
//
// Padding only ever adds or removes blanks in the output line being built,
// in front of what is appended now or right after it. Every blank added or
// removed is counted in spacePadNum, so that a comment at the end of the line
// can keep its column (adjustComments).
#include "formatter/PNFormatter.h"

namespace pelorn
{

namespace
{

// Type names after which a parenthesis keeps its blank when unpadding.
bool isTypeNameBeforeParen(const std::string& word)
{
	static const char* const typeNames[] = {"bool", "int", "void", "BOOL", "DWORD", "HWND",
											"INT", "LPSTR", "VOID", "LPVOID"};
	for (const char* name : typeNames)
		if (word == name)
			return true;
	return word.length() > 5 && word.compare(word.length() - 2, 2, "_t") == 0;
}

}  // namespace

void PNFormatter::appendSpacePad()
{
	if (formattedLine.empty() || isWhiteSpace(formattedLine.back()))
		return;
	// A line that ends in a splice and is about to be broken keeps the
	// backslash last: a blank behind it would end the splice.
	if (isInLineBreak && formattedLine.back() == '\\')
		return;
	formattedLine.push_back(' ');
	spacePadNum++;
	if (maxCodeLength != std::string::npos)
		splitStepsOfAppendedChar(' ');
}

void PNFormatter::appendSpaceAfter()
{
	size_t next = static_cast<size_t>(charIndex) + 1;
	if (next >= currentLine.length() || isWhiteSpace(currentLine[next]))
		return;
	formattedLine.push_back(' ');
	spacePadNum++;
	if (maxCodeLength != std::string::npos)
		splitStepsOfAppendedChar(' ');
}

// appendSpaceAfter right after the parenthesis at charIndex was appended.
// The blank is no split point, currentChar being the parenthesis, and the
// parenthesis' own split steps have just met the same state (the flags, the
// innermost block and currentChar), so whatever those steps suspend is
// suspended already: only the length is left to test.
void PNFormatter::appendSpaceAfterAppendedParen()
{
	size_t next = static_cast<size_t>(charIndex) + 1;
	if (next >= currentLine.length() || isWhiteSpace(currentLine[next]))
		return;
	formattedLine.push_back(' ');
	spacePadNum++;
	if (formattedLine.length() > maxCodeLength)
		testForTimeToSplitFormattedLine();
}

void PNFormatter::appendOperator(const std::string& sequence, bool breakAllowed)
{
	if (breakAllowed && isInLineBreak)
		breakLine();
	// Most operators are one character.
	if (sequence.length() == 1)
		formattedLine.push_back(sequence[0]);
	else
		formattedLine.append(sequence);
	if (maxCodeLength != std::string::npos)
		splitStepsOfAppendedOperator(sequence);
}

// The first non-blank character after the operator that begins at charIndex
// and is length characters long; a blank when there is none.
char PNFormatter::peekAfterOperator(size_t length) const
{
	return PNBase::peekNextChar(currentLine, charIndex + static_cast<int>(length) - 1);
}

void PNFormatter::padOperators(const std::string* newOperator)
{
	const std::string& op = *newOperator;
	char afterOperator = peekAfterOperator(op.length());

	bool shouldPad = !(newOperator == &PN_COLON_COLON
					   || newOperator == &PN_PLUS_PLUS
					   || newOperator == &PN_MINUS_MINUS
					   || newOperator == &PN_NOT
					   || newOperator == &PN_BIT_NOT
					   || newOperator == &PN_ARROW
					   || ((newOperator == &PN_MINUS || newOperator == &PN_PLUS) && isInExponent())
					   || ((newOperator == &PN_PLUS || newOperator == &PN_MINUS)
						   && (lastNonSpaceChar == '(' || lastNonSpaceChar == '['
							   || lastNonSpaceChar == '=' || lastNonSpaceChar == ','))
					   || charFollowsOperatorKeyword
					   || ((newOperator == &PN_MULT || newOperator == &PN_BIT_AND || newOperator == &PN_AND)
						   && isPointerOrReference())
					   || (newOperator == &PN_MULT && (lastNonSpaceChar == '.' || lastNonSpaceChar == '>'))
					   || ((newOperator == &PN_GR || newOperator == &PN_LS) && (isInTemplate || justEndedTemplate))
					   || (newOperator == &PN_GCC_MIN_ASSIGN && afterOperator == '>')
					   || (newOperator == &PN_GR && lastNonSpaceChar == '?')
					   || (newOperator == &PN_QUESTION
						   && (lastNonSpaceChar == '<' || afterOperator == '>' || afterOperator == '.'))
					   || (newOperator == &PN_BIT_XOR && isSharpStyle() && isIndexFromEnd())
					   || isInCaseLabel
					   || (newOperator == &PN_MINUS && isNonSealedHyphen())
					   || isInAsm
					   || isInAsmOneLine
					   || isInAsmBlock
					   || (op[0] == '>' && charIndex > 0 && currentLine[static_cast<size_t>(charIndex) - 1] == '>'));

	// Only the colon of a conditional expression, of an enum base and of a
	// range-based for gets a blank in front; in C# a '?' with no ':' later on
	// the line marks a nullable type and stays attached.
	if (shouldPad
		&& !(newOperator == &PN_COLON && !foundQuestionMark && !isInEnum && currentHeader != &PN_FOR)
		&& !(newOperator == &PN_QUESTION && isSharpStyle()
			 && !isColonAfter(static_cast<size_t>(charIndex))))
		appendSpacePad();

	appendOperator(op, true);
	charIndex += static_cast<int>(op.length()) - 1;
	currentChar = op.back();
	if (shouldPad)
		lastOperator = newOperator;

	size_t next = static_cast<size_t>(charIndex) + 1;
	if (shouldPad
		&& !isBeforeAnyComment()
		&& !((newOperator == &PN_PLUS || newOperator == &PN_MINUS) && isUnaryOperator())
		&& !(next < currentLine.length() && currentLine[next] == ';')
		&& !(next + 1 < currentLine.length() && currentLine[next] == ':' && currentLine[next + 1] == ':')
		&& !(newOperator == &PN_QUESTION && isSharpStyle() && peekNextChar() == '[')
		&& !(op.back() == '>' && next < currentLine.length() && currentLine[next] == '>'))
		appendSpaceAfter();
}

// A C# '^' that begins an index from the end ("s[^1]", "s[1..^1]"): it
// follows an opening bracket, a comma, an assignment or a range's "..".
bool PNFormatter::isIndexFromEnd() const
{
	if (lastNonSpaceChar == '(' || lastNonSpaceChar == '[' || lastNonSpaceChar == '=' || lastNonSpaceChar == ',')
		return true;
	if (charIndex < 2)
		return false;
	const size_t dot = currentLine.find_last_not_of(" \t", static_cast<size_t>(charIndex) - 1);
	return dot != std::string::npos && dot > 0 && currentLine[dot] == '.' && currentLine[dot - 1] == '.';
}

bool PNFormatter::isUnaryOperator() const
{
	if (!charFollowsReturn && isLegalNameChar(lastCommandChar))
		return false;
	return !(lastCommandChar == '.' || lastCommandChar == '"' || lastCommandChar == '\''
			 || lastCommandChar == ')' || lastCommandChar == ']');
}

bool PNFormatter::isInExponent() const
{
	return isExponentSignAt(formattedLine.length());
}

// Whether a '+' or '-' placed at index signPos of formattedLine (that is,
// right after the text formattedLine holds before signPos) is the sign of a
// number's exponent: it follows the 'e' or 'E' of a number, or the 'p' or 'P'
// of a hexadecimal floating number. Such a sign is part of the number.
bool PNFormatter::isExponentSignAt(size_t signPos) const
{
	if (signPos < 2 || signPos > formattedLine.length())
		return false;
	char exponent = formattedLine[signPos - 1];
	char before = formattedLine[signPos - 2];
	if (exponent == 'e' || exponent == 'E')
		return before == '.' || isDigit(before);
	if (exponent != 'p' && exponent != 'P')
		return false;
	// Walk back to the start of the word that ends in the 'p'; the word must
	// be a number, beginning with a digit or with a dot and a digit.
	size_t start = signPos - 1;
	while (start > 0 && isLegalNameChar(formattedLine[start - 1]))
		start--;
	if (isDigit(formattedLine[start]))
		return true;
	return formattedLine[start] == '.' && start + 1 < signPos - 1 && isDigit(formattedLine[start + 1]);
}

void PNFormatter::padParens()
{
	if (currentChar == '(')
	{
		if (parensUnPaddingMode)
		{
			// p is the last non-blank character of the output line, -1 when
			// there is none; n the blanks that follow it.
			int length = static_cast<int>(formattedLine.length());
			size_t last = findLastNonBlank(formattedLine);
			int p = last == std::string::npos ? -1 : static_cast<int>(last);
			int n = p >= 0 ? length - 1 - p : length - 1;
			char prevChar = p >= 0 ? formattedLine[p] : '\0';
			bool hasPrevChar = p >= 0;

			if ((hasPrevChar && prevChar == '{') || charFollowsPointerOrReference)
			{
				n = 0;
			}
			else
			{
				std::string prevWord = getPreviousWord(formattedLine, static_cast<int>(formattedLine.length()));
				bool keywordLike = false;
				if (!prevWord.empty())
				{
					if (parensHeaderPaddingMode && isCharPotentialHeader(prevWord, 0)
						&& PNBeautifier::findHeader(prevWord, 0, headerList.get()) != nullptr)
						keywordLike = true;
					else if (prevWord == PN_RETURN)
						keywordLike = true;
					else if (prevWord == PN_THROW && isCStyle() && parensHeaderPaddingMode)
						keywordLike = true;
					else if (prevWord == "and" || prevWord == "or")
						keywordLike = true;
					else if (isTypeNameBeforeParen(prevWord))
						keywordLike = true;
				}

				if (parensOutsidePaddingMode || keywordLike)
					n--;
				else if (hasPrevChar
						 && (prevChar == '|' || prevChar == '&' || prevChar == ',' || prevChar == '<'
							 || prevChar == '?' || prevChar == ':' || prevChar == ';' || prevChar == '='
							 || prevChar == '+' || prevChar == '-' || prevChar == '*' || prevChar == '/'
							 || prevChar == '%' || prevChar == '^'
							 || (prevChar == '(' && parensInsidePaddingMode)
							 || (prevChar == '>' && !foundCastOperator)))
					n--;
			}

			if (n > 0)
			{
				formattedLine.erase(static_cast<size_t>(p + 1), static_cast<size_t>(n));
				spacePadNum -= n;
			}
		}

		if (parensFirstPaddingMode && lastChar != '(')
			appendSpacePad();
		else if (parensOutsidePaddingMode && peekNextChar() != ')')
			appendSpacePad();

		appendCurrentChar();

		if (parensUnPaddingMode)
		{
			unpadAfterOpeningParen();
			size_t next = static_cast<size_t>(charIndex) + 1;
			if (tabSpaceConversionMode && next < currentLine.length() && currentLine[next] == '\t')
			{
				currentLine[next] = ' ';
				forgetLineScans();
			}
		}

		if (parensInsidePaddingMode && peekNextChar() != ')')
			appendSpaceAfterAppendedParen();
	}
	else if (currentChar == ')')
	{
		if (parensUnPaddingMode)
		{
			size_t last = findLastNonBlank(formattedLine);
			int n = static_cast<int>(last == std::string::npos ? formattedLine.length()
															   : formattedLine.length() - 1 - last);
			if (parensInsidePaddingMode && n > 0)
				n--;
			if (n > 0)
			{
				formattedLine.erase(formattedLine.length() - static_cast<size_t>(n));
				spacePadNum -= n;
			}
		}

		if (parensInsidePaddingMode && lastChar != '(')
			appendSpacePad();

		appendCurrentChar();

		if (parensOutsidePaddingMode)
		{
			char next = peekNextChar();
			if (next != ';' && next != ',' && next != '.' && next != '+' && next != '-' && next != ']')
				appendSpaceAfterAppendedParen();
		}
	}
}

// Drops the blanks that follow the '(' at charIndex in the input line,
// keeping one when the inside of parentheses is padded. Erasing them would
// move the whole rest of the line, once per parenthesis; instead the '(' is
// moved right over the blanks to be dropped and the scan goes on from its new
// place, so the text from the '(' on reads exactly as after an erasure.
// Tab conversion measures tab stops from the start of the input line, so
// with it the blanks are really erased.
void PNFormatter::unpadAfterOpeningParen()
{
	size_t paren = static_cast<size_t>(charIndex);
	size_t blanks = 0;
	while (paren + 1 + blanks < currentLine.length() && isWhiteSpace(currentLine[paren + 1 + blanks]))
		blanks++;
	if (parensInsidePaddingMode && blanks > 0)
		blanks--;
	if (blanks == 0)
		return;
	spacePadNum -= static_cast<int>(blanks);
	if (tabSpaceConversionMode)
	{
		currentLine.erase(paren + 1, blanks);
		forgetLineScans();
		return;
	}
	currentLine[paren] = ' ';
	currentLine[paren + blanks] = '(';
	forgetLineScans();
	charIndex += static_cast<int>(blanks);
}

// The line's last ':' is looked for once per line, not at each '?'.
bool PNFormatter::isColonAfter(size_t index)
{
	LastColon& colon = lastColon;
	if (colon.edits != currentLineEdits)
	{
		colon.edits = currentLineEdits;
		colon.index = currentLine.rfind(':');
	}
	return colon.index != std::string::npos && colon.index > index;
}

}  // namespace pelorn
