// PNFormatter: C# object and collection initializers. A brace that follows a
// new expression (new T(...), new T, new T<U>, new()) opens an initializer, a
// list of entries: written on one line it stays there, as an array's does.
#include "formatter/PNFormatter.h"

namespace pelorn
{

// The code before the brace at charIndex on its line ends with a new
// expression.
bool PNFormatter::isSharpObjectInitializerBrace() const
{
	if (!isSharpStyle())
		return false;
	const std::string& line = currentLine;
	size_t end = static_cast<size_t>(charIndex);
	const auto skipBlanksBack = [this, &line](size_t& at)
	{
		while (at > 0 && isWhiteSpace(line[at - 1]))
			--at;
	};
	// Steps back over the bracketed group that closes at at - 1.
	const auto skipGroupBack = [&line](size_t& at, char open, char close)
	{
		int depth = 0;
		while (at > 0)
		{
			const char ch = line[--at];
			if (ch == close)
				++depth;
			else if (ch == open && --depth == 0)
				return true;
		}
		return false;
	};
	// Steps back over a word (a dotted name, a nullable type's '?'
	// included) and returns its length.
	const auto skipWordBack = [this, &line](size_t& at)
	{
		const size_t wordEnd = at;
		while (at > 0 && (isLegalNameChar(line[at - 1]) || line[at - 1] == '?'))
			--at;
		return wordEnd - at;
	};
	const auto isNewAt = [this, &line](size_t at, size_t length)
	{
		return length == 3 && line.compare(at, 3, "new") == 0 && (at == 0 || !isLegalNameChar(line[at - 1]));
	};
	skipBlanksBack(end);
	if (end > 0 && line[end - 1] == ')' && !skipGroupBack(end, '(', ')'))
		return false;
	skipBlanksBack(end);
	if (end > 0 && line[end - 1] == '>' && !skipGroupBack(end, '<', '>'))
		return false;
	size_t length = skipWordBack(end);
	if (isNewAt(end, length))
		return true;
	skipBlanksBack(end);
	length = skipWordBack(end);
	return isNewAt(end, length);
}

}  // namespace pelorn
