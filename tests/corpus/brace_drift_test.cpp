// The brace-drift count: which pairs it counts and what it passes over.
#include <gtest/gtest.h>

#include "corpus/brace_drift.h"

namespace {

using pelorn::test::braceDrift;
using pelorn::test::Language;

struct DriftCase {
    const char* name;
    const char* input;
    const char* output;
    size_t count;
    size_t firstLine;
};

const DriftCase kCases[] = {
    {"unchanged", "f()\n{\n    g();\n}\n", "f()\n{\n    g();\n}\n", 0, 0},
    {"closer deeper", "f()\n{\n    g();\n}\n", "f()\n{\n    g();\n    }\n", 1, 4},
    {"closer shallower is fine", "    f()\n    {\n    }\n", "    f()\n    {\n}\n", 0, 0},
    {"drifted already in the input", "f() {\n    }\n", "f() {\n        }\n", 0, 0},
    {"a closer after code is not counted", "f() {\n  g(); }\n", "f() {\n    g(); }\n", 0, 0},
    {"the opener's line counts, not its column", "int a[] = {\n  1,\n};\n", "int a[] =\n{\n  1,\n  };\n", 1, 4},
    {"nested pairs, first one named", "a {\nb {\n}\nc {\n}\n}\n", "a {\n    b {\n        }\n    c {\n      }\n}\n", 2, 3},
    {"brace counts differ", "if (a)\n    b();\n", "if (a) {\n    b();\n    }\n", 0, 0},
    {"braces in comments and literals", "f() {\n}\n// {\n/* }\n */\ns = \"}\";\nc = '{';\n",
     "f() {\n}\n// {\n/* }\n    }\n */\ns = \"}\";\nc = '{';\n", 0, 0},
    {"preprocessor lines", "#define X { \\\n  }\nf() {\n}\n", "#define X { \\\n      }\nf() {\n}\n", 0, 0},
    {"tab stops of eight", "f() {\n\t}\n", "f() {\n        }\n", 0, 0},
    {"a backslash-newline in a literal counts its line", "s = \"a\\\nb\";\nf() {\n}\n",
     "s = \"a\\\nb\";\nf() {\n    }\n", 1, 4},
    {"the same with a carriage return", "s = \"a\\\r\nb\";\r\nf() {\r\n}\r\n",
     "s = \"a\\\r\nb\";\r\nf() {\r\n    }\r\n", 1, 4},
    {"raw string", "s = R\"x(})x\";\nf() {\n}\n", "s = R\"x(})x\";\nf() {\n}\n", 0, 0},
};

class Drift : public testing::TestWithParam<DriftCase> {};

TEST_P(Drift, CountsPairsDriftedByFormatting)
{
    const DriftCase& c = GetParam();
    pelorn::test::BraceDrift d = braceDrift(c.input, c.output, Language::C);
    EXPECT_EQ(d.count, c.count);
    EXPECT_EQ(d.firstLine, c.firstLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, Drift, testing::ValuesIn(kCases), [](const testing::TestParamInfo<DriftCase>& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST(Drift, JavaHasNoDirectivesAndTextBlocksHideBraces)
{
    const char* in = "class A {\n    String s = \"\"\"\n  }\n\"\"\";\n}\n";
    const char* out = "class A {\n    String s = \"\"\"\n  }\n\"\"\";\n    }\n";
    EXPECT_EQ(braceDrift(in, out, Language::Java).count, 1u);
}

TEST(Drift, TallyNamesOneCasePerFile)
{
    pelorn::test::BraceDriftTally tally;
    tally.add("b.c", {2, 7});
    tally.add("a.c", {1, 3});
    tally.add("c.c", {0, 0});
    EXPECT_EQ(tally.count(), 3u);
    EXPECT_EQ(tally.cases(), (std::vector<std::string>{"a.c:3", "b.c:7"}));
}

}  // namespace
