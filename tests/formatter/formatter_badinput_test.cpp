// Hostile and malformed input: formatting must always return a text, never
// crash, hang or lose what it was given.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/entry_point_call.h"

namespace
{

// Formats text; fails the test when no text comes back.
std::string format(const std::string& text, const std::string& options)
{
	const pelorn::test::EntryPointResult result = pelorn::test::callPelornMain(text, options);
	if (!result.returned)
		ADD_FAILURE() << "PelornMain returned no text";
	return result.text;
}

std::string repeat(const std::string& piece, size_t count)
{
	std::string text;
	text.reserve(piece.size() * count);
	for (size_t i = 0; i < count; ++i)
		text += piece;
	return text;
}

// Option sets that take different paths through the formatter.
const std::vector<std::string> kOptionSets = {
    "",
    "style=allman",
    "style=java",
    "style=horstmann\nindent-switches\nindent-classes",
    "style=pico",
    "style=lisp",
    "brackets=linux\nbreak-blocks=all\nbreak-elseifs\ndelete-empty-lines\nbreak-closing-brackets",
    "pad-oper\npad-paren\npad-header\nalign-pointer=name\nadd-brackets\nconvert-tabs",
    "unpad-paren\nalign-pointer=type\nadd-one-line-brackets\nmax-code-length=50\nbreak-after-logical",
    "mode=java\nstyle=allman",
    "mode=cs\nstyle=java",
};

TEST(FormatterBadInput, MalformedTextAlwaysComesBack)
{
	const std::vector<std::string> inputs = {
	    "}\n}\n}\nint a;\n",
	    "{\n{\n{\nint a;\n",
	    "void f() { if (a) { b(); }\n",
	    "f(((((a);\nb)))));\n]]][[[\n",
	    "x = \"never closed\n'y\ny = '\\\n",
	    "/* never closed\nint a;\n",
	    "int a; // line comment \\\ncontinued\n",
	    "#endif\n#else\n#elif X\n}\n#if A\n{\n#if B\n",
	    "#define M(a) \\\n",
	    "case\n",
	    "else\n",
	    "template<typename T, vector<vector<int>>\n",
	    "a ? b : c ? : :: ; ;; {{}} }{ \n",
	    "R\"x(raw never closed\n",
	    "\"\"\"\ntext block never closed\n",
	    "int a = 1'000'000;\n",
	    "\t\t\t\n \t \n\t",
	    "#region\n#endregion x\n#error \t\n",
	    "extern \"C\" {\nstruct S {\npublic:\n",
	    "asm(\"nop\"); __asm { mov eax, 1 } _asm mov eax, 2\n",
	    "EXEC SQL SELECT *\nFROM t;\n",
	    "x = *p & *q && &r ^ s;\nint* a, & b, ** c;\n",
	    "{ // c\n",
	    "if (a) // c\n{\n",
	    "if (a) { // c",
	    "switch (x) { case 1: { break; } default: ; }\n",
	    "class A : public B { public: A() : b(1) {} int c : 3; };\n",
	};
	for (const std::string& options : kOptionSets)
		for (const std::string& input : inputs)
			EXPECT_FALSE(format(input, options).empty() && !input.empty())
			    << "options: " << options << "\ninput: " << input;
}

// The characters other than blanks and line ends, in sorted order: formatting
// without added braces may move them but never adds or drops one.
std::string printableCharacters(const std::string& text)
{
	std::string kept;
	for (char ch : text)
		if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r')
			kept += ch;
	std::sort(kept.begin(), kept.end());
	return kept;
}

TEST(FormatterBadInput, NothingIsLost)
{
	std::vector<std::string> inputs = {
	    // A brace deferred behind a line comment on the last line of the text.
	    "void f() { // comment",
	    "if (a) { // comment\nb(); }",
	    "int a[] = { // comment\n1, 2 };",
	    "class A { // c\npublic: int b; };\n",
	    "void f()\n{\nswitch (x) { case 1: { a(); } break; default: b(); }\n}\n",
	    "x = 1; /* a */ y = 2; // b\nif (a) b(); else if (c) d(); else { e(); }\n",
	};
	// A brace after a line comment is moved in front of the comment; with a
	// length limit that can split the line, and a comment after the brace
	// then breaks it again at once.
	for (size_t length = 40; length <= 56; ++length)
	{
		std::string line = "if (aaaaaaaaaa && bbbbbbbbbb) // c";
		line.resize(length, 'c');
		inputs.push_back("void f()\n{\n" + line + "\n{ /* c */ x(); }\n}\n");
		inputs.push_back("void f()\n{\n" + line + "\n{ // d\nx(); }\n}\n");
	}
	const std::vector<std::string> optionSets = {
	    "", "style=allman", "style=java", "style=horstmann", "style=pico", "style=lisp",
	    "style=kr\nbreak-blocks=all", "style=allman\nmax-code-length=50",
	    "style=java\nmax-code-length=50", "brackets=run-in\nmax-code-length=50\nbreak-after-logical",
	};
	for (const std::string& options : optionSets)
		for (const std::string& input : inputs)
			EXPECT_EQ(printableCharacters(format(input, options)), printableCharacters(input))
			    << "options: " << options << "\ninput: " << input;
}

TEST(FormatterBadInput, HighBytesAndLoneCarriageReturnsPassThrough)
{
	std::string high;
	for (int byte = 128; byte < 256; ++byte)
		high += static_cast<char>(byte);
	const std::string text = "char* s = \"" + high + "\";\r// " + high + "\rint a;\r";
	EXPECT_EQ(format(text, ""), text);
	// Bytes of 128 and above are never names, operators or blanks.
	EXPECT_EQ(format(high + "\n", "pad-oper\nconvert-tabs"), high + "\n");
}

TEST(FormatterBadInput, MillionEmptyLinesInsideAFunctionAreDeleted)
{
	const std::string text = "void f()\n{\n" + repeat("\n", 1000000) + "x();\n}\n";
	EXPECT_EQ(format(text, "delete-empty-lines"), "void f()\n{\n    x();\n}\n");
}

TEST(FormatterBadInput, DeeplyNestedBracesOnOneLine)
{
	const std::string braces = repeat("{", 10000) + repeat("}", 10000);
	// Kept as one-line blocks, the line stays whole.
	EXPECT_EQ(format(braces + "\n", "keep-one-line-blocks"), braces + "\n");
	// Unbalanced: more openers than closers, and the other way round.
	EXPECT_FALSE(format(repeat("{", 10000) + "\n", "").empty());
	EXPECT_FALSE(format(repeat("}", 10000) + "\n", "style=allman").empty());
	EXPECT_FALSE(format(repeat("(", 10000) + repeat(")", 10000) + ";\n", "pad-paren").empty());
	// Broken into lines, every brace is kept.
	const std::string out = format(repeat("{", 2000) + repeat("}", 2000) + "\n", "style=allman");
	size_t opening = 0;
	size_t closing = 0;
	for (char ch : out)
	{
		opening += ch == '{';
		closing += ch == '}';
	}
	EXPECT_EQ(opening, 2000u);
	EXPECT_EQ(closing, 2000u);
}

TEST(FormatterBadInput, MegabyteLine)
{
	const std::string statements = repeat("a = b + c; ", 100000);
	const std::string out = format("void f() {" + statements + "}\n", "style=allman");
	// One statement per line, each one level in.
	EXPECT_EQ(out.size(), std::string("void f()\n{\n").size() + 100000 * std::string("    a = b + c;\n").size() + 2);
	const std::string blanks = "x" + std::string(1000000, ' ') + "y;\n";
	EXPECT_EQ(format(blanks, ""), blanks);
	const std::string tabs = "x" + std::string(100000, '\t') + "y;\n";
	EXPECT_FALSE(format(tabs, "convert-tabs").empty());
}

}  // namespace
