// The test of whether a statement ends its line with a comma, which decides
// between aligning a declaration list and aligning after an assignment. One
// engine asks it at every position of a line in turn, as the scanner does at
// each '=', and reuses what it learnt about the line; each answer must be
// the one a fresh engine gives for that position alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "beautifier_driver.h"

namespace pelorn::test {

namespace {

class CommaEngine : public DrivenBeautifier
{
public:
    using PNBeautifier::statementEndsWithComma;
};

TEST(BeautifierContinuation, CommaEndAfterAnAssignment)
{
    const struct
    {
        const char* line;
        int index;     // the position of the '='
        bool comma;
    } cases[] = {
        {"int a = 1,", 6, true},
        {"int a = 1, // more", 6, true},
        {"int a = 1, /* more */", 6, true},
        {"int a = 1; /* more */", 6, false},
        {"int a = 1, /* open", 6, false},
        {"int a = f(1,", 6, false},
        {"int a = f(1), g(2),", 6, true},
        {"int a = \"x,\"", 6, false},
        {"int a = \"x,", 6, false},
        {"int a = ',', b,", 6, true},
        {"int a = '\\'', b,", 6, true},
        {"int a = 1'000,", 6, true},
        {"auto s = R\"(,)\" \",\"", 7, false},
        {"auto s = R\"x(a\")x\",", 7, true},
        {"auto s = R\"(never closed,", 7, false},
        {"x = 1", 2, false},
        {"x =", 2, false},
    };
    for (const auto& c : cases)
    {
        CommaEngine engine;
        EXPECT_EQ(engine.statementEndsWithComma(c.line, c.index), c.comma) << c.line;
    }
}

TEST(BeautifierContinuation, CommaEndReusedAlongALineGivesTheSameAnswers)
{
    const std::vector<std::string> lines = {
        "int a = 1, b = 2, c = (3, 4),",
        "x = y == z, w = f(a, \"s,\" ), q = '(' ,",
        "a = 1 /* c = 2, */ , d = 3 // e = 4,",
        "p = R\"d(a = b, \")d\" , r = s(",
        "t = 1'2'3, u = '\\\\', v = 0x1'f,",
        "k = \\\"= 1, m = 2,",
    };
    CommaEngine shared;
    for (const std::string& line : lines)
    {
        for (int i = 0; i < static_cast<int>(line.size()); ++i)
        {
            CommaEngine fresh;
            EXPECT_EQ(shared.statementEndsWithComma(line, i), fresh.statementEndsWithComma(line, i))
                << line << " at " << i;
        }
    }
    // Another text of the same length at the same positions is scanned anew.
    const std::string first = "a = 1, b = 2,";
    const std::string second = "a = 1, b = 2;";
    CommaEngine engine;
    EXPECT_TRUE(engine.statementEndsWithComma(first, 2));
    EXPECT_TRUE(engine.statementEndsWithComma(first, 9));
    EXPECT_FALSE(engine.statementEndsWithComma(second, 9));
}

// Tabs inside literals count for the columns of what follows them (a tab
// moves to the next tab stop), escaped or not, in ordinary and verbatim
// literals alike.
TEST(BeautifierContinuation, TabsInsideLiteralsMoveTheAlignment)
{
    EXPECT_EQ(beautifyLines({"f(\"a\tbb\\\\\tc\\\"\t\", (x,", "y));", "g('\t', \"\t\\\t\", (z,", "w));"}, ""),
              "f(\"a\tbb\\\\\tc\\\"\t\", (x,\n                        y));\n"
              "g('\t', \"\t\\\t\", (z,\n  w));");
    EXPECT_EQ(beautifyLines({"var s = @\"p\tq\"\"r\t\" + h(1,", "2);"}, "mode=cs"), "var s = @\"p\tq\"\"r\t\" + h(1,\n                          2);");
}

} // namespace

} // namespace pelorn::test
