// PNFormatter: the tails a C++ function head may end in after its parameter
// list: "noexcept", "final", "override" (with "const", "volatile" and the
// reference qualifiers among them), a trailing return type "-> type" and a
// trailing requires clause.
// A brace after such a tail opens the function's body, as a brace right
// after the ')' of the parameter list does.
#include "formatter/PNFormatter.h"

#include <cstring>

namespace pelorn
{

namespace
{

bool isTailWord(const std::string& text, size_t start, size_t end)
{
	static const char* const words[] = {"noexcept", "final", "override", "const", "volatile"};
	for (const char* word : words)
		if (std::strlen(word) == end - start && text.compare(start, end - start, word) == 0)
			return true;
	return false;
}

}  // namespace

// The last non-blank at or before pos after passing back over tail words
// and reference qualifiers, or npos; tail tells whether a word was passed.
size_t PNFormatter::skipFunctionTailWords(const std::string& text, size_t pos, bool& tail) const
{
	const size_t npos = std::string::npos;
	tail = false;
	for (size_t end = text.find_last_not_of(" \t", pos); end != npos;
	        end = text.find_last_not_of(" \t", end))
	{
		if (text[end] == '&' && end > 0)
		{
			// A reference qualifier, "const & noexcept", "() &&".
			tail = true;
			--end;
			continue;
		}
		if (!isLegalNameChar(text[end]))
			return end;
		size_t start = end;
		while (start > 0 && isLegalNameChar(text[start - 1]))
			--start;
		if (!isTailWord(text, start, end + 1))
			return end;
		tail = true;
		if (start == 0)
			return npos;
		end = start - 1;
	}
	return npos;
}

bool PNFormatter::isAfterFunctionHeadTail() const
{
	const size_t npos = std::string::npos;
	const std::string& text = formattedLine;
	if (text.empty())
		return false;
	bool tail = false;
	const size_t last = skipFunctionTailWords(text, text.length() - 1, tail);
	if (last == npos)
		return false;
	if (tail && text[last] == ')')
		return true;

	// Back to a "->" or a "requires" outside brackets that follows ')'.
	int parens = 0;
	int angles = 0;
	for (size_t i = last + 1; i-- > 0;)
	{
		const char ch = text[i];
		if (ch == ')' || ch == ']')
			++parens;
		else if (ch == '(' || ch == '[')
		{
			if (parens == 0)
				return false;
			--parens;
		}
		else if (parens > 0)
			continue;
		else if (ch == '>' && i > 0 && text[i - 1] == '-' && angles == 0)
		{
			if (i < 2)
				return false;
			const size_t before = skipFunctionTailWords(text, i - 2, tail);
			return before != npos && text[before] == ')';
		}
		else if (ch == '>')
			++angles;
		else if (ch == '<')
		{
			if (angles > 0)
				--angles;
		}
		else if (ch == ';' || ch == '{' || ch == '}' || (ch == '=' && angles == 0))
			return false;
		else if (ch == 's' && i >= 7 && text.compare(i - 7, 8, "requires") == 0
		         && (i == 7 || !isLegalNameChar(text[i - 8]))
		         && (i + 1 >= text.length() || !isLegalNameChar(text[i + 1])))
		{
			if (i < 8)
				return false;
			const size_t before = skipFunctionTailWords(text, i - 8, tail);
			return before != npos && text[before] == ')';
		}
	}
	return false;
}

}  // namespace pelorn
