// The enhancer's single-line operations: indent and unindent in each indent
// mode, the force-tab conversions, declare section recognition, case colons
// and one-line blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enhancer/PNEnhancer.h"

namespace pelorn {
namespace {

// Each value selects one set of init arguments in initFor. Traces print the number, so 0 to 3
// follow the order here.
enum Mode
{
    SPACES4,     // indent 4 blanks
    TABS,        // one tab per level
    FORCE_4_8,   // force-tab conversion: indent 4, tab 8
    FORCE_8_8    // force tabs with indent equal to tab: plain tabs
};

// File type C, with case and preprocessor indentation off in every mode, so the modes differ just
// in lengths and tab use.
void initFor(PNEnhancer& enhancer, Mode mode, bool emptyLineFill = false)
{
    switch (mode)
    {
    case SPACES4:
        enhancer.init(FT_C, 4, 8, false, false, false, false, emptyLineFill);
        break;
    case TABS:
        enhancer.init(FT_C, 4, 4, true, false, false, false, emptyLineFill);
        break;
    case FORCE_4_8:
        enhancer.init(FT_C, 4, 8, false, true, false, false, emptyLineFill);
        break;
    case FORCE_8_8:
        // With equal lengths a level is exactly one tab, and the results below are counted in
        // tabs, not in columns.
        enhancer.init(FT_C, 8, 8, true, true, false, false, emptyLineFill);
        break;
    }
}

struct IndentCase
{
    Mode mode;
    bool unindent;
    int levels;
    const char* line;
    const char* expected;
    // The return value: blanks in SPACES4, tabs in TABS and FORCE_8_8, columns in FORCE_4_8.
    // Removing a level from two tabs there returns 4, although the text grows from two white space
    // characters to five.
    int result;
};

TEST(EnhancerOperations, IndentAndUnindent)
{
    // A line of text with less indent than asked for is left whole and gives 0, never a partial
    // cut: two blanks stay two. SPACES4 counts characters, so three tabs are too few for two
    // levels, while nine tabs lose eight. In FORCE_4_8, two blanks and a tab are ten columns; one
    // more level makes fourteen, a tab and six blanks. Three levels off a lone tab empty it and
    // still report 12.
    const IndentCase cases[] = {
        {SPACES4, true, 1, "  x", "  x", 0},
        {SPACES4, true, 1, "        x", "    x", 4},
        {SPACES4, true, 2, "\t\t\tx", "\t\t\tx", 0},
        {SPACES4, true, 2, "\t\t\t\t\t\t\t\t\tx", "\tx", 8},
        {SPACES4, true, 1, "x", "x", 0},
        {SPACES4, false, 2, "x", "        x", 8},
        {SPACES4, false, 1, "", "", 0},
        {TABS, true, 1, "\t\tx", "\tx", 1},
        {TABS, true, 3, "\t\tx", "\t\tx", 0},
        {TABS, false, 2, "\tx", "\t\t\tx", 2},
        {FORCE_4_8, true, 1, "\t\tx", "\t    x", 4},
        {FORCE_4_8, true, 2, "\t\tx", "\tx", 8},
        {FORCE_4_8, true, 1, "  x", "  x", 0},
        {FORCE_4_8, true, 1, "\t", "    ", 4},
        {FORCE_4_8, true, 3, "\t", "", 12},
        {FORCE_4_8, false, 1, "\t    x", "\t\tx", 4},
        {FORCE_4_8, false, 1, "  \t", "\t      ", 4},
        {FORCE_8_8, true, 1, "\t\tx", "\tx", 1},
    };
    for (const IndentCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.unindent ? "unindent " : "indent ") + std::to_string(c.levels)
                     + " mode " + std::to_string(c.mode) + " [" + c.line + "]");
        PNEnhancer enhancer;
        initFor(enhancer, c.mode);
        std::string line = c.line;
        const int result = c.unindent ? enhancer.unindentLine(line, c.levels)
                                      : enhancer.indentLine(line, c.levels);
        EXPECT_EQ(c.expected, line);
        EXPECT_EQ(c.result, result);
    }
}

TEST(EnhancerOperations, EmptyLinesAreIndentedOnlyWhenFilled)
{
    PNEnhancer enhancer;
    // Filling has to be on here; with it off, indenting an empty line adds nothing and returns 0,
    // as in the table above.
    initFor(enhancer, FORCE_4_8, true);
    std::string line;
    EXPECT_EQ(4, enhancer.indentLine(line, 1));
    EXPECT_EQ("    ", line);
    // The blanks from the first call would otherwise count towards the second. From empty, four
    // levels are sixteen columns, hence two tabs.
    line.clear();
    EXPECT_EQ(16, enhancer.indentLine(line, 4));
    EXPECT_EQ("\t\t", line);
}

TEST(EnhancerOperations, ForceTabConversions)
{
    PNEnhancer enhancer;
    initFor(enhancer, FORCE_4_8);
    // Both conversions stop at the first character of text, so the tab after x survives. Ten
    // blanks become a tab and two blanks, while seven are less than a tab and remain.
    struct
    {
        const char* line;
        const char* spaces;   // convertForceTabIndentToSpaces
        const char* tabs;     // convertSpaceIndentToForceTab
    } const cases[] = {
        // A tab is always a full tab length, not the distance to a tab stop.
        {" \tx", "         x", " \tx"},
        {"          x\ty", "          x\ty", "\t  x\ty"},
        {"\t\t", "                ", "\t\t"},
        {"x  ", "x  ", "x  "},
        {"       ", "       ", "       "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        std::string spaces = c.line;
        enhancer.convertForceTabIndentToSpaces(spaces);
        EXPECT_EQ(c.spaces, spaces);
        // Starts again from the original line, so the two conversions are checked separately and
        // not as a round trip.
        std::string tabs = c.line;
        enhancer.convertSpaceIndentToForceTab(tabs);
        EXPECT_EQ(c.tabs, tabs);
    }
}

TEST(EnhancerOperations, DeclareSectionWords)
{
    PNEnhancer enhancer;
    initFor(enhancer, SPACES4);
    // The index says where to look for the statement; the third entry shows that blanks at that
    // point are skipped. Text after the semicolon is accepted, but an extra word before it, a
    // missing SECTION or a longer word such as BEGINS is not.
    struct
    {
        const char* line;
        size_t index;
        bool begin;
        bool end;
    } const cases[] = {
        {"EXEC SQL BEGIN DECLARE SECTION;", 0, true, false},
        {"    exec sql begin declare section ;", 4, true, false},
        {"    Exec Sql Begin Declare Section;", 0, true, false},
        {"EXEC SQL END DECLARE SECTION; /* x */", 0, false, true},
        {"EXEC SQL BEGIN DECLARE SECTION FOO;", 0, false, false},
        {"EXEC SQL BEGIN DECLARE;", 0, false, false},
        {"EXEC SQL BEGINS DECLARE SECTION;", 0, false, false},
        {"EXEC SQL SELECT x INTO :y FROM t;", 0, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.begin, enhancer.isBeginDeclareSectionSQL(c.line, c.index));
        EXPECT_EQ(c.end, enhancer.isEndDeclareSectionSQL(c.line, c.index));
    }
}

TEST(EnhancerOperations, CaseColon)
{
    PNEnhancer enhancer;
    initFor(enhancer, SPACES4);
    struct
    {
        const char* line;
        size_t labelStart;
        // Index of the colon that ends the label, past any "::" and any colon in a literal: 9 in
        // "case A::B:". Without such a colon it is the length of the line, 16 for "case LONG_NAME
        // +", so it need not be a valid index.
        size_t colon;
    } const cases[] = {
        {"case 1: x();", 0, 6},
        {"    default: {", 4, 11},
        {"case A::B: f();", 0, 9},
        {"case ':':", 0, 8},
        {"case '\\'':", 0, 9},
        {"case \"a:b\"[0]:", 0, 13},
        {"case 1'000:", 0, 10},
        {"case u8':':", 0, 10},
        {"case LONG_NAME +", 0, 16},
        {"case ':", 0, 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.colon, enhancer.findCaseColon(c.line, c.labelStart));
    }
}

TEST(EnhancerOperations, OneLineBlocks)
{
    PNEnhancer enhancer;
    initFor(enhancer, SPACES4);
    struct
    {
        const char* line;
        // Where the scan starts. In "{ { }" the result is false from 0, as one brace stays open,
        // and true from 2, where the inner pair is complete.
        int brace;
        // True when the brace at the start index finds its partner on the same line. Braces in
        // literals and comments, or after a backslash, don't count. A start on a closing brace or
        // beyond the end of the line gives false.
        bool closes;
    } const cases[] = {
        {"case 1: { f(); }", 8, true},
        {"case 1: { f();", 8, false},
        {"{ { } }", 0, true},
        {"{ { }", 0, false},
        {"{ { }", 2, true},
        {"{ s = \"}\";", 0, false},
        {"{ c = '{'; }", 0, true},
        {"{ c = '\\''; }", 0, true},
        {"{ /* } */", 0, false},
        {"{ /* { */ }", 0, true},
        {"{ // }", 0, false},
        {"{ n = 1'000; }", 0, true},
        {"{ s = R\"(\")\"; }", 0, true},
        {"{ s = R\"(})\";", 0, false},
        {"{ \\}", 0, false},
        {"}", 0, false},
        {"{", 5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.closes, enhancer.isOneLineBlockReached(c.line, c.brace));
    }
}

} // namespace
} // namespace pelorn
