// The driver loop shared by the entry point and the tools: what it hands to
// its sink, in which order, and the hooks before formatting starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formatter/PNFormatter.h"
#include "interface/PNDriver.h"

namespace pelorn {
namespace {

class RecordingSink : public PNLineSink
{
public:
    std::vector<std::string> events;
    int indentForConfigure = 0;

    void optionsRejected(const std::string& errorText) override { events.push_back("rejected:" + errorText); }
    void configure(PNFormatter& formatter) override
    {
        events.push_back("configure");
        if (indentForConfigure != 0)
            formatter.setSpaceIndentation(indentForConfigure);
    }
    void appendLine(const std::string& line) override { events.push_back("line:" + line); }
    void appendLineEnd(const char* lineEnd) override { events.push_back(std::string("end:") + lineEnd); }
};

std::vector<std::string> drive(const std::string& source, const std::string& options, int indent = 0)
{
    RecordingSink sink;
    sink.indentForConfigure = indent;
    formatText(source.data(), source.size(), options, sink);
    return sink.events;
}

using Events = std::vector<std::string>;

TEST(Driver, HandsLinesAndLineEndsToTheSinkInOrder)
{
    EXPECT_EQ(drive("a;\nb;", ""), (Events{"configure", "line:a;", "end:\n", "line:b;"}));
    EXPECT_EQ(drive("a;\r\nb;\r\n", ""),
              (Events{"configure", "line:a;", "end:\r\n", "line:b;", "end:\r\n", "line:"}));
    EXPECT_EQ(drive("", ""), (Events{"configure", "line:"}));
    // A line the formatter splits gets the line end of the input.
    EXPECT_EQ(drive("a;\rx; y;\r", ""),
              (Events{"configure", "line:a;", "end:\r", "line:x;", "end:\r", "line:y;", "end:\r", "line:"}));
}

TEST(Driver, RejectedOptionsComeFirstThenTheConfigureHook)
{
    EXPECT_EQ(drive("a;", "bogus -s3 also"),
              (Events{"rejected:Invalid Pelorn options:\nbogus\nalso\n", "configure", "line:a;"}));
    // The hook runs after the options and before init: what it sets applies.
    EXPECT_EQ(drive("void f()\n{\nf();\n}", "-s3", 2),
              (Events{"configure", "line:void f()", "end:\n", "line:{", "end:\n", "line:  f();", "end:\n",
                      "line:}"}));
}

// Names its string: the driver joins the text into it without a call.
class GatheringSink : public PNLineSink
{
public:
    std::string text;

    explicit GatheringSink(const char* lineEnd)
    {
        gatherInto = &text;
        gatherLineEnd = lineEnd;
    }
    void appendLine(const std::string&) override { ADD_FAILURE() << "appendLine called"; }
    void appendLineEnd(const char*) override { ADD_FAILURE() << "appendLineEnd called"; }
};

TEST(Driver, GatheringSinkGetsWhatTheCallsWouldHaveGiven)
{
    struct Case
    {
        std::string source;
        std::string options;
    } cases[] = {
        {"a;\nb;", ""},
        {"a;\r\nb;\r\n", ""},
        {"", ""},
        {"a;\rx; y;\r", ""},
        // An empty line goes in before the last line once the text is read:
        // the last line comes after no more lines are left to read.
        {"if (a) b();\nc();", "break-blocks"},
    };
    for (const Case& c : cases)
    {
        for (const char* fixedEnd : {static_cast<const char*>(nullptr), "\r\n"})
        {
            SCOPED_TRACE(c.source);
            std::string expected;
            size_t ends = 0;
            bool lastEmpty = true;
            for (const std::string& event : drive(c.source, c.options))
            {
                if (event.compare(0, 5, "line:") == 0)
                {
                    expected += event.substr(5);
                    lastEmpty = event.size() == 5;
                }
                else if (event.compare(0, 4, "end:") == 0)
                {
                    expected += fixedEnd != nullptr ? fixedEnd : event.substr(4);
                    ++ends;
                }
            }
            GatheringSink sink(fixedEnd);
            formatText(c.source.data(), c.source.size(), c.options, sink);
            EXPECT_EQ(sink.text, expected);
            EXPECT_EQ(sink.gatheredLineEnds, ends);
            EXPECT_EQ(sink.gatheredLastLineEmpty, lastEmpty);
        }
    }
}

TEST(Driver, SourceMayHoldNulBytes)
{
    const std::string source("a = \"\0\";", 8);
    EXPECT_EQ(drive(source, ""), (Events{"configure", "line:" + source}));
}

}  // namespace
}  // namespace pelorn
