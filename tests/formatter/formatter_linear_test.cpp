// Very long input lines full of one construct that the formatter rewrites
// in place or decides by looking ahead on the line: the results must be
// complete and have the expected shape. (Each rewrite once moved the rest of
// the line, and each look-ahead once read to the line's end; the CTest
// timeout guards against that coming back.)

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

// A line that is nothing but separated stars joins into one run with no
// blank, so it offers no place to split however long it grows; the name
// form, watching the length at each symbol, must not search the growing
// line for a blank each time.
TEST(FormatterLinear, LineOfSeparatedStarsUnderMaxCodeLength)
{
	const std::string input = repeat("* ", kStars) + "\n";
	const std::string expected = std::string(kStars, '*') + "\n";
	EXPECT_EQ(firstDifference(expected, format(input, "align-pointer=name\nmax-code-length=80")), "");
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

// A '<' opens a template when its '>' comes before any ')' it does not
// hold, before a character no template argument list holds and before the
// line's end. With pad-oper only the '<' that open no template are padded,
// each decided from the text after it alone.
TEST(FormatterLinear, TemplateOpenersAreToldApartOnEachLine)
{
	const std::string input = "void f()\n{\n"
							  "    v = f<a, b>(c);\n"
							  "    v = f<a, b)(c);\n"
							  "    v = f<a&&b>(c);\n"
							  "    v = f<a, (b>c)>(d) < e;\n"
							  "    v = a<b>(c)<d<e>(f) && g<h;\n"
							  "}\n";
	const std::string expected = "void f()\n{\n"
								 "    v = f<a, b>(c);\n"
								 "    v = f < a, b)(c);\n"
								 "    v = f < a && b > (c);\n"
								 "    v = f < a, (b > c) > (d) < e;\n"
								 "    v = a<b>(c) < d<e>(f) && g < h;\n"
								 "}\n";
	EXPECT_EQ(firstDifference(expected, format(input, "pad-oper")), "");
}

// The same decisions when the text that decides lies far from the '<' (a
// short look from it does not reach it and the whole stretch is read).
TEST(FormatterLinear, TemplateOpenersDecidedFarAheadAreToldApartAlike)
{
	const std::string name(120, 'n');
	const std::string input = "void f()\n{\n"
							  "    v = f<" + name + ", b>(c);\n"
							  "    v = f<" + name + ", b)(c);\n"
							  "    v = f<" + name + "&&b>(c);\n"
							  "    v = f<a, (" + name + ">c)>(d) < e;\n"
							  "    v = a<" + name + "\n"
							  "}\n";
	const std::string expected = "void f()\n{\n"
								 "    v = f<" + name + ", b>(c);\n"
								 "    v = f < " + name + ", b)(c);\n"
								 "    v = f < " + name + " && b > (c);\n"
								 "    v = f < a, (" + name + " > c) > (d) < e;\n"
								 "    v = a < " + name + "\n"
								 "}\n";
	EXPECT_EQ(firstDifference(expected, format(input, "pad-oper")), "");
}

// The answers found for the '<' of a stretch of a line hold only while the
// line is not rewritten: an unpadded parenthesis (erased, with tabs
// converted), a "* *" joined and braces added each move the text after them,
// and every later '<' is decided again on the text as it then stands.
TEST(FormatterLinear, TemplateOpenersAfterARewriteOfTheLine)
{
	const std::string input = "void f()\n{\n"
							  "    v = f<a>( \tb) < c<d>( \te) < g;\n"
							  "    v = f<int * \t*>(p) < c<d>(e) < g;\n"
							  "    if (a<b) if (c) d = e<f>(g) < h;\n"
							  "}\n";
	const std::string expected = "void f()\n{\n"
								 "    v = f<a>(b) < c<d>(e) < g;\n"
								 "    v = f<int **>(p) < c<d>(e) < g;\n"
								 "    if(a < b) if(c) {\n"
								 "        d = e<f>(g) < h;\n"
								 "    }\n"
								 "}\n";
	EXPECT_EQ(firstDifference(expected, format(input, "pad-oper\nunpad-paren\nconvert-tabs\n"
														"align-pointer=name\nadd-brackets")),
			  "");
}

// A line of a hundred kilobytes of comparisons, none closed by a '>', and one
// of as many short template calls: every '<' is decided (the scan from each
// once ran to the line's end).
TEST(FormatterLinear, LongLinesOfComparisonsAndTemplateCalls)
{
	const size_t count = 20000;
	const std::string input = "void f()\n{\n    x = " + repeat("a<b, ", count) + "c;\n    y = "
							  + repeat("f<a, b>(c), ", count) + "d;\n}\n";
	const std::string expected = "void f()\n{\n    x = " + repeat("a < b, ", count) + "c;\n    y = "
								 + repeat("f<a, b>(c), ", count) + "d;\n}\n";
	EXPECT_EQ(firstDifference(expected, format(input, "pad-oper")), "");
}

// In C# a '?' is padded as a conditional only when a ':' follows it on its
// line: on the first line every nullable before the conditional's ':' is
// taken for one, on the second none is.
TEST(FormatterLinear, LongLinesOfCSharpNullables)
{
	const size_t count = 100000;
	const std::string input = "class C\n{\n    void f()\n    {\n        " + repeat("int? x; ", count)
							  + "y = a?b:c;\n        " + repeat("int? x; ", count) + "\n    }\n}\n";
	const std::string expected = "class C\n{\n    void f()\n    {\n" + repeat("        int ? x;\n", count)
								 + "        y = a ? b : c;\n" + repeat("        int? x;\n", count) + "    }\n}\n";
	EXPECT_EQ(firstDifference(expected, format(input, "mode=cs\npad-oper")), "");
}

// add-brackets puts braces around each of many one-statement ifs of one
// line; every statement then stands on its own line inside its braces.
TEST(FormatterLinear, LongLineOfBracelessIfs)
{
	const size_t count = 50000;
	const std::string input = "void f()\n{\n    " + repeat("if(a)b();", count) + "\n}\n";
	const std::string expected = "void f()\n{\n" + repeat("    if(a) {\n        b();\n    }\n", count) + "}\n";
	EXPECT_EQ(firstDifference(expected, format(input, "add-brackets")), "");
}

// 200,000 one-statement ifs on a single line get their braces for each way
// the blocks are laid out: broken, one-line blocks on lines of their own, and
// all kept on the one line. (The braces once moved the rest of the line at
// each statement.)
TEST(FormatterLinear, LineOfTwoHundredThousandBracelessIfs)
{
	const size_t count = 200000;
	const std::string input = repeat("if (a) b(); ", count) + "\n";
	const struct
	{
		const char* options;
		std::string expected;
	} cases[] = {
		{"add-brackets", repeat("if (a) {\n    b();\n}\n", count)},
		{"add-one-line-brackets", repeat("if (a) { b(); }\n", count)},
		{"add-one-line-brackets\nkeep-one-line-statements\nkeep-one-line-blocks",
		 repeat("if (a) { b(); } ", count - 1) + "if (a) { b(); }\n"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.options);
		EXPECT_EQ(firstDifference(c.expected, format(input, c.options)), "");
	}
}


// The text with its tabs replaced by blanks up to the next multiple of width.
std::string expandTabs(const std::string& text, size_t width)
{
	std::string expanded;
	size_t column = 0;
	for (char ch : text)
	{
		if (ch == '\n')
			column = 0;
		if (ch != '\t')
		{
			expanded += ch;
			column += ch == '\n' ? 0 : 1;
			continue;
		}
		const size_t blanks = width - column % width;
		expanded.append(blanks, ' ');
		column += blanks;
	}
	return expanded;
}

// convert-tabs on a long line of words, operators, blanks and tabs: every
// tab becomes the blanks up to its tab stop in the input, also where several
// tabs and blanks stand together and where the line began with a tab, for two
// tab lengths. Nothing else on these lines changes, so the result is the
// input with its tabs expanded.
TEST(FormatterLinear, LongLineOfWordsAndTabsKeepsTheInputTabStops)
{
	const size_t count = 40000;
	const std::string words = "x" + repeat("\tab\t\tc d  \te1_ \t z", count) + ";\n";
	const std::string operators =
		"x\t=\ta" + repeat("\t+\tb[i]\t<\tc.d\t?\te1\t:\t!f,\tg--\t|\th\t%\t2", count / 4) + ";\n";
	const std::string inputs[] = {"int " + words, "void f()\n{\n\t" + words + "}\n",
								  "void f()\n{\n  \t" + repeat("w\t", count) + "q;\n}\n",
								  "void f()\n{\n\t" + operators + "}\n"};
	for (const std::string& input : inputs)
	{
		for (size_t width : {3, 4})
		{
			SCOPED_TRACE(width);
			const std::string options = "convert-tabs\nindent=spaces=" + std::to_string(width);
			EXPECT_EQ(firstDifference(expandTabs(input, width), format(input, options)), "");
		}
	}
}

// A struct body is read up to its closing brace for public, private or
// protected: braces, quotes and the words inside literals and comments are
// no part of the code. S holds none (its body keeps the plain indent); T's
// modifier comes after an escaped backslash, an escaped quote and a comment
// holding a brace, on the next line, and makes its body a class's.
TEST(FormatterLinear, StructAccessModifiersOutsideLiteralsAndComments)
{
	const size_t count = 2000;
	const std::string input = "struct S { " + repeat("const char* s = \"\\\"}{ public\"; char c = '}'; ", count)
							  + "};\nstruct T { const char* s = \"a\\\\\"; char c = '\\''; /* } */\n"
							  + "    int y; public: int x; };\n";
	const std::string expected = "struct S {\n" + repeat("    const char* s = \"\\\"}{ public\";\n    char c = '}';\n", count)
								 + "};\nstruct T {\n        const char* s = \"a\\\\\";\n        char c = '\\''; /* } */\n"
								 + "        int y;\n    public:\n        int x;\n};\n";
	EXPECT_EQ(firstDifference(expected, format(input, "indent-classes")), "");
}

// Only a word that begins with 'p' can be public, private or protected: a
// 'p' within a word (after a letter, a digit, '.' or '_') begins none, nor
// does one after a backslash; after '$', no name character in C, it does.
// A body with a modifier gets a class's indent (its members at eight).
TEST(FormatterLinear, StructAccessModifierIsAWordOfItsOwn)
{
	struct Case
	{
		const char* input;
		const char* expected;
	};
	const Case cases[] = {
		{"struct T { int y; public: int x; };\n",
		 "struct T {\n        int y;\n    public:\n        int x;\n};\n"},
		{"struct T { int p1; int pp; protected: int x; };\n",
		 "struct T {\n        int p1;\n        int pp;\n    protected:\n        int x;\n};\n"},
		{"struct T {\n int y;\n private:\n int x;\n};\n",
		 "struct T {\n        int y;\n    private:\n        int x;\n};\n"},
		{"struct T { int xpublic; int ppublic; int x; };\n",
		 "struct T {\n    int xpublic;\n    int ppublic;\n    int x;\n};\n"},
		{"struct T { int a.public; int x; };\n", "struct T {\n    int a.public;\n    int x;\n};\n"},
		{"struct T { double d = 0x1p3; int x; };\n",
		 "struct T {\n    double d = 0x1p3;\n    int x;\n};\n"},
		{"struct T { int y; _public: int x; };\n", "struct T {\n    int y;\n_public:\n    int x;\n};\n"},
		{"struct T { int y; \\public: int x; };\n", "struct T {\n    int y;\n\\public:\n    int x;\n};\n"},
		{"struct T { int y; privateX: int x; };\n", "struct T {\n    int y;\nprivateX:\n    int x;\n};\n"},
		{"struct T { int y; Public: int x; };\n", "struct T {\n    int y;\nPublic:\n    int x;\n};\n"},
		{"struct T { int a$public: int x; };\n", "struct T {\n    int a$public:\n        int x;\n};\n"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.input);
		EXPECT_EQ(format(c.input, "indent-classes"), c.expected);
	}
}

// The scan passes the text between the characters it stops at sixteen bytes
// at a time: each kind of stop (a modifier's 'p', a 'p' within a word, a
// quote, a comment, a backslash, a nested brace) is met at every place of
// the blocks and in the bytes after the last whole one, behind a name of
// 0 to 40 letters. A found modifier gives the body a class's indent.
TEST(FormatterLinear, StructAccessScanStopsAtEveryPlace)
{
	struct Case
	{
		const char* name;
		const char* before;    // the text between the name and "int x;"
		bool found;
	};
	const Case cases[] = {
		{"modifier", "; public: ", true},
		{"p within the word", "public; ", false},
		{"in a literal", "; char* s = \"{ public\"; ", false},
		{"in a character", "; char c = 'p'; ", false},
		{"in a comment", "; /* public */\n", false},
		{"after a line comment", "; // public\n", false},
		{"after a backslash", "; \\public: ", false},
		{"in a nested struct", "; struct U { protected: int y; }; ", true},
	};
	for (const Case& c : cases)
	{
		for (size_t letters = 1; letters <= 40; ++letters)
		{
			SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(letters) + " letters");
			const std::string input = "struct T { int " + std::string(letters, 'a') + c.before + "int x; };\n";
			const std::string output = format(input, "indent-classes");
			EXPECT_NE(output.find(c.found ? "\n        int x;" : "\n    int x;"), std::string::npos) << output;
		}
	}
}

// A line's leading blanks are walked eight spaces at a time: where the walk
// ends and the width it finds (tabs to stops of four) must be right for any
// mix of spaces and tabs of up to 40 bytes. A block comment's second line
// keeps its place relative to the first one's text, be it indented alike or
// with spaces to the same column, and a line of blanks stays an empty line.
TEST(FormatterLinear, LeadingBlanksOfAnyLengthAndMix)
{
	const auto width = [](const std::string& blanks) {
		size_t column = 0;
		for (const char ch : blanks)
			column = ch == '\t' ? (column / 4 + 1) * 4 : column + 1;
		return column;
	};
	for (size_t length = 0; length <= 40; ++length)
	{
		// no tab, one tab at each place, and tabs at every fifth place
		for (size_t tab = 0; tab <= length + 1; ++tab)
		{
			std::string blanks(length, ' ');
			if (tab < length)
			{
				blanks[tab] = '\t';
			}
			else if (tab == length + 1)
			{
				for (size_t i = 4; i < length; i += 5)
					blanks[i] = '\t';
			}
			SCOPED_TRACE("blanks \"" + blanks + "\"");
			const std::string spaces(width(blanks), ' ');
			EXPECT_EQ(format(blanks + "/* a\n" + blanks + "   b */\nint x;\n", ""),
			          "/* a\n   b */\nint x;\n");
			EXPECT_EQ(format(blanks + "/* a\n" + spaces + "   b */\nint x;\n", ""),
			          "/* a\n   b */\nint x;\n");
			if (length > 0)
			{
				EXPECT_EQ(format("int a;\n" + blanks + "\nint b;\n", ""), "int a;\n\nint b;\n");
			}
		}
	}
}

// A flag a character leaves for the one after it is seen by that one only:
// after a run-in brace, the statement on its line does not make the header
// that follows it one that follows the brace, so break-blocks=all still
// puts an empty line before each if.
TEST(FormatterLinear, RunInBlockOpenIsSeenByTheNextCharacterOnly)
{
	const size_t count = 1000;
	const std::string input = repeat("void f(int n)\n{\n    g(n);\n    if (n)\n        h();\n}\n", count);
	const std::string expected = repeat("void f(int n)\n{   g(n);\n\n    if (n)\n        h();\n}\n", count);
	EXPECT_EQ(firstDifference(expected, format(input, "style=horstmann\nbreak-blocks=all")), "");
}

// An embedded SQL statement ends at its ';': the statement after it on the
// line starts a new line, as after any statement.
TEST(FormatterLinear, StatementsAfterEmbeddedSqlStartNewLines)
{
	const size_t count = 1000;
	const std::string input =
	    "void f()\n{\n    " + repeat("EXEC SQL SELECT a INTO :b FROM t; x = 1; exec sql commit; ", count) + "\n}\n";
	const std::string expected =
	    "void f()\n{\n" + repeat("    EXEC SQL SELECT a INTO :b FROM t;\n    x = 1;\n    exec sql commit;\n", count) + "}\n";
	EXPECT_EQ(firstDifference(expected, format(input, "")), "");
}

// The mark that a character follows a comment lasts for that character and
// the one after it only: a comment early in a kept one-line block does not
// keep the statement after the block on the block's line.
TEST(FormatterLinear, CommentInKeptOneLineBlocksIsForgottenAfterTwoCharacters)
{
	const size_t count = 1000;
	const std::string input = "void f()\n{\n    " + repeat("if (a) { /* c */ b; } c(); ", count) + "\n}\n";
	const std::string expected = "void f()\n{\n" + repeat("    if (a) { /* c */ b; }\n    c();\n", count) + "}\n";
	EXPECT_EQ(firstDifference(expected, format(input, "style=kr\nkeep-one-line-blocks")), "");
}

// A deep structure adds the same work to every line: 100,000 unindented
// namespaces, one per line, come out as they went in (and, through the
// CTest timeout, in linear time).
TEST(FormatterLinear, DeeplyNestedNamespacesStayAsWritten)
{
	const size_t depth = 100000;
	const std::string input = repeat("namespace a {\n", depth) + repeat("}\n", depth);
	EXPECT_EQ(firstDifference(input, format(input, "")), "");
}

}  // namespace
