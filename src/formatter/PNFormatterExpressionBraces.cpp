// PNFormatter: braces that open inside an expression in C and C++. A GNU
// statement expression "({ ... })" and a compound literal "(struct T){ ... }"
// are values, not blocks of the header before them: they are laid out as an
// initializer is, kept on one line when written on one, and the literal's
// brace stays where it was written after its type.
#include "formatter/PNFormatter.h"

namespace pelorn
{

bool PNFormatter::isExpressionBrace() const
{
	if (!isCStyle())
		return false;
	return lastNonSpaceChar == '(' || isCompoundLiteralBrace();
}

// The text before the brace ends in a parenthesised type, "(struct T)",
// "(const char *[])", that follows on its line an operator or punctuation
// (not ')', ']' or '>', nor the symbol of an operator's name) or return: a
// cast of the braced list, not a call, a header or a parameter list.
bool PNFormatter::isCompoundLiteralBrace() const
{
	if (!isCStyle() || lastNonSpaceChar != ')')
		return false;
	const std::string& text = formattedLine;
	const size_t npos = std::string::npos;
	const size_t end = text.find_last_not_of(" \t");
	if (end == npos || text[end] != ')')
		return false;

	size_t open = end;
	int depth = 0;
	bool holdsName = false;
	for (;;)
	{
		const char ch = text[open];
		if (ch == ')')
			++depth;
		else if (ch == '(')
		{
			if (--depth == 0)
				break;
		}
		else if (isLegalNameChar(ch))
			holdsName = true;
		else if (ch != ' ' && ch != '\t' && ch != '*' && ch != '&' && ch != ':' && ch != '<'
		         && ch != '>' && ch != ',' && ch != '[' && ch != ']')
			return false;
		if (open == 0)
			return false;
		--open;
	}
	if (!holdsName)
		return false;

	// At the line start it may be a parameter list whose name ends the line
	// before; after '>' one of a template's name.
	const size_t before = open == 0 ? npos : text.find_last_not_of(" \t", open - 1);
	if (before == npos)
		return false;
	const char prev = text[before];
	if (prev == ')' || prev == ']' || prev == '>')
		return false;
	size_t wordEnd = before + 1;
	if (!isLegalNameChar(prev))
	{
		// An operator's parameter list: "operator==(const T& o) {".
		while (wordEnd > 0 && text[wordEnd - 1] != ' ' && text[wordEnd - 1] != '\t'
		        && !isLegalNameChar(text[wordEnd - 1]) && text[wordEnd - 1] != '('
		        && text[wordEnd - 1] != ',')
			--wordEnd;
		// Symbols that begin the line may end a name split off before.
		const size_t last = wordEnd == 0 ? npos : text.find_last_not_of(" \t", wordEnd - 1);
		if (last == npos)
			return false;
		if (!isLegalNameChar(text[last]))
			return true;
		wordEnd = last + 1;
	}
	size_t wordStart = wordEnd;
	while (wordStart > 0 && isLegalNameChar(text[wordStart - 1]))
		--wordStart;
	const std::string word = text.substr(wordStart, wordEnd - wordStart);
	if (word == "operator")
		return false;
	return word == "return" || !isLegalNameChar(prev);
}

}  // namespace pelorn
