// The token check: white-space changes between tokens compare equal; every
// split, join, loss or addition of a token, and every change inside a
// literal or a comment, is reported at its source line in the tool's words.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "source/PNTokenCheck.h"
#include "source/PNTokenLexer.h"

namespace pelorn {
namespace {

constexpr int C = 0;
constexpr int JAVA = 1;
constexpr int SHARP = 2;

enum Allow
{
    NONE = 0,
    CLOSE = 1,   // close-templates
    BRACES = 2   // add-brackets
};

struct CheckCase
{
    const char* what;
    int language;
    int allow;
    const char* source;
    const char* formatted;
    size_t line;          // 0: the texts compare equal
    const char* message;
};

const CheckCase kCases[] = {
    // White space between tokens may change freely.
    {"padding", C, NONE, "int  a=b+c;", "int a = b + c;", 0, ""},
    {"indentation and line breaks", C, NONE, "if(a){\nb();}\n", "if (a)\n{\n\tb();\n}", 0, ""},
    {"line end kinds", C, NONE, "a;\r\nb;\r\n", "a;\nb;\n", 0, ""},
    {"a splice is white space", C, NONE, "void f(int x)\\\n{", "void f(int x) {", 0, ""},
    {"a spliced directive may lose its splice", C, NONE, "#define A \\\n  1\nx", "#define A 1\nx", 0, ""},
    {"pointer alignment", C, NONE, "A(A&&) = default; int *p;", "A(A &&) = default; int* p;", 0, ""},
    {"GNU label address", C, NONE, "goto *&&L;", "goto * &&L;", 0, ""},
    {"two stars are two tokens", C, NONE, "int **p;", "int * *p;", 0, ""},
    {"range padding", SHARP, NONE, "x[1..^1]", "x[1 .. ^1]", 0, ""},
    {"annotations are two tokens", JAVA, NONE, "@Override void f()", "@ Override void f()", 0, ""},
    {"line end inside a raw string", C, NONE, "R\"(a\r\nb)\"", "R\"(a\nb)\"", 0, ""},
    {"comment white space", C, NONE, "/*  a\n     b  */ //  c   \nx", "/* a\n b */ // c\nx", 0, ""},
    {"a comment may move past code", C, NONE, "if (x) // c\n{\n}", "if (x) { // c\n}", 0, ""},
    {"unclosed character literal kept", C, NONE, "mov 'x\nnop", "mov 'x\nnop", 0, ""},

    // Splits and joins of code tokens.
    {"logical and split", C, NONE, "a(A&&);", "a(A& &);", 1, "\"&&\" became \"& &\""},
    {"reference split in a cast", C, NONE, "g(static_cast<F&&>(f));", "g(static_cast<F & &>(f));", 1,
     "\"&&\" became \"& &\""},
    {"spaceship split", C, NONE, "a <=> b", "a <= > b", 1, "\"<=>\" became \"<= >\""},
    {"null-coalescing assignment split", SHARP, NONE, "a ?\?= b;", "a ?? = b;", 1, "\"?\?=\" became \"?? =\""},
    {"unsigned shift assignment split", JAVA, NONE, "a >>>= 1;", "a >> >= 1;", 1, "\">>>=\" became \">> >=\""},
    {"member pointer split", C, NONE, "p->*m", "p-> *m", 1, "\"->*\" became \"-> *\""},
    {"scope split", C, NONE, "a::b", "a: :b", 1, "\"::\" became \": :\""},
    {"null-conditional split", SHARP, NONE, "a?.b", "a ? .b", 1, "\"?.\" became \"? .\""},
    {"lambda arrow split", SHARP, NONE, "x => y", "x = > y", 1, "\"=>\" became \"= >\""},
    {"range split", SHARP, NONE, "1..^1", "1. .^1", 1, "\"..\" became \". .\""},
    {"non-sealed split", JAVA, NONE, "non-sealed class A", "non - sealed class A", 1,
     "\"non-sealed\" became \"non - sealed\""},
    {"exponent split", C, NONE, "x = 1e+5;", "x = 1e + 5;", 1, "\"1e+5\" became \"1e + 5\""},
    {"digit separator split", C, NONE, "1'000", "1 '000", 1, "\"1'000\" became \"1 '000\""},
    {"string prefix split", C, NONE, "u8\"x\"", "u8 \"x\"", 1, "\"u8\"x\"\" became \"u8 \"x\"\""},
    {"words joined", C, NONE, "int\nx;", "intx;", 1, "\"int x\" became \"intx\""},
    {"operators joined", C, NONE, "- -x", "--x", 1, "\"- -\" became \"--\""},

    // close-templates joins closers, one way only.
    {"closers joined", C, CLOSE, "A<B<C> > x;", "A<B<C>> x;", 0, ""},
    {"three closers joined", JAVA, CLOSE, "A<B<C<D> > > x;", "A<B<C<D>>> x;", 0, ""},
    {"closers joined without the option", C, NONE, "A<B<C> > x;", "A<B<C>> x;", 1, "\"> >\" became \">>\""},
    {"closers never split", C, CLOSE, "A<B<C>> x;", "A<B<C> > x;", 1, "\">>\" became \"> >\""},

    // add-brackets: brace pairs around statements.
    {"braces added", C, BRACES, "if (a)\n  b();\nelse\n  c();", "if (a) {\n  b();\n} else {\n  c();\n}", 0, ""},
    {"braces added around a nested statement", C, BRACES, "while (x) if (a) b(); }",
     "while (x) { if (a) { b(); } } }", 0, ""},
    {"braces added after padded parentheses", JAVA, BRACES,
     "    void setMode(String mode) throws X {\n        if (mode == null)\n            throw new X(\"null mode\");\n"
     "\n        String m = mode;\n    }\n",
     "    void setMode ( String mode ) throws X\n    {\n        if ( mode == null )\n        {\n"
     "            throw new X ( \"null mode\" );\n        }\n\n        String m = mode;\n    }\n",
     0, ""},
    {"braces added past a directive line", C, BRACES,
     "void f()\n{\n    if (a)\n#pragma omp atomic\n        ++x;\n    y();\n}\n",
     "void f()\n{\n    if (a)\n        #pragma omp atomic\n    {\n        ++x;\n    }\n    y();\n}\n", 0, ""},
    {"braces added past a definition ending in a parenthesis", C, BRACES,
     "void f()\n{\n\tif (a) {\n\t\tx = 1;\n\t\tif (g == E)\n#define M BIT(1)\n\t\t\ty |= M;\n\t} else {\n\t\tz = 2;\n\t}\n}\n",
     "void f()\n{\n    if (a) {\n        x = 1;\n        if (g == E)\n#define M BIT(1)\n        {\n            y |= M;\n"
     "        }\n    } else {\n        z = 2;\n    }\n}\n",
     0, ""},
    {"braces removed", C, BRACES, "if (a) { b(); }", "if (a) b();", 0, ""},
    {"braces added without the option", C, NONE, "if (a)\n  b();", "if (a) {\n  b();\n}", 2, "\"{\" was added"},
    {"a brace added without its closer", C, BRACES, "if (a)\n  b(); c();", "if (a) {\n  b(); c();", 2,
     "\"{\" was added"},
    {"a brace added inside a directive", C, BRACES, "#define X if (a) b;\n", "#define X if (a) { b; }\n", 1,
     "\"{\" was added"},
    {"a brace added after an expression", C, BRACES, "x = a + b;", "x = a + { b; }", 1, "\"{\" was added"},

    // Tokens lost or added, and the end of a directive line.
    {"semicolon lost", C, NONE, "a = b;\nc = d;", "a = b;\nc = d", 2, "\";\" was lost"},
    {"word added", C, NONE, "a b;\nc;", "a b;\nx c;", 2, "\"x\" was added"},
    {"token changed", C, NONE, "a + b;", "a - b;", 1, "\"+\" became \"-\""},
    {"text lost at the end", C, NONE, "a;\nb;", "a;", 2, "\"b\" was lost"},
    {"text added at the end", C, NONE, "a;", "a;\nb;", 1, "\"b\" was added"},
    {"next line joined to a directive", C, NONE, "#define A \\\n  1 \\\n\nx = A;", "#define A \\\n  1 \\\nx = A;\n", 3,
     "\"\\n\" was lost"},
    {"directive split", C, NONE, "#define A 1 + 2\nx;", "#define A 1\n+ 2\nx;", 1, "\"\\n\" was added"},

    // Literals are kept byte for byte.
    {"padding inside a string", C, NONE, "s = \"a-b\";", "s = \"a - b\";", 1, "\"\"a-b\"\" became \"\"a - b\"\""},
    {"padding inside an interpolation hole", SHARP, NONE, "s = $\"x {(a ? \"-b\" : \"-c\")} y\";",
     "s = $\"x {(a ? \" - b\" : \"-c\")} y\";", 1,
     "\"$\"x {(a ? \"-b\" : \"-c\")} y\"\" became \"$\"x {(a ? \" - b\" : \"-c\")} y\"\""},
    {"a blank line inside a verbatim string emptied", SHARP, NONE, "s = @\"a\n \nb\";", "s = @\"a\n\nb\";", 1,
     "\"@\"a b\"\" became \"@\"a b\"\""},
    {"re-indented inside a raw string", C, NONE, "f(R\"(\n  x\n)\");", "f(R\"(\n    x\n)\");", 1,
     "\"R\"( x )\"\" became \"R\"( x )\"\""},
    {"re-indented inside a continued string", C, NONE, "#else\nh(\"\\n\\\n2:\\n\\\n\");",
     "#else\nh(\"\\n\\\n    2:\\n\\\n\");", 2, "\"\"\\n\\ 2:\\n\\ \"\" became \"\"\\n\\ 2:\\n\\ \"\""},
    {"raw string with a quote in its delimiter", C, NONE, "R\"X\"(a  b)X\"\"", "R\"X\"(a b)X\"\"", 1,
     "\"R\"X\"(a b)X\"\"\" became \"R\"X\"(a b)X\"\"\""},
    {"inside a text block", JAVA, NONE, "s = \"\"\"\n  a-b\n  \"\"\";", "s = \"\"\"\n  a - b\n  \"\"\";", 1,
     "\"\"\"\" a-b \"\"\"\" became \"\"\"\" a - b \"\"\"\""},

    // Comments, in their own sequence.
    {"comment text changed", C, NONE, "x; /* ab */", "x; /* a b */", 1, "\"/* ab */\" became \"/* a b */\""},
    {"comment lost", C, NONE, "x;\n// c\ny;", "x;\ny;", 2, "\"// c\" was lost"},
    {"code pulled into a continued comment", C, NONE, "// a \\\n b+c\nd;", "// a \\\n b + c\nd;", 1,
     "\"// a \\ b+c\" became \"// a \\ b + c\""},
    {"code moved into a comment", C, NONE, "a; /* b */ c;", "a; /* b c; */", 1,
     "\"/* b */\" became \"/* b c; */\""},
};

TEST(PNTokenCheckTest, ReportsTheFirstChangedTokenAndAcceptsWhiteSpace)
{
    for (const CheckCase& c : kCases)
    {
        PNTokenCheckFacts facts;
        facts.fileType = c.language;
        facts.closeTemplates = (c.allow & CLOSE) != 0;
        facts.bracesMayChange = (c.allow & BRACES) != 0;
        const std::string source(c.source);
        const std::string formatted(c.formatted);
        const PNTokenCheckResult result =
            checkTokens(source.data(), source.size(), formatted.data(), formatted.size(), facts);
        EXPECT_EQ(result.ok, c.line == 0) << c.what;
        EXPECT_EQ(result.line, c.line) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
        if (c.line == 0)
        {
            // A text always compares equal to itself.
            const PNTokenCheckResult same =
                checkTokens(formatted.data(), formatted.size(), formatted.data(), formatted.size(), facts);
            EXPECT_TRUE(same.ok) << c.what;
        }
    }
}

TEST(PNTokenCheckTest, LongTokensAreShownWhereTheyDiffer)
{
    const PNTokenCheckFacts facts;
    // Cut after 40 characters ...
    std::string source = "x = \"" + std::string(100, 'a') + "\";";
    std::string formatted = "x = \"-" + std::string(100, 'a') + "\";";
    PNTokenCheckResult result = checkTokens(source.data(), source.size(), formatted.data(), formatted.size(), facts);
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.message, "\"\"" + std::string(39, 'a') + "...\" became \"\"-" + std::string(38, 'a') + "...\"");
    // ... and shown from a little before the first difference.
    formatted = "x = \"" + std::string(100, 'a') + " \";";
    result = checkTokens(source.data(), source.size(), formatted.data(), formatted.size(), facts);
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.message, "\"..." + std::string(10, 'a') + "\"\" became \"..." + std::string(10, 'a') + " \"\"");
}

// Texts of each language with every kind of token; the check reads long
// stretches of equal bytes without cutting them, so they are many lines.
struct Sample
{
    int language;
    std::string text;
};

std::vector<Sample> samples()
{
    const std::string cpp =
        "#include <vector>\n"
        "#define MAX(a, b) \\\n  ((a) > (b) ? (a) : (b))\n"
        "/* A block comment\n   over two lines. */\n"
        "template <typename T> struct R { R(R&&) = default; T** p; };\n"
        "int f(int x, const char* s) // trailing comment\n"
        "{\n"
        "    if (x <=> 0 && s[0] != '\\'') return x >>= 2;\n"
        "    else if (x) { x = 1'000 + 0x1p-3 + 1e+5; }\n"
        "    auto r = R\"d(raw ) \" text)d\" u8\"x\" L'y';\n"
        "    for (int i = 0; i < x; ++i) x -= i->*m, x++;\n"
        "    do x--; while (x > 0);\n"
        "    return a::b<c<d>>(x) ... ;\n"
        "}\n";
    const std::string java =
        "package a.b;\n"
        "/** Doc. */\n"
        "public non-sealed class A<T extends B<C>> {\n"
        "    @Override public int f(int x) { return x >>> 2 >>>= 1; }\n"
        "    String s = \"\"\"\n        text block \"\"\";\n"
        "    void g() { if (x) y(); else z(); int i = 1_000; lambda(a -> a + 1); }\n"
        "}\n";
    const std::string sharp =
        "#region R\n"
        "namespace N {\n"
        "  class C {\n"
        "    int P => x ?? 0;\n"
        "    void F() { x ?\?= 1; var s = $\"a {(b ? \"-c\" : \"d\")} e\"; var t = @\"v\"\"w\"; }\n"
        "    int[] G() => a?[1..^1] ?? b?.c;\n"
        "  }\n"
        "}\n"
        "#endregion\n";
    std::vector<Sample> all;
    for (int copies = 0; copies < 3; ++copies)
    {
        all.push_back({C, cpp});
        all.push_back({JAVA, java});
        all.push_back({SHARP, sharp});
    }
    return all;
}

// The text rebuilt from its tokens with other white space between them:
// blanks added, changed or kept, line ends kept but indented anew. With
// split, one token of two bytes or more gets a blank inside.
std::string respaced(const Sample& sample, std::mt19937& random, bool split)
{
    PNTokenLexer lexer(sample.text.data(), sample.text.size(), sample.language);
    std::string out;
    const char* end = sample.text.data();
    std::vector<PNToken> tokens;
    for (PNToken token = lexer.next(); token.kind != PNTokenKind::End; token = lexer.next())
        tokens.push_back(token);
    size_t splitAt = tokens.size();
    if (split)
    {
        for (int tries = 0; tries < 100 && splitAt == tokens.size(); ++tries)
        {
            const size_t k = random() % tokens.size();
            const PNTokenKind kind = tokens[k].kind;
            if (tokens[k].size() >= 2
                && (kind == PNTokenKind::Word || kind == PNTokenKind::Number || kind == PNTokenKind::Punctuator))
                splitAt = k;
        }
    }
    for (size_t k = 0; k < tokens.size(); ++k)
    {
        const PNToken& token = tokens[k];
        const std::string between(end, token.begin);
        if (between.find('\\') != std::string::npos)
            out += between;
        else if (between.find('\n') != std::string::npos)
        {
            for (char ch : between)
            {
                if (ch == '\n')
                    out += '\n';
            }
            out += std::string(random() % 9, random() % 4 == 0 ? '\t' : ' ');
        }
        else if (!between.empty() || random() % 3 == 0)
            out += std::string(1 + random() % 3, ' ');
        if (k == splitAt)
        {
            out.append(token.begin, 1);
            out += ' ';
            out.append(token.begin + 1, token.end);
        }
        else
            out.append(token.begin, token.end);
        end = token.end;
    }
    out.append(end, sample.text.data() + sample.text.size());
    return out;
}

TEST(PNTokenCheckTest, WhiteSpaceChangedAnywhereBetweenTokensComparesEqual)
{
    std::mt19937 random(12);
    for (int round = 0; round < 300; ++round)
    {
        // One language per text, its sample three times over.
        const int language = round % 3;
        std::string text;
        for (const Sample& sample : samples())
        {
            if (sample.language == language)
                text += sample.text;
        }
        const Sample whole{language, text};
        PNTokenCheckFacts facts;
        facts.fileType = language;
        facts.bracesMayChange = round % 2 == 1;
        const std::string formatted = respaced(whole, random, false);
        const PNTokenCheckResult same =
            checkTokens(text.data(), text.size(), formatted.data(), formatted.size(), facts);
        ASSERT_TRUE(same.ok) << same.line << ": " << same.message << "\n" << formatted;
        const std::string broken = respaced(whole, random, true);
        const PNTokenCheckResult split = checkTokens(text.data(), text.size(), broken.data(), broken.size(), facts);
        ASSERT_FALSE(split.ok) << broken;
    }
}

TEST(PNTokenCheckTest, EmptyTexts)
{
    PNTokenCheckFacts facts;
    EXPECT_TRUE(checkTokens("", 0, "", 0, facts).ok);
    EXPECT_TRUE(checkTokens(" \n\t", 3, "", 0, facts).ok);
    const PNTokenCheckResult lost = checkTokens("a", 1, "", 0, facts);
    EXPECT_EQ(lost.message, "\"a\" was lost");
    EXPECT_EQ(lost.line, 1u);
}

} // namespace
} // namespace pelorn
