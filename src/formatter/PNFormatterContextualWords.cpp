// PNFormatter: words of Java's newer heads: the hyphen of non-sealed, inside
// one word that no operator padding splits, and the compact constructor of a
// record, a method body without a parameter list.
#include "formatter/PNFormatter.h"

namespace pelorn
{

// The '-' at charIndex joins Java's non-sealed.
bool PNFormatter::isNonSealedHyphen() const
{
	static const std::string nonSealed = "non-sealed";
	const std::string& line = currentLine;
	const size_t at = static_cast<size_t>(charIndex);
	const size_t start = at - 3;
	const size_t end = start + nonSealed.length();
	return isJavaStyle() && at >= 3 && line.compare(start, nonSealed.length(), nonSealed) == 0
	       && (start == 0 || !isLegalNameChar(line[start - 1]))
	       && (end >= line.length() || !isLegalNameChar(line[end]));
}

// The brace at charIndex opens a compact constructor: it follows a name
// directly in the body of a Java record (public R {).
bool PNFormatter::isCompactConstructorHead() const
{
	return isJavaStyle() && isBracketType(topBracketType(), BT_RECORD) && parenDepth() == 0
	       && isLegalNameChar(lastNonSpaceChar) && !isInPotentialCalculation && !foundQuestionMark;
}

}  // namespace pelorn
