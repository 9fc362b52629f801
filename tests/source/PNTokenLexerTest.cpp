// The token lexer cuts each form the formatter must keep whole into exactly
// one token. A text's tokens are shown joined by '|', a directive end as
// "<eol>".
#include <gtest/gtest.h>

#include <string>

#include "source/PNTokenLexer.h"

namespace pelorn {
namespace {

constexpr int C = 0;
constexpr int JAVA = 1;
constexpr int SHARP = 2;

std::string tokensOf(const std::string& text, int language)
{
    PNTokenLexer lexer(text.data(), text.size(), language);
    std::string shown;
    for (PNToken token = lexer.next(); token.kind != PNTokenKind::End; token = lexer.next())
    {
        if (!shown.empty())
            shown += '|';
        if (token.kind == PNTokenKind::DirectiveEnd)
            shown += "<eol>";
        else
            shown.append(token.begin, token.end);
    }
    return shown;
}

struct LexCase
{
    const char* what;
    int language;
    const char* text;
    const char* tokens;
};

const LexCase kLexCases[] = {
    // Identifiers, keywords and words that hold other characters.
    {"words", C, "int x_1 = $y;", "int|x_1|=|$y|;"},
    {"non-sealed is one Java word", JAVA, "non-sealed class A", "non-sealed|class|A"},
    {"non-sealed only whole", JAVA, "non-sealedX non - sealed", "non|-|sealedX|non|-|sealed"},
    {"non-sealed is a subtraction elsewhere", C, "non-sealed", "non|-|sealed"},
    {"C# verbatim identifier", SHARP, "@class x; $\"\"", "@class|x|;|$\"\""},
    {"UTF-8 letters", C, "int \xc3\xa9t\xc3\xa9 = 1;", "int|\xc3\xa9t\xc3\xa9|=|1|;"},
    // Numbers.
    {"exponent signs", C, "1e+5 1.5E-3 0x1.8p-3 a+1", "1e+5|1.5E-3|0x1.8p-3|a|+|1"},
    {"digit separators", C, "1'000'000 0b1010'1010u", "1'000'000|0b1010'1010u"},
    {"Java and C# separators", JAVA, "1_000L 0x1p+3 0xe+1 .5f", "1_000L|0x1p+3|0xe|+|1|.5f"},
    {"C# range", SHARP, "a[1..^1] x[..2] 1.5 2.ToString()", "a|[|1|..|^|1|]|x|[|..|2|]|1.5|2|.|ToString|(|)"},
    {"C# conditional dot number", SHARP, "a?.5:b a?.b", "a|?|.5|:|b|a|?.|b"},
    // C and C++ literals.
    {"strings and chars", C, "\"a \\\" b\" '\\'' 'x'", "\"a \\\" b\"|'\\''|'x'"},
    {"prefixes and suffixes", C, "u8\"x\" L'y' U\"z\"_s \"k\"sv", "u8\"x\"|L'y'|U\"z\"_s|\"k\"sv"},
    {"raw string", C, "R\"(a \" b)\" x", "R\"(a \" b)\"|x"},
    {"raw string with a quote in its delimiter", C, "R\"X\"(a )X\" b)X\"\" y", "R\"X\"(a )X\" b)X\"\"|y"},
    {"raw string over lines", C, "u8R\"--(\n )\"\n)--\" z", "u8R\"--(\n )\"\n)--\"|z"},
    {"not a raw delimiter", C, "R\"a b(x)a b\"", "R\"a b(x)a b\""},
    {"string continued by a splice", C, "\"a\\\n  b\" c", "\"a\\\n  b\"|c"},
    {"unclosed character literal ends at the line end", C, "mov r0, 'x\nnop", "mov|r0|,|'x|nop"},
    // C# literals.
    {"verbatim string", SHARP, "@\"a\"\"b\n c\" d", "@\"a\"\"b\n c\"|d"},
    {"interpolated string with holes", SHARP, "$\"x {(a ? \"-b\" : \"-c\")} y\" z",
     "$\"x {(a ? \"-b\" : \"-c\")} y\"|z"},
    {"interpolated braces and format", SHARP, "$\"{{a}} {b:0.00} {c[\"}\"]}\"", "$\"{{a}} {b:0.00} {c[\"}\"]}\""},
    {"verbatim interpolated", SHARP, "$@\"a{b}\"\"\n\" @$\"{c}\"", "$@\"a{b}\"\"\n\"|@$\"{c}\""},
    {"nested interpolation", SHARP, "$\"{$\"{x}\"}\" y", "$\"{$\"{x}\"}\"|y"},
    {"raw strings", SHARP, "\"\"\"a \"\" b\"\"\" $$\"\"\"\n{{x}}\n\"\"\" q", "\"\"\"a \"\" b\"\"\"|$$\"\"\"\n{{x}}\n\"\"\"|q"},
    {"u8 suffix", SHARP, "\"ab\"u8;", "\"ab\"u8|;"},
    // Java literals.
    {"text block", JAVA, "\"\"\"\n  a \\\"\"\" b\n  \"\"\" c", "\"\"\"\n  a \\\"\"\" b\n  \"\"\"|c"},
    // Comments.
    {"comments", C, "a /* b\n c */ d // e\nf", "a|/* b\n c */|d|// e|f"},
    {"line comment continued by a splice", C, "// a \\\n b + c\nd", "// a \\\n b + c|d"},
    {"no splices in Java or C#", JAVA, "// a \\\nb", "// a \\|b"},
    {"comment openers inside literals", C, "\"/*\" '//' x", "\"/*\"|'//'|x"},
    // Punctuators by longest match.
    {"C++ operators", C, "a<=>b; p->*m; o.*m; x::y; ...", "a|<=>|b|;|p|->*|m|;|o|.*|m|;|x|::|y|;|..."},
    {"shifts and assignments", C, "a>>=b<<=c>>d", "a|>>=|b|<<=|c|>>|d"},
    {"C++ has no three-character shift", C, "a>>>b", "a|>>|>|b"},
    {"Java shifts", JAVA, "a>>>=b>>>c->d", "a|>>>=|b|>>>|c|->|d"},
    {"C# operators", SHARP, "a?\?=b??c; x=>y; p?[0]", "a|?\?=|b|??|c|;|x|=>|y|;|p|?[|0|]"},
    {"C has no null-coalescing", C, "a?\?=b", "a|?|?|=|b"},
    {"logical and reference", C, "A(A&&) *&&L &&*p **q", "A|(|A|&&|)|*|&&|L|&&|*|p|*|*|q"},
    // White space, splices and directive lines.
    {"splice outside a literal is white space", C, "void f(int x)\\\n{", "void|f|(|int|x|)|{"},
    {"directive line ends", C, "#define A 1\nint a;\n# if B\n#endif", "#|define|A|1|<eol>|int|a|;|#|if|B|<eol>|#|endif|<eol>"},
    {"spliced directive", C, "#define M(x) \\\n  (x)\ny", "#|define|M|(|x|)|(|x|)|<eol>|y"},
    {"comment inside a directive", C, "#if A /* x\n y */ \nz", "#|if|A|/* x\n y */|<eol>|z"},
    {"a hash inside a line is no directive", C, "a # b\nc", "a|#|b|c"},
    {"C# directive", SHARP, "#region x\n}", "#|region|x|<eol>|}"},
    {"Java has no directives", JAVA, "#a\nb", "#|a|b"},
    {"CR LF and CR line ends", C, "#x\r\ny\rz", "#|x|<eol>|y|z"},
};

TEST(PNTokenLexerTest, CutsEachFormIntoItsTokens)
{
    for (const LexCase& c : kLexCases)
        EXPECT_EQ(tokensOf(c.text, c.language), c.tokens) << c.what;
}

TEST(PNTokenLexerTest, CountsLinesAcrossEveryLineEndAndToken)
{
    const std::string text = "a\r\nb\rc\n/* \n */ \"x\\\n\" R\"(\n)\"\nd";
    PNTokenLexer lexer(text.data(), text.size(), C);
    std::string lines;
    for (PNToken token = lexer.next(); token.kind != PNTokenKind::End; token = lexer.next())
        lines += std::to_string(token.line) + " ";
    EXPECT_EQ(lines, "1 2 3 4 5 6 8 ");
    EXPECT_EQ(lexer.line(), 8u);
}

TEST(PNTokenLexerTest, UnclosedFormsEndAtTheEndOfTheText)
{
    // Every opener left open: each read stops at the end, nothing past it.
    const char* const texts[] = {"\"abc", "'a", "/* x", "R\"d(x", "@\"x", "$\"{a", "$\"{\"", "\"\"\"x", "a\\"};
    for (const char* text : texts)
    {
        for (int language : {C, JAVA, SHARP})
        {
            const std::string copy(text);
            PNTokenLexer lexer(copy.data(), copy.size(), language);
            int tokens = 0;
            for (PNToken token = lexer.next(); token.kind != PNTokenKind::End; token = lexer.next())
            {
                EXPECT_LE(token.end, copy.data() + copy.size());
                ASSERT_LT(++tokens, 10) << text;
            }
        }
    }
}

TEST(PNTokenLexerTest, DeeplyNestedInterpolationStaysBounded)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "$\"{";
    PNTokenLexer lexer(text.data(), text.size(), SHARP);
    PNToken token = lexer.next();
    EXPECT_EQ(token.kind, PNTokenKind::Literal);
    EXPECT_EQ(lexer.next().kind, PNTokenKind::End);
}

} // namespace
} // namespace pelorn
