// The corpus test's lexical view must see literals and comments exactly as
// a compiler would, or it would report losses that are not there (or miss
// real ones).
#include <gtest/gtest.h>

#include "support/lexical_view.h"

using namespace pelorn::test;

namespace {

struct Case {
    const char* text;
    Language language;
    std::vector<std::string> literals;
    std::vector<std::string> comments;
    const char* code;
};

TEST(CorpusLexer, LiteralsCommentsAndCode)
{
    const Case cases[] = {
        {"int a = 1'000; char c = 'x';", Language::C, {"'x'"}, {}, "inta=1'000;charc='x';"},
        {"s = R\"d(a \" b)d\" + u8R\"(x)\";", Language::C, {"R\"d(a \" b)d\"", "u8R\"(x)\""}, {}, nullptr},
        {"x = \"a\\\"b\"; // note\ny = L'q';", Language::C, {"\"a\\\"b\"", "L'q'"}, {"//note"}, nullptr},
        {"/* a\n  b */ f(); /* c", Language::C, {}, {"/*ab*/", "/*c"}, "f();"},
        {"d = 1.8e+16 + 0x1p-3;", Language::C, {}, {}, "d=1.8e+16+0x1p-3;"},
        {"String t = \"\"\"\n  a \\\"\"\" b\n  \"\"\";", Language::Java, {"\"\"\"\n  a \\\"\"\" b\n  \"\"\""}, {},
         nullptr},
        {"var p = @\"c:\\x\"\"y\"; var r = \"\"\"a \"\" b\"\"\";", Language::Sharp,
         {"@\"c:\\x\"\"y\"", "\"\"\"a \"\" b\"\"\""}, {}, nullptr},
        {"var s = $\"{x}\" + @$\"{y}\\\";", Language::Sharp, {"$\"{x}\"", "@$\"{y}\\\""}, {}, nullptr},
        {"char q = '\\'';", Language::Java, {"'\\''"}, {}, nullptr},
        {"uR = x; LR; u8", Language::C, {}, {}, "uR=x;LR;u8"},
    };
    for (const Case& c : cases) {
        LexicalView v = lexicalView(c.text, c.language);
        EXPECT_EQ(v.literals, c.literals) << c.text;
        EXPECT_EQ(v.comments, c.comments) << c.text;
        if (c.code) {
            EXPECT_EQ(v.code, c.code) << c.text;
        }
    }
}

TEST(CorpusLexer, LanguageFromPath)
{
    EXPECT_EQ(languageOfPath("a/B.java"), Language::Java);
    EXPECT_EQ(languageOfPath("x.cs"), Language::Sharp);
    EXPECT_EQ(languageOfPath("/usr/include/c++/12/vector"), Language::C);
}

}  // namespace
