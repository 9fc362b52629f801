// Very long input lines full of one construct that the formatter rewrites
// in place: the results must be complete and have the expected shape. (Each
// rewrite once moved the rest of the line; the CTest timeout guards against
// that coming back.)

#include <string>

#include <gtest/gtest.h>

#include "support/entry_point_call.h"

namespace
{

std::string repeat(const std::string& piece, size_t count)
{
	std::string text;
	text.reserve(piece.size() * count);
	for (size_t i = 0; i < count; ++i)
		text += piece;
	return text;
}

std::string format(const std::string& text, const std::string& options)
{
	const pelorn::test::EntryPointResult result = pelorn::test::callPelornMain(text, options);
	EXPECT_TRUE(result.returned);
	EXPECT_EQ(result.errors, "");
	return result.text;
}

// The first position where two texts differ, for a readable failure on
// texts of a megabyte.
std::string firstDifference(const std::string& expected, const std::string& actual)
{
	size_t i = 0;
	while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
		i++;
	if (i == expected.size() && i == actual.size())
		return "";
	return "at " + std::to_string(i) + " of " + std::to_string(expected.size()) + "/" + std::to_string(actual.size())
		   + ": expected \"" + expected.substr(i, 40) + "\", got \"" + actual.substr(i, 40) + "\"";
}

const size_t kStars = 400000;

struct StarCase
{
	const char* options;
	std::string expected;
};

// "int * * ... * x;": each "* *" becomes "**", so the declaration holds one
// run of stars, placed as the pointer alignment asks; centred, every pair
// stands on its own between blanks.
TEST(FormatterLinear, LongRunOfSeparatedStarsJoinsEveryPair)
{
	const std::string input = "int " + repeat("* ", kStars) + "x;\n";
	const std::string stars(kStars, '*');
	const StarCase cases[] = {
		{"", "int " + stars + " x;\n"},
		{"align-pointer=name", "int " + stars + "x;\n"},
		{"align-pointer=type", "int" + stars + " x;\n"},
		{"align-pointer=middle", "int " + repeat("** ", kStars / 2) + "x;\n"},
	};
	for (const StarCase& c : cases)
	{
		SCOPED_TRACE(c.options);
		EXPECT_EQ(firstDifference(c.expected, format(input, c.options)), "");
	}
}

// Tabs and wide blanks inside a pair go as well, and what follows the run
// is kept.
TEST(FormatterLinear, StarsSeparatedByTabsAndWideBlanksJoin)
{
	const std::string input = "void f(char " + repeat("*\t  * *    * ", kStars / 8) + "p, int q);\n";
	const std::string expected = "void f(char " + std::string(kStars / 2, '*') + "p, int q);\n";
	EXPECT_EQ(firstDifference(expected, format(input, "align-pointer=name")), "");
}

// With pad-oper every C# conditional on a long line is padded; a '?' after
// the line's last ':' marks a nullable type and stays attached.
TEST(FormatterLinear, LongLineOfCSharpConditionals)
{
	const size_t count = 100000;
	const std::string input =
		"class C\n{\n    void f()\n    {\n        x = " + repeat("a?b:c ", count) + "; int? y;\n    }\n}\n";
	const std::string expected = "class C\n{\n    void f()\n    {\n        x = " + repeat("a ? b : c ", count)
								 + ";\n        int? y;\n    }\n}\n";
	EXPECT_EQ(firstDifference(expected, format(input, "mode=cs\npad-oper")), "");
}

// add-brackets puts braces around each of many one-statement ifs of one
// line; every statement then stands on its own line inside its braces.
TEST(FormatterLinear, LongLineOfBracelessIfs)
{
	const size_t count = 20000;
	const std::string input = "void f()\n{\n    " + repeat("if(a)b();", count) + "\n}\n";
	const std::string expected = "void f()\n{\n" + repeat("    if(a) {\n        b();\n    }\n", count) + "}\n";
	EXPECT_EQ(firstDifference(expected, format(input, "add-brackets")), "");
}

}  // namespace
