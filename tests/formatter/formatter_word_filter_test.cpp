// The filter that lets the character loop copy most words without the word
// step's keyword tests: every word that step acts on must pass it, and words
// of other first bytes or lengths must not.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formatter/PNFormatter.h"

using namespace pelorn;

namespace
{

// The plain test the filter stands in for: the word is one of the keywords
// the word step compares it with, exec in any letter case, and or or.
bool isHandledWordPlainly(const std::string& word)
{
	for (const std::string* keyword :
	     {&PNResource::PN_NEW, &PNResource::PN_RETURN, &PNResource::PN_THROW, &PNResource::PN_OPERATOR,
	      &PNResource::PN_ENUM, &PNResource::PN_EXTERN, &PNResource::PN_ASM, &PNResource::PN__ASM__,
	      &PNResource::PN_MS_ASM, &PNResource::PN_MS__ASM, &PNResource::PN_STATIC,
	      &PNResource::PN_DELEGATE, &PNResource::PN_UNCHECKED})
		if (word == *keyword)
			return true;
	if (word.length() == 4 && (word[0] == 'e' || word[0] == 'E'))
		return true;
	return word == "and" || word == "or";
}

TEST(HandledWordFilter, PassesEveryHandledWordAndFewOthers)
{
	const std::array<uint32_t, 256> lengths = buildHandledWordLengths();
	struct Case
	{
		std::string word;
		bool passes;
	};
	const std::vector<Case> cases = {
	    // The words themselves.
	    {"new", true}, {"return", true}, {"throw", true}, {"operator", true}, {"enum", true},
	    {"extern", true}, {"asm", true}, {"__asm__", true}, {"_asm", true}, {"__asm", true},
	    {"static", true}, {"delegate", true}, {"unchecked", true}, {"exec", true}, {"EXEC", true},
	    {"Exec", true}, {"and", true}, {"or", true},
	    // Same first byte and length as one of them: passed, the word step
	    // compares them.
	    {"nex", true}, {"result", true}, {"elif", true}, {"else", true}, {"ant", true}, {"of", true}, {"Enum", true},
	    // Another length or first byte.
	    {"news", false}, {"retur", false}, {"returned", false}, {"ex", false}, {"execs", false},
	    {"an", false}, {"ore", false}, {"Enums", false}, {"x", false}, {"value", false},
	    {"__asm_", false}, {"Return", false}, {"$new", false}, {"@or", false},
	    // Long words share the last bit: none of the words is that long.
	    {std::string(31, 'r'), false}, {"r" + std::string(40, 'x'), false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.word);
		EXPECT_EQ(mayBeHandledWord(lengths, c.word.data(), c.word.length()), c.passes);
		// No handled word is filtered out.
		if (isHandledWordPlainly(c.word))
		{
			EXPECT_TRUE(c.passes);
		}
	}
}

}  // namespace
