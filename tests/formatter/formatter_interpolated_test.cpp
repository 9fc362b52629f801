// C# interpolated strings under the options that pad, split and re-indent:
// every literal, holes and the literals in them included, comes out as it
// went in, also when its verbatim text spans lines.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/entry_point_call.h"

namespace
{

const char* const kHoles[] = {
	"a",        "b+c",         "(x ? \"-y\" : \"z-\")", "f(1,2)",   "d[\"k\"]", "$\"in{e*2}\"",
	"g:0.00",   "h,5",         "@\"q\"\"r\"",           "'c'",      "n?.m??0",  "(p<q)",
	"arr[i-1]", "\"}\" + \"{\"", "a /* } */",        "(x ? \";\" : \"\")", "\"a;\" + b",
	"\"a//b\"", "\"/*\" + c", "'\"' + \"*/\"",
};
const char* const kPrefixes[] = {"$\"", "$@\"", "@$\""};
const char* const kOptionSets[] = {
	"mode=cs\npad-oper",
	"mode=cs\npad-oper\npad-paren\nunpad-paren",
	"mode=cs\nmax-code-length=50\nbreak-after-logical\npad-oper",
	"mode=cs\nstyle=java\nadd-brackets\npad-oper\nindent-switches",
	"mode=cs\nadd-one-line-brackets\nkeep-one-line-blocks",
	"mode=cs\nstyle=allman\nbreak-blocks=all\nbreak-closing-brackets\ndelete-empty-lines\nindent=tab",
};

// Each hole in a literal of each prefix; in verbatim literals the text before
// the hole is broken onto a second line.
std::vector<std::string> literals()
{
	std::vector<std::string> all;
	for (const char* prefix : kPrefixes)
		for (const char* hole : kHoles)
		{
			const bool verbatim = std::string(prefix) != "$\"";
			all.push_back(std::string(prefix) + "x " + (verbatim ? "\n   " : "") + "{" + hole + "} {{y}}\"");
		}
	return all;
}

TEST(FormatterInterpolated, EveryLiteralComesOutAsItWentIn)
{
	const std::vector<std::string> all = literals();
	std::string input = "class C\n{\n    void F()\n    {\n        switch (k)\n        {\n        case 1:\n";
	for (size_t i = 0; i < all.size(); ++i)
		input += "            if (c) v" + std::to_string(i) + " = " + all[i] + " + w-1;\n";
	input += "            break;\n        }\n    }\n}\n";
	for (const char* options : kOptionSets)
	{
		SCOPED_TRACE(options);
		const pelorn::test::EntryPointResult result = pelorn::test::callPelornMain(input, options);
		ASSERT_TRUE(result.returned);
		for (const std::string& literal : all)
			EXPECT_NE(result.text.find(literal), std::string::npos) << literal;
	}
}

}  // namespace
