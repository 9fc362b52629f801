// PNFormatter: C++ module declarations. In "module m:part;", "export module
// m:part;" and "import :part;" the colon names a module partition; it ends
// no label, so nothing breaks after it.
#include "formatter/PNFormatter.h"

namespace pelorn
{

namespace
{

// The word at pos of text, and where the blanks after it end.
bool wordAt(const std::string& text, size_t pos, const char* word, size_t& next)
{
	const std::string w(word);
	if (text.compare(pos, w.length(), w) != 0)
		return false;
	const size_t end = pos + w.length();
	if (end >= text.length() || (text[end] != ' ' && text[end] != '\t'))
		return false;
	next = text.find_first_not_of(" \t", end);
	return true;
}

}  // namespace

bool PNFormatter::isInModuleDeclaration() const
{
	if (!isCStyle())
		return false;
	const std::string& text = formattedLine;
	size_t pos = text.find_first_not_of(" \t");
	if (pos == std::string::npos)
		return false;
	size_t next = pos;
	if (wordAt(text, pos, "export", next))
	{
		if (next == std::string::npos)
			return false;
		pos = next;
	}
	return wordAt(text, pos, "module", next) || wordAt(text, pos, "import", next);
}

}  // namespace pelorn
