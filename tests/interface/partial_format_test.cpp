// Formatting only some lines: protected regions and line ranges.
//
// The fixture cases in fixtures/partial go through PelornMain; a case whose
// options carry "#! lines A:B" lines formats only those lines, through the
// driver. The second pass formats the expected output with the same lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "interface/PNDriver.h"
#include "interface/PNLineSet.h"
#include "interface/PNPartialFormat.h"
#include "interface/PNProtectedRegions.h"
#include "support/entry_point_call.h"
#include "support/fixture_runner.h"

namespace {

using pelorn::PNLineSet;

class Joined : public pelorn::PNLineSink
{
public:
    std::string text;
    void appendLine(const std::string& line) override { text += line; }
    void appendLineEnd(const char* end) override { text += end; }
};

std::string formatLines(const std::string& text, const std::string& options, const PNLineSet& lines,
                        bool gather)
{
    Joined sink;
    if (gather)
        sink.gatherInto = &sink.text;
    pelorn::formatText(text.data(), text.size(), options, sink, &lines);
    return sink.text;
}

std::string formatFixture(const std::string& text, const std::string& options)
{
    PNLineSet lines;
    bool ranges = false;
    for (const std::string& directive : pelorn::test::fixtureDirectives(options))
    {
        if (directive.compare(0, 6, "lines ") != 0)
            continue;
        size_t colon = directive.find(':');
        lines.add(std::stoul(directive.substr(6, colon - 6)), std::stoul(directive.substr(colon + 1)));
        ranges = true;
    }
    if (!ranges)
        return pelorn::test::formatText(text, options);
    // Both ways of receiving the text must give the same bytes.
    std::string gathered = formatLines(text, options, lines, true);
    std::string perLine = formatLines(text, options, lines, false);
    return gathered == perLine ? gathered : "<sinks differ>\n" + gathered + "\n" + perLine;
}

const bool registered = (pelorn::test::registerFixtures("PartialFixtures",
                                                        PELORN_TEST_DIR "/interface/fixtures/partial",
                                                        formatFixture),
                         true);

std::vector<std::pair<size_t, size_t>> spans(std::initializer_list<std::pair<size_t, size_t>> list)
{
    return list;
}

TEST(LineSet, AddAndRemoveKeepSortedDisjointRanges)
{
    PNLineSet set;
    EXPECT_TRUE(set.empty());
    set.add(10, 12);
    set.add(1, 2);
    set.add(3, 4);  // touches 1:2
    set.add(20, 25);
    set.add(11, 21);  // bridges 10:12 and 20:25
    set.add(5, 4);    // empty: ignored
    set.add(0, 3);    // line 0 does not exist: ignored
    EXPECT_EQ(set.ranges(), spans({{1, 4}, {10, 25}}));
    set.remove(2, 3);
    set.remove(25, PNLineSet::endOfText);
    EXPECT_EQ(set.ranges(), spans({{1, 1}, {4, 4}, {10, 24}}));
    EXPECT_TRUE(set.contains(4));
    EXPECT_FALSE(set.contains(2));
    EXPECT_TRUE(set.containsAll(10, 24));
    EXPECT_FALSE(set.containsAll(9, 10));
    EXPECT_FALSE(set.containsAll(24, 25));
    EXPECT_TRUE(set.containsAll(7, 6));
    EXPECT_FALSE(set.isEveryLine());

    PNLineSet all = PNLineSet::everyLine();
    EXPECT_TRUE(all.isEveryLine());
    EXPECT_TRUE(all.contains(PNLineSet::endOfText));
    EXPECT_EQ(all.intersect(set).ranges(), set.ranges());
    PNLineSet other;
    other.add(1, 10);
    other.add(24, 30);
    EXPECT_EQ(set.intersect(other).ranges(), spans({{1, 1}, {4, 4}, {10, 10}, {24, 24}}));
}

TEST(ProtectedRegions, MarkersAreCommentsOnly)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::pair<size_t, size_t>> kept;  // the complement, as ranges
    };
    const size_t end = PNLineSet::endOfText;
    const std::vector<Case> cases = {
        {"no marker", "a;\nb;\n", {{1, end}}},
        {"line comments", "a;\n// pelorn off\nb;\n// pelorn on\nc;\n", {{1, 1}, {5, end}}},
        {"reason and trailing blanks", "//pelorn off: table  \nb;\n/* pelorn on */\nc;\n", {{4, end}}},
        {"to the end", "a;\n/* clang-format off */\nb;\n", {{1, 1}}},
        {"multi-line opening comment", "a;\n/*\n  pelorn off\n*/\nb;\n// pelorn on\nc;\n", {{1, 1}, {7, end}}},
        {"on without off", "a;\n// pelorn on\nb;\n", {{1, end}}},
        {"official is no marker", "// pelorn official\n// pelorn off-ish\n// pelorn  off\n", {{1, end}}},
        {"inside strings", "s = \"// pelorn off\";\nc = '\\'';\nr = R\"x(\n// pelorn off\n)x\";\n", {{1, end}}},
        {"after a digit separator", "n = 1'000; // pelorn off\nb;\n", {}},
        {"after a quote in a character", "t = '\"'; // pelorn off\nb;\n", {}},
        {"verbatim string across lines", "s = @\"a\"\"\n// pelorn off\n\";\nx; // pelorn off\n", {{1, 3}}},
        {"text block", "s = \"\"\"\n// pelorn off\n\"\"\";\nx;\n", {{1, end}}},
        {"CR line ends", "a;\r// pelorn off\rb;\r// pelorn on\rc;\r", {{1, 1}, {5, end}}},
        {"second off inside a region", "// pelorn off\n// pelorn off\na;\n// pelorn on\nb;\n", {{5, end}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pelorn::unprotectedLines(c.text.data(), c.text.size()).ranges(), c.kept) << c.name;
}

TEST(PartialFormat, GroupsAreKeptOrChangedWhole)
{
    struct Case
    {
        const char* name;
        std::string input;
        std::string formatted;
        std::vector<std::pair<size_t, size_t>> lines;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"split line needs its one input line", "a; b;\nc;\n", "a;\nb;\nc;\n", {{1, 1}}, "a;\nb;\nc;\n"},
        {"split line outside", "a; b;\nc;\n", "a;\nb;\n  c;\n", {{2, 2}}, "a; b;\n  c;\n"},
        {"joined lines need both", "x\n{\ny;\n", "x {\n  y;\n", {{2, 3}}, "x\n{\n  y;\n"},
        {"blank line put in between allowed lines", "a;\nb;\n", "a;\n\nb;\n", {{1, 2}}, "a;\n\nb;\n"},
        {"blank line put in next to a kept line", "a;\nb;\n", "a;\n\nb;\n", {{1, 1}}, "a;\nb;\n"},
        {"blank lines taken out", "a;\n\n\nb;\n", "a;\nb;\n", {{2, 2}}, "a;\n\n\nb;\n"},
        {"kept last line without line end", "a;\nb;", " a;\n b;\n", {{1, 1}}, " a;\nb;"},
        {"formatted last line without line end", "a;\nb;\n\n", " a;\n b;", {{1, 2}}, " a;\n b;\n\n"},
        {"removed braces go with their partner", "if (x) {\n  a;\n}\nb;\n", "if (x)\n  a;\nb;\n", {{1, 2}},
         "if (x) {\n  a;\n}\nb;\n"},
        {"removed braces both allowed", "if (x) {\n  a;\n}\nb;\n", "if (x)\n  a;\nb;\n", {{1, 3}},
         "if (x)\n  a;\nb;\n"},
        {"brace put in after blank lines", "a;\n\n\nb;\n", "a;\n\n\n{\nb;\n", {{1, 4}}, "a;\n\n\n{\nb;\n"},
        {"brace put in after blank lines, kept out", "a;\n\n\nb;\n", "a;\n\n\n{\nb;\n", {{1, 2}},
         "a;\n\n\nb;\n"},
        {"brace taken out after blank lines", "a;\n\n\n{\nb;\n", "a;\n\n\nb;\n", {{1, 2}},
         "a;\n\n\n{\nb;\n"},
        {"texts that are no formatting of one another", "a;\nb;\n", "a;\nc;\n", {{1, 1}}, "a;\nb;\n"},
        {"nothing may change", "a;\n", " a;\n", {}, "a;\n"},
    };
    for (const Case& c : cases)
    {
        PNLineSet lines;
        for (const auto& range : c.lines)
            lines.add(range.first, range.second);
        EXPECT_EQ(pelorn::mergeFormatted(c.input.data(), c.input.size(), c.formatted, lines), c.expected)
            << c.name;
    }
}

TEST(PartialFormat, RangesOutsideTheTextChangeNothingThere)
{
    const std::string text = "void f()\n{\na;\n}\n";
    PNLineSet lines;
    lines.add(3, 1000);
    EXPECT_EQ(formatLines(text, "", lines, true), "void f()\n{\n    a;\n}\n");
    PNLineSet none;
    none.add(100, 200);
    EXPECT_EQ(formatLines(text, "", none, true), text);
}

// The lines of a text without their line ends.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back(text.substr(begin, i - begin));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    if (begin < text.size())
        lines.push_back(text.substr(begin));
    return lines;
}

std::string withoutBlanks(const std::string& text)
{
    std::string kept;
    for (char ch : text)
    {
        if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r' && ch != '\v' && ch != '\f')
            kept += ch;
    }
    return kept;
}

// Over every formatter fixture, with random sets of lines: each line
// outside the set comes out as it went in, in order; nothing but white
// space changes unless braces are added or removed; every line allowed
// gives the whole formatting.
TEST(PartialFormat, LinesOutsideTheSetKeepTheirBytesOverAllFixtures)
{
    std::mt19937 random(20270105);
    size_t checked = 0;
    for (const auto& fixture : pelorn::test::loadFixtures(PELORN_TEST_DIR "/formatter/fixtures"))
    {
        SCOPED_TRACE(fixture.id);
        const std::string whole = pelorn::test::formatText(fixture.input, fixture.options);
        EXPECT_EQ(formatLines(fixture.input, fixture.options, PNLineSet::everyLine(), true), whole);
        const std::vector<std::string> inputLines = linesOf(fixture.input);
        const bool sameMarks = withoutBlanks(whole) == withoutBlanks(fixture.input);
        for (int round = 0; round < 3; ++round)
        {
            PNLineSet lines;
            for (size_t n = 1; n <= inputLines.size(); ++n)
            {
                if (random() % 3 != 0)
                    lines.add(n, n);
            }
            const std::string merged = formatLines(fixture.input, fixture.options, lines, true);
            const std::vector<std::string> outputLines = linesOf(merged);
            size_t at = 0;
            for (size_t n = 1; n <= inputLines.size(); ++n)
            {
                if (lines.contains(n))
                    continue;
                while (at < outputLines.size() && outputLines[at] != inputLines[n - 1])
                    ++at;
                ASSERT_LT(at, outputLines.size()) << "input line " << n << " is not kept:\n" << merged;
                ++at;
            }
            if (sameMarks)
            {
                EXPECT_EQ(withoutBlanks(merged), withoutBlanks(fixture.input));
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 300u);
}

}  // namespace
