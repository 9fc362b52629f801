// Split points under a maximum code length. Most appended characters are
// told by quick rules that look at the next character right after the
// current one, after one blank, after several blanks or at the end of the
// line; inside a one-line block every character takes the full rules. A
// statement must therefore be split alike in a one-line block and on a line
// of its own.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "support/entry_point_call.h"

namespace
{

std::string format(const std::string& text, const std::string& options)
{
	const pelorn::test::EntryPointResult result = pelorn::test::callPelornMain(text, options);
	EXPECT_TRUE(result.returned);
	EXPECT_EQ(result.errors, "");
	return result.text;
}

// The characters that make split points, each with the text in front of it,
// and what may follow them: every character the rules name and a few plain
// ones, right after them or after blanks.
struct SplitCase
{
	const char* before;
	const char* split;
};

TEST(FormatterSplit, QuickRulesSplitAsTheFullRulesInAOneLineBlock)
{
	const std::string front(20, 'a');
	const std::string back(40, 'b');
	const SplitCase splits[] = {
		{"f(", ","}, {"f(", ";"}, {"f(", " "}, {"f(", "("}, {"f(x(", ")"}, {"f(", "="},
		{"x = ", "+"}, {"x = ", "&&"}, {"f(", ")"}, {"", "("}, {"f( ", " "},
	};
	const char* const nexts[] = {"b",  "1",  ".b", "/b", "[1]", "]",  "\"s\"", "'c'", "*p", "&r",
								 "->m", "-1", "!b", "+1", "=1",  "<b", "?b",   ":b",  "%b", "|b",
								 "~b", ")",  "(b", ",b", ";b",  "**p", "&&r", "*&r"};
	const char* const gaps[] = {"", " ", "   ", "\t", " \t "};
	const char* const optionSets[] = {"max-code-length=50",
									  "max-code-length=50\npad-paren\npad-oper",
									  "max-code-length=50\nalign-pointer=type",
									  "max-code-length=50\nalign-pointer=name\nalign-reference=type",
									  "max-code-length=50\nbreak-after-logical\nunpad-paren"};
	for (const char* options : optionSets)
	{
		std::string inBlocks;
		std::string onLines;
		size_t functions = 0;
		for (const SplitCase& split : splits)
			for (const char* next : nexts)
				for (const char* gap : gaps)
				{
					const std::string statement =
						std::string(split.before) + front + split.split + gap + next + back + ");";
					inBlocks += "void g() { " + statement + " }\n";
					onLines += "void g()\n{\n    " + statement + "\n}\n";
					functions++;
				}
		SCOPED_TRACE(options);
		const std::string style = std::string(options) + "\nstyle=allman";
		const std::string expected = format(onLines, style);
		const std::string actual = format(inBlocks, style);
		// Most statements are split, making a fifth line of their function.
		EXPECT_GT(static_cast<size_t>(std::count(expected.begin(), expected.end(), '\n')), 4 * functions + functions / 2);
		// The first function that differs, for a readable failure.
		size_t at = 0;
		while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
			at++;
		const size_t from = expected.rfind("void g()", at);
		EXPECT_EQ(expected.substr(from == std::string::npos ? 0 : from, 200),
				  actual.substr(from == std::string::npos ? 0 : from, 200));
	}
}

}  // namespace
