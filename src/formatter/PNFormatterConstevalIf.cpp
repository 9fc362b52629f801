// PNFormatter: "if consteval {" and "if !consteval {". The header's
// condition is a keyword, not a parenthesised expression: the brace after it
// is the if's block brace, as after the ')' of an ordinary if.
#include "formatter/PNFormatter.h"

namespace pelorn
{

bool PNFormatter::isConstevalIfBrace() const
{
	if (currentHeader != &PN_IF || !isCStyle())
		return false;
	static const std::string word = "consteval";
	const std::string& text = formattedLine;
	const size_t end = text.find_last_not_of(" \t");
	if (end == std::string::npos || end + 1 < word.length())
		return false;
	const size_t start = end + 1 - word.length();
	return text.compare(start, word.length(), word) == 0
	       && (start == 0 || !isLegalNameChar(text[start - 1]));
}

}  // namespace pelorn
