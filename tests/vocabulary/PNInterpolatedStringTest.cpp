// Where a C# interpolated string opens and ends: holes, the literals and
// interpolated strings nested in them, doubled braces and quotes, format text.
#include "vocabulary/PNInterpolatedString.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using pelorn::findInterpolatedStringEnd;
using pelorn::opensInterpolatedString;

struct EndCase
{
    const char* line;
    const char* literal;    // the literal expected from the first quote on; null when it goes on
};

TEST(InterpolatedString, EndsAfterItsHolesAndTheLiteralsInThem)
{
    const EndCase cases[] = {
        {R"(s = $"x {(a ? "-b" : "-c")} y"; z)", R"($"x {(a ? "-b" : "-c")} y")"},
        {R"(s = $"{(a ? "}" : "{")} y";)", R"($"{(a ? "}" : "{")} y")"},
        {R"(s = $"{{not a hole}} "; t = "x";)", R"($"{{not a hole}} ")"},
        {R"(s = $"a \" {b} \{";)", R"($"a \" {b} \{")"},
        {R"(s = $@"a "" {b} \";)", R"($@"a "" {b} \")"},
        {R"(s = @$"a {"}"} b";)", R"(@$"a {"}"} b")"},
        {R"(s = $"{d["k"]} {'"'}";)", R"($"{d["k"]} {'"'}")"},
        {R"(s = $"a {$"in {e + "}"} x"} b" + c;)", R"($"a {$"in {e + "}"} x"} b")"},
        {R"(s = $"{x:yyyy"MM} {y,5:0.0}";)", R"($"{x:yyyy"MM} {y,5:0.0}")"},
        {R"(s = $"{global::N.X} {a /* "}" */}";)", R"($"{global::N.X} {a /* "}" */}")"},
        {R"(s = $"open {(a ? "b" :)", nullptr},
        {R"(s = $@"open text)", nullptr},
    };
    for (const EndCase& c : cases)
    {
        const std::string line = c.line;
        SCOPED_TRACE(line);
        const size_t quote = line.find('"');
        bool verbatim = false;
        ASSERT_TRUE(opensInterpolatedString(line, quote, verbatim));
        const size_t end = findInterpolatedStringEnd(line, quote, verbatim);
        if (c.literal == nullptr)
        {
            EXPECT_EQ(end, std::string::npos);
            continue;
        }
        ASSERT_NE(end, std::string::npos);
        size_t start = quote;
        while (start > 0 && (line[start - 1] == '$' || line[start - 1] == '@'))
            start--;
        EXPECT_EQ(line.substr(start, end - start), c.literal);
    }
}

TEST(InterpolatedString, OnlyADollarPrefixOpensOne)
{
    struct Case
    {
        const char* line;
        bool opens;
        bool verbatim;
    };
    const Case cases[] = {
        {R"($"a")", true, false},   {R"($@"a")", true, true},  {R"(@$"a")", true, true},
        {R"(@"a")", false, false},  {R"("a")", false, false},  {R"($$"""a""")", false, false},
        {R"(x$"a")", true, false},
    };
    for (const Case& c : cases)
    {
        const std::string line = c.line;
        SCOPED_TRACE(line);
        bool verbatim = false;
        EXPECT_EQ(opensInterpolatedString(line, line.find('"'), verbatim), c.opens);
        if (c.opens)
        {
            EXPECT_EQ(verbatim, c.verbatim);
        }
    }
}

// Read line by line, the literal stays open across line ends inside its
// verbatim text, a hole, or a verbatim string or comment in a hole, and ends
// on the line where its closing quote stands.
TEST(InterpolatedString, GoesOnAcrossLines)
{
    struct Case
    {
        bool verbatim;
        std::vector<std::string> lines;    // the first from just after the opening quote
        size_t end;                        // on the last line
    };
    const Case cases[] = {
        {true, {"text {{", "more {a} \"\"", "x\"; y"}, 2},
        {false, {"a {(b", "  ? \"}\" : c)} z\"; w"}, 16},
        {false, {"{@\"x", "\"\"}\" + y} \"; w"}, 11},
        {false, {"{a /* }", " \" */ } \";"}, 9},
        {true, {"a", "b {c"}, std::string::npos},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines.front());
        pelorn::PNInterpolatedString literal;
        literal.open(c.verbatim);
        for (size_t k = 0; k + 1 < c.lines.size(); ++k)
        {
            EXPECT_EQ(literal.findEnd(c.lines[k], 0), std::string::npos);
            EXPECT_TRUE(literal.isOpen());
        }
        EXPECT_EQ(literal.findEnd(c.lines.back(), 0), c.end);
        EXPECT_EQ(literal.isOpen(), c.end == std::string::npos);
    }
}

}  // namespace
