// PNFormatter: C# braces told by the code before them on their line. After a
// new expression (new T(...), new T, new T<U>, new()) a brace opens an object
// or collection initializer, a list of entries: written on one line it stays
// there, as an array's does. A class, struct or record head whose name a
// parameter list follows (class P(int x)) holds a primary constructor: the
// brace after it opens the class body.
#include "formatter/PNFormatter.h"

namespace pelorn
{

void PNFormatter::skipBlanksBack(size_t& at) const
{
	while (at > 0 && isWhiteSpace(currentLine[at - 1]))
		--at;
}

// Steps back over the bracketed group that closes at at - 1; false when it
// does not open on the line.
bool PNFormatter::skipGroupBack(size_t& at, char open, char close) const
{
	int depth = 0;
	while (at > 0)
	{
		const char ch = currentLine[--at];
		if (ch == close)
			++depth;
		else if (ch == open && --depth == 0)
			return true;
	}
	return false;
}

// Steps back over a word (a dotted name, a nullable type's '?' included) and
// returns the word's text.
std::string_view PNFormatter::skipWordBack(size_t& at) const
{
	const size_t wordEnd = at;
	while (at > 0 && (isLegalNameChar(currentLine[at - 1]) || currentLine[at - 1] == '?'))
		--at;
	return std::string_view(currentLine.data() + at, wordEnd - at);
}

// The code before the brace at charIndex on its line ends with a new
// expression.
bool PNFormatter::isSharpObjectInitializerBrace() const
{
	if (!isSharpStyle())
		return false;
	size_t end = static_cast<size_t>(charIndex);
	skipBlanksBack(end);
	if (end > 0 && currentLine[end - 1] == ')' && !skipGroupBack(end, '(', ')'))
		return false;
	skipBlanksBack(end);
	if (end > 0 && currentLine[end - 1] == '>' && !skipGroupBack(end, '<', '>'))
		return false;
	if (skipWordBack(end) == "new")
		return true;
	skipBlanksBack(end);
	return skipWordBack(end) == "new";
}

// The '(' at charIndex opens a primary constructor's parameter list: the
// code before it on its line is class, struct or record and a name (with its
// type parameters).
bool PNFormatter::isPrimaryConstructorOpener() const
{
	if (!isSharpStyle())
		return false;
	size_t end = static_cast<size_t>(charIndex);
	skipBlanksBack(end);
	if (end > 0 && currentLine[end - 1] == '>' && !skipGroupBack(end, '<', '>'))
		return false;
	skipBlanksBack(end);
	if (skipWordBack(end).empty())
		return false;
	skipBlanksBack(end);
	const std::string_view kind = skipWordBack(end);
	return kind == "class" || kind == "struct" || kind == "record";
}

}  // namespace pelorn
