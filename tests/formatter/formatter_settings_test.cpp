// The formatter's settings, the style presets applied at init, and its small
// queries.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formatter/PNFormatter.h"
#include "source/PNSourceIterator.h"

using namespace pelorn;

namespace
{

// A formatter initialised over an empty text.
struct Initialised
{
	std::istringstream in{""};
	PNStreamIterator<> source{&in};
	PNFormatter formatter;

	void init() { formatter.init(&source); }
};

struct PresetCase
{
	FormatStyle style;
	BracketMode mode;
	bool bracketIndent;
	bool classIndent;
	bool switchIndent;
	bool blockIndent;
	bool attachClosing;
	bool breakOneLineBlocks;
	bool singleStatements;
	bool addBrackets;
};

TEST(FormatterPresets, EachStyleSetsItsBracketModeAndIndentation)
{
	const PresetCase cases[] = {
	    // style          mode           brkInd class  switch block  attach 1line  single add
	    {FS_ALLMAN,     BM_BREAK,      false, false, false, false, false, true,  true,  false},
	    {FS_JAVA,       BM_ATTACH,     false, false, false, false, false, true,  true,  false},
	    {FS_KR,         BM_LINUX,      false, false, false, false, false, true,  true,  false},
	    {FS_STROUSTRUP, BM_STROUSTRUP, false, false, false, false, false, true,  true,  false},
	    {FS_WHITESMITH, BM_BREAK,      true,  true,  true,  false, false, true,  true,  false},
	    {FS_BANNER,     BM_ATTACH,     true,  true,  true,  false, false, true,  true,  false},
	    {FS_GNU,        BM_BREAK,      false, false, false, true,  false, true,  true,  false},
	    {FS_LINUX,      BM_LINUX,      false, false, false, false, false, true,  true,  false},
	    {FS_HORSTMANN,  BM_RUN_IN,     false, false, true,  false, false, true,  true,  false},
	    {FS_1TBS,       BM_LINUX,      false, false, false, false, false, true,  true,  true},
	    {FS_PICO,       BM_RUN_IN,     false, false, true,  false, true,  false, false, false},
	    {FS_LISP,       BM_ATTACH,     false, false, false, false, true,  true,  false, false},
	};
	for (const PresetCase& c : cases)
	{
		Initialised f;
		f.formatter.setFormattingStyle(c.style);
		f.init();
		SCOPED_TRACE(testing::Message() << "style " << c.style);
		EXPECT_EQ(f.formatter.getBracketFormatMode(), c.mode);
		EXPECT_EQ(f.formatter.getBracketIndent(), c.bracketIndent);
		EXPECT_EQ(f.formatter.getClassIndent(), c.classIndent);
		EXPECT_EQ(f.formatter.getSwitchIndent(), c.switchIndent);
		EXPECT_EQ(f.formatter.getBlockIndent(), c.blockIndent);
		EXPECT_EQ(f.formatter.getAttachClosingBracket(), c.attachClosing);
		EXPECT_EQ(f.formatter.getBreakOneLineBlocksMode(), c.breakOneLineBlocks);
		EXPECT_EQ(f.formatter.getSingleStatementsMode(), c.singleStatements);
		EXPECT_EQ(f.formatter.getAddBracketsMode(), c.addBrackets);
	}
}

TEST(FormatterPresets, StyleOverridesAnExplicitBracketMode)
{
	Initialised java;
	java.formatter.setBracketFormatMode(BM_BREAK);
	java.formatter.setFormattingStyle(FS_JAVA);
	java.init();
	EXPECT_EQ(java.formatter.getBracketFormatMode(), BM_ATTACH);

	// No style, and a value outside the styles, keep the mode given.
	for (int style : {0, 13, -1})
	{
		Initialised none;
		none.formatter.setBracketFormatMode(BM_BREAK);
		none.formatter.setFormattingStyle(static_cast<FormatStyle>(style));
		none.init();
		EXPECT_EQ(none.formatter.getBracketFormatMode(), BM_BREAK) << style;
	}
}

TEST(FormatterPresets, AddOneLineBracketsStopsBreakingOneLineBlocksExceptInLisp)
{
	for (int style = FS_NONE; style <= FS_LISP; ++style)
	{
		Initialised f;
		f.formatter.setFormattingStyle(static_cast<FormatStyle>(style));
		f.formatter.setAddOneLineBracketsMode(true);
		f.init();
		SCOPED_TRACE(testing::Message() << "style " << style);
		EXPECT_TRUE(f.formatter.getAddBracketsMode());
		if (style == FS_LISP)
		{
			// Lisp turns it into plain added braces.
			EXPECT_FALSE(f.formatter.getAddOneLineBracketsMode());
			EXPECT_TRUE(f.formatter.getBreakOneLineBlocksMode());
		}
		else
		{
			EXPECT_TRUE(f.formatter.getAddOneLineBracketsMode());
			EXPECT_FALSE(f.formatter.getBreakOneLineBlocksMode());
		}
	}

	Initialised pico;
	pico.formatter.setFormattingStyle(FS_PICO);
	pico.formatter.setAddBracketsMode(true);
	pico.init();
	EXPECT_TRUE(pico.formatter.getAddOneLineBracketsMode());
	EXPECT_FALSE(pico.formatter.getBreakOneLineBlocksMode());
}

TEST(FormatterPresets, InitAgainGivesTheSameSettings)
{
	Initialised f;
	f.formatter.setFormattingStyle(FS_LISP);
	f.formatter.setAddOneLineBracketsMode(true);
	f.init();
	f.init();
	EXPECT_EQ(f.formatter.getBracketFormatMode(), BM_ATTACH);
	EXPECT_TRUE(f.formatter.getAddBracketsMode());
	EXPECT_FALSE(f.formatter.getAddOneLineBracketsMode());
}

TEST(FormatterSettings, DefaultsAndDerivedValues)
{
	Initialised f;
	EXPECT_EQ(f.formatter.getFormatterFileType(), 9);
	EXPECT_EQ(f.formatter.getReferenceAlignment(), RA_SAME_AS_POINTER);
	EXPECT_EQ(f.formatter.getPointerAlignment(), PA_NONE);
	EXPECT_EQ(f.formatter.getLineEndFormat(), LE_DEFAULT);
	EXPECT_EQ(f.formatter.getMaxCodeLength(), std::string::npos);
	EXPECT_TRUE(f.formatter.getBreakOneLineBlocksMode());
	EXPECT_TRUE(f.formatter.getSingleStatementsMode());

	// A tab length of 0 becomes the indent width before the text is read.
	f.formatter.setSpaceIndentation(6);
	f.formatter.setJavaStyle();
	f.init();
	EXPECT_EQ(f.formatter.getTabLength(), 6);
	EXPECT_EQ(f.formatter.getFormatterFileType(), FT_JAVA);

	// A negative limit is widened with its sign: no limit in practice.
	f.formatter.setMaxCodeLength(-1);
	EXPECT_EQ(f.formatter.getMaxCodeLength(), static_cast<size_t>(-1));
}

TEST(FormatterLifecycle, DestroyedThroughEitherBase)
{
	// The formatter owns its enhancer, lists and stacks; deleting it through
	// the second base releases them all (checked by the sanitizer builds).
	std::istringstream in("int a;\n");
	PNStreamIterator<> source(&in);
	PNFormatter* formatter = new PNFormatter;
	formatter->init(&source);
	PNBase* baseView = formatter;
	delete baseView;
	PNBeautifier* engineView = new PNFormatter;
	delete engineView;
}

// Formats text with a formatter that is initialised for it, the way the
// driver does: lines joined by LF.
std::string formatWith(PNFormatter& formatter, const std::string& text)
{
	std::istringstream in(text);
	PNStreamIterator<> source(&in);
	formatter.init(&source);
	std::string out;
	while (formatter.hasMoreLines())
	{
		out += formatter.nextLine();
		if (formatter.hasMoreLines() || formatter.getIsLineReady())
			out += "\n";
	}
	if (formatter.getIsLineReady())
		out += formatter.nextLine();
	return out;
}

// A caller's formatter that replaces the indentation engine's entry.
class MarkingFormatter : public PNFormatter
{
public:
	std::string beautify(const std::string& line) override
	{
		return "<" + PNFormatter::beautify(line) + ">";
	}
};

TEST(FormatterLifecycle, FinishedLinesGoThroughTheBeautifySlot)
{
	// The formatter hands every finished line to beautify through its
	// virtual slot, so a derived class's beautify sees each one; the plain
	// formatter's lines are the same without the marks, whether taken by
	// nextLine or nextLineInto.
	const std::string text = "int f()\n{\nreturn 1;\n}\n";
	std::istringstream in1(text), in2(text);
	PNStreamIterator<> source1(&in1), source2(&in2);
	MarkingFormatter marking;
	PNFormatter plain;
	marking.init(&source1);
	plain.init(&source2);
	std::vector<std::string> marked, lines;
	while (marking.hasMoreLines())
		marked.push_back(marking.nextLine());
	std::string line = "left over";
	while (plain.hasMoreLines())
	{
		plain.nextLineInto(line);
		lines.push_back(line);
	}
	EXPECT_EQ(lines, (std::vector<std::string>{"int f()", "{", "    return 1;", "}", ""}));
	ASSERT_EQ(marked.size(), lines.size());
	for (size_t i = 0; i < lines.size(); ++i)
		EXPECT_EQ(marked[i], "<" + lines[i] + ">");
}

TEST(FormatterLifecycle, InitAgainStartsANewText)
{
	// Texts that end in the middle of things: a block, a comment, a literal,
	// a preprocessor continuation, a template, a one-line block, a label.
	const std::string unfinished[] = {
	    "void f() {\nif (a) {\nb();",
	    "/* open comment\n",
	    "x = \"open\\\n",
	    "x = R\"(raw\n",
	    "#define M \\\n",
	    "vector<vector<int",
	    "if (a) { b(); // c",
	    "switch (x) { case 1:",
	};
	const std::string text = "class A\n{\npublic:\nint f() { return 1; }\n};\n"
	                         "int g(int* p)\n{\nif (p) x = *p; else y();\n}\n";
	const std::function<void(PNFormatter&)> setups[] = {
	    [](PNFormatter&) {},
	    [](PNFormatter& f) {
		    f.setFormattingStyle(FS_ALLMAN);
		    f.setBreakBlocksMode(true);
		    f.setOperatorPaddingMode(true);
	    },
	    [](PNFormatter& f) {
		    f.setFormattingStyle(FS_HORSTMANN);
		    f.setMaxCodeLength(50);
	    },
	};
	for (const auto& setup : setups)
	{
		PNFormatter fresh;
		setup(fresh);
		const std::string expected = formatWith(fresh, text);
		for (const std::string& first : unfinished)
		{
			PNFormatter reused;
			setup(reused);
			formatWith(reused, first);
			EXPECT_EQ(formatWith(reused, text), expected) << "after: " << first;
		}
	}
}

TEST(FormatterQueries, BracketTypeTestsEveryBitOfTheSecond)
{
	PNFormatter f;
	const BracketType commandOneLine = static_cast<BracketType>(BT_COMMAND | BT_SINGLE_LINE);
	EXPECT_TRUE(f.isBracketType(commandOneLine, BT_COMMAND));
	EXPECT_TRUE(f.isBracketType(commandOneLine, commandOneLine));
	EXPECT_FALSE(f.isBracketType(BT_COMMAND, commandOneLine));
	EXPECT_FALSE(f.isBracketType(BT_ARRAY, BT_COMMAND));
	for (BracketType t : {BT_NONE, BT_CLASS, BT_ARRAY, commandOneLine})
		EXPECT_TRUE(f.isBracketType(t, BT_NONE));
}

TEST(FormatterQueries, ChecksumsIgnoreWhiteSpace)
{
	PNFormatter g;
	EXPECT_TRUE(g.computeChecksumIn("if(a){b;}\tx"));
	g.computeChecksumOut("if (a) {    b; }  x");
	EXPECT_EQ(g.getChecksumDiff(), 0);
	EXPECT_EQ(g.getChecksumIn(), g.getChecksumOut());
	// Bytes of 128 and above count as negative numbers.
	PNFormatter h;
	h.computeChecksumIn(std::string(1, static_cast<char>(0xFF)));
	EXPECT_EQ(h.getChecksumIn(), static_cast<size_t>(-1));
	h.computeChecksumOut("a");
	EXPECT_EQ(h.getChecksumDiff(), 'a' + 1);
}

}  // namespace
