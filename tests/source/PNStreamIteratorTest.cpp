// Line splitting, line-end counting, output line end and look-ahead of the
// stream line source.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "source/PNStreamIterator.h"

namespace pelorn {
namespace {

const std::string CRLF = "\r\n";
const std::string LF = "\n";
const std::string CR = "\r";

struct ReadCase
{
    std::string name;
    std::string text;
    std::vector<std::string> lines;
    // getOutputEOL after each line has been read.
    std::vector<std::string> eols;
};

TEST(PNStreamIteratorTest, LinesAndOutputLineEnd)
{
    const std::vector<ReadCase> cases = {
        {"empty text", "", {""}, {LF}},
        {"no line end", "abc", {"abc"}, {LF}},
        {"final LF is not counted", "a\nb\n", {"a", "b", ""}, {LF, LF, LF}},
        // Nothing counted: the output follows the last line end read.
        {"one line ending in LF", "a\n", {"a", ""}, {LF, LF}},
        {"one line ending in CR", "a\r", {"a", ""}, {CR, CR}},
        {"tie goes to CR LF, then majority", "a\r\nb\nc\nd", {"a", "b", "c", "d"},
         {CRLF, CRLF, LF, LF}},
        {"all three kinds", "a\nb\r\nc\rd\re", {"a", "b", "c", "d", "e"},
         {LF, CRLF, CRLF, CR, CR}},
        // Once a line end is counted, an uncounted final one does not matter.
        {"counted CR, final LF", "a\rb\n", {"a", "b", ""}, {CR, CR, CR}},
        {"LF CR is one line end", "a\n\rb", {"a", "b"}, {CRLF, CRLF}},
        {"LF LF is two line ends", "a\n\nb", {"a", "", "b"}, {LF, LF, LF}},
        {"CR CR is two line ends", "a\r\rb", {"a", "", "b"}, {CR, CR, CR}},
        {"CR LF CR is CR LF then CR", "a\r\n\rb", {"a", "", "b"}, {CRLF, CRLF, CRLF}},
        // A final CR LF or LF CR is counted: the peek after the first
        // character sees the second one.
        {"final CR LF is counted", "a\r\n", {"a", ""}, {CRLF, CRLF}},
        {"final LF CR is counted", "a\n\r", {"a", ""}, {CRLF, CRLF}},
        {"only a CR LF", "\r\n", {"", ""}, {CRLF, CRLF}},
        {"LF LF at the end", "a\n\n", {"a", "", ""}, {LF, LF, LF}},
        {"any bytes", std::string("x\0\xff\t\f\v y\n", 9), {std::string("x\0\xff\t\f\v y", 8), ""},
         {LF, LF}},
    };
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        PNStreamIterator<> source(&in);
        EXPECT_EQ(source.getOutputEOL(), LF);
        std::vector<std::string> lines, eols;
        while (source.hasMoreLines() && lines.size() < 100)
        {
            lines.push_back(source.nextLine());
            eols.push_back(source.getOutputEOL());
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(eols, c.eols);

        // Read again into one kept string that starts with other text: each
        // line replaces what the string held, and the line ends are the same.
        std::istringstream again(c.text);
        PNStreamIterator<> reused(&again);
        std::string kept = "left over from before";
        std::vector<std::string> keptLines, keptEols;
        while (reused.hasMoreLines() && keptLines.size() < 100)
        {
            reused.nextLineInto(kept);
            keptLines.push_back(kept);
            keptEols.push_back(reused.getOutputEOL());
        }
        EXPECT_EQ(keptLines, c.lines);
        EXPECT_EQ(keptEols, c.eols);
    }
}

// The output line end follows the counts after every line, whatever order the
// kinds come in: compared with the choice made from the counts themselves,
// for every sequence of up to five line ends of the four spellings.
TEST(PNStreamIteratorTest, OutputLineEndFollowsTheCountsInAnyOrder)
{
    const char* const spellings[] = {"\r\n", "\n\r", "\n", "\r"};
    for (int length = 1; length <= 5; ++length)
    {
        int sequences = 1;
        for (int k = 0; k < length; ++k)
            sequences *= 4;
        for (int sequence = 0; sequence < sequences; ++sequence)
        {
            std::string text = "x";
            std::vector<int> kinds;
            for (int k = 0, rest = sequence; k < length; ++k, rest /= 4)
            {
                kinds.push_back(rest % 4);
                text += spellings[rest % 4];
                text += "x";
            }
            SCOPED_TRACE(::testing::PrintToString(text));
            std::istringstream in(text);
            PNStreamIterator<> source(&in);
            int crlf = 0, lf = 0, cr = 0;
            for (int line = 0; line <= length; ++line)
            {
                ASSERT_TRUE(source.hasMoreLines());
                EXPECT_EQ(source.nextLine(), "x");
                if (line < length)
                {
                    const int kind = kinds[static_cast<size_t>(line)];
                    (kind < 2 ? crlf : kind == 2 ? lf : cr) += 1;
                }
                const std::string chosen = crlf >= lf && crlf >= cr ? CRLF : lf >= cr ? LF : CR;
                EXPECT_EQ(source.getOutputEOL(), chosen) << "after line " << line;
            }
            EXPECT_FALSE(source.hasMoreLines());
        }
    }
}

TEST(PNStreamIteratorTest, ExhaustedSourceGivesEmptyLines)
{
    std::istringstream in("");
    PNStreamIterator<> source(&in);
    EXPECT_TRUE(source.hasMoreLines());
    EXPECT_EQ(source.nextLine(), "");
    EXPECT_FALSE(source.hasMoreLines());
    EXPECT_EQ(source.nextLine(), "");
    EXPECT_FALSE(source.hasMoreLines());
}

TEST(PNStreamIteratorTest, LongLineIsKept)
{
    std::string longLine(300000, 'x');
    for (size_t i = 0; i < longLine.size(); i += 7)
        longLine[i] = static_cast<char>(128 + i % 128);
    std::istringstream in(longLine + "\r\n" + longLine);
    PNStreamIterator<> source(&in);
    EXPECT_EQ(source.nextLine(), longLine);
    EXPECT_EQ(source.nextLine(), longLine);
    EXPECT_FALSE(source.hasMoreLines());
}

TEST(PNStreamIteratorTest, SkippedEmptyLineFlagDoesNotChangeReading)
{
    const std::string text = "a\n\nb\r\n\r\nc\r";
    std::istringstream in1(text), in2(text);
    PNStreamIterator<> plain(&in1), flagged(&in2);
    bool flag = true;
    while (plain.hasMoreLines())
    {
        ASSERT_TRUE(flagged.hasMoreLines());
        EXPECT_EQ(flagged.nextLine(flag), plain.nextLine(false));
        EXPECT_STREQ(flagged.getOutputEOL(), plain.getOutputEOL());
        flag = !flag;
    }
    EXPECT_FALSE(flagged.hasMoreLines());
}

// A run that reaches the end hides further lines until peekReset; then the
// same lines come again, and the final empty line look-ahead did not show.
TEST(PNStreamIteratorTest, LookAheadToTheEndAndBack)
{
    std::istringstream in("a\nb\r\nc\n");
    PNStreamIterator<> source(&in);
    EXPECT_EQ(source.nextLine(), "a");
    EXPECT_EQ(source.getOutputEOL(), LF);
    ASSERT_TRUE(source.hasMoreLines());
    EXPECT_EQ(source.peekNextLine(), "b");
    ASSERT_TRUE(source.hasMoreLines());
    EXPECT_EQ(source.peekNextLine(), "c");
    EXPECT_FALSE(source.hasMoreLines());
    EXPECT_EQ(source.getOutputEOL(), LF); // look-ahead counts nothing
    source.peekReset();
    EXPECT_TRUE(source.hasMoreLines());
    EXPECT_EQ(source.nextLine(), "b");
    EXPECT_EQ(source.getOutputEOL(), CRLF); // one LF, one CR LF: tie
    EXPECT_EQ(source.nextLine(), "c");
    EXPECT_EQ(source.getOutputEOL(), CRLF);
    ASSERT_TRUE(source.hasMoreLines());
    EXPECT_EQ(source.nextLine(), "");
    EXPECT_FALSE(source.hasMoreLines());
}

TEST(PNStreamIteratorTest, LookAheadSplitsLikeNextLine)
{
    const std::string text = "a\nb\n\rc\r\rd\r\ne";
    const std::vector<std::string> expected = {"b", "c", "", "d", "e"};
    std::istringstream in(text);
    PNStreamIterator<> source(&in);
    EXPECT_EQ(source.nextLine(), "a");
    // Two runs in a row show the same lines; the second reads them into one
    // kept string, which holds the longer line before each shorter one.
    std::string kept = "longer than any line";
    for (int run = 0; run < 2; ++run)
    {
        std::vector<std::string> peeked;
        while (source.hasMoreLines() && peeked.size() < 10)
        {
            if (run == 0)
                peeked.push_back(source.peekNextLine());
            else
            {
                source.peekNextLineInto(kept);
                peeked.push_back(kept);
            }
        }
        EXPECT_EQ(peeked, expected);
        source.peekReset();
    }
    std::vector<std::string> read;
    while (source.hasMoreLines() && read.size() < 10)
        read.push_back(source.nextLine());
    EXPECT_EQ(read, expected);
}

// A run may open at the very start of the text.
TEST(PNStreamIteratorTest, LookAheadFromTheStart)
{
    std::istringstream in("a\nb\nc");
    PNStreamIterator<> source(&in);
    EXPECT_EQ(source.peekNextLine(), "a");
    EXPECT_EQ(source.peekNextLine(), "b");
    source.peekReset();
    EXPECT_EQ(source.nextLine(), "a");
    EXPECT_EQ(source.nextLine(), "b");
}

// peekReset without an open run neither moves nor revives the source.
TEST(PNStreamIteratorTest, ResetWithoutRun)
{
    std::istringstream in("a\nb");
    PNStreamIterator<> source(&in);
    EXPECT_EQ(source.nextLine(), "a");
    source.peekReset();
    EXPECT_EQ(source.nextLine(), "b");
    EXPECT_FALSE(source.hasMoreLines());
    source.peekReset();
    EXPECT_FALSE(source.hasMoreLines());
}

// The formatter holds the source through the abstract interface.
TEST(PNStreamIteratorTest, UsedThroughInterface)
{
    std::istringstream in("x\ny");
    PNStreamIterator source(&in);
    PNSourceIterator& lines = source;
    EXPECT_EQ(lines.nextLine(), "x");
    EXPECT_EQ(lines.peekNextLine(), "y");
    lines.peekReset();
    EXPECT_EQ(lines.nextLine(true), "y");
    EXPECT_FALSE(lines.hasMoreLines());
}

// A source that only has nextLine still fills a kept string through the
// interface's own nextLineInto.
TEST(PNStreamIteratorTest, NextLineIntoOfAnyLineSource)
{
    struct TwoLines : PNSourceIterator
    {
        int read = 0;
        bool skippedSeen = false;
        bool hasMoreLines() const override { return read < 2; }
        std::string nextLine(bool skippedEmptyLine) override
        {
            skippedSeen = skippedSeen || skippedEmptyLine;
            return ++read == 1 ? "first line" : "";
        }
        std::string peekNextLine() override { return std::string(); }
        void peekReset() override {}
    } source;
    PNSourceIterator& lines = source;
    std::string kept = "something longer than the lines read into it";
    lines.nextLineInto(kept);
    EXPECT_EQ(kept, "first line");
    EXPECT_FALSE(source.skippedSeen);
    lines.nextLineInto(kept, true);
    EXPECT_EQ(kept, "");
    EXPECT_TRUE(source.skippedSeen);
    EXPECT_FALSE(lines.hasMoreLines());
}

} // namespace
} // namespace pelorn
