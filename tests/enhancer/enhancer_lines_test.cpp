// Line sequences through PNEnhancer, as the formatter hands them out after the
// indentation engine: braced case blocks, macro tables, SQL declare sections,
// literals and comments that hide braces, and force-tab conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enhancer/PNEnhancer.h"

namespace pelorn {
namespace {

struct Settings
{
    int fileType = FT_C;
    int indentLength = 4;
    int tabLength = 8;
    bool useTabs = false;
    bool forceTab = false;
    bool caseIndent = false;
    bool preprocessorIndent = false;
    bool emptyLineFill = false;
};

struct LineCase
{
    const char* name;
    Settings settings;
    std::string input;     // lines as the indentation engine made them
    std::string expected;  // the same lines after the enhancer
};

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

// A line whose first significant character is '#' belongs to a directive; a
// line beginning with EXEC SQL belongs to an embedded SQL statement.
std::string enhanceAll(const Settings& s, const std::string& text)
{
    PNEnhancer enhancer;
    enhancer.init(s.fileType, s.indentLength, s.tabLength, s.useTabs, s.forceTab, s.caseIndent,
                  s.preprocessorIndent, s.emptyLineFill);
    std::string out;
    bool first = true;
    for (std::string line : splitLines(text))
    {
        const size_t start = line.find_first_not_of(" \t");
        const bool preprocessor = start != std::string::npos && line[start] == '#';
        std::string head = start == std::string::npos ? "" : line.substr(start, 8);
        for (char& ch : head)
            ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
        const bool execSql = head == "EXEC SQL";
        enhancer.enhance(line, preprocessor, execSql, false);
        if (!first)
            out += '\n';
        out += line;
        first = false;
    }
    return out;
}

void runCases(const std::vector<LineCase>& cases)
{
    for (const LineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, enhanceAll(c.settings, c.input));
    }
}

Settings withCaseIndent()
{
    Settings s;
    s.caseIndent = true;
    return s;
}

Settings withPreprocessorIndent()
{
    Settings s;
    s.preprocessorIndent = true;
    return s;
}

Settings withFill()
{
    Settings s;
    s.emptyLineFill = true;
    return s;
}

Settings forceTabs()
{
    Settings s;
    s.forceTab = true;
    s.indentLength = 4;
    s.tabLength = 8;
    return s;
}

Settings ofType(int fileType)
{
    Settings s;
    s.fileType = fileType;
    return s;
}

const char* const bracedCase =
    "switch (x)\n"
    "{\n"
    "case 1:\n"
    "    {\n"
    "        foo();\n"
    "    }\n"
    "case 2:\n"
    "    bar();\n"
    "}";

TEST(EnhancerLines, NothingToDoLeavesLinesAlone)
{
    const std::string plain =
        "int main()\n"
        "{\n"
        "    if (a) {\n"
        "        s = \"case 1: {\"; // switch\n"
        "        /* BEGIN_MESSAGE_MAP( */\n"
        "    }\n"
        "\n"
        "        \n"
        "    return 0;\n"
        "}";
    runCases({
        {"no switch or table", Settings(), plain, plain},
        {"empty lines stay empty with fill on", withFill(), "a;\n\nb;", "a;\n\nb;"},
        {"case indent on", withCaseIndent(), bracedCase, bracedCase},
    });
}

TEST(EnhancerLines, BracedCaseBlocks)
{
    runCases({
        {"brace on the line after the label", Settings(), bracedCase,
         "switch (x)\n"
         "{\n"
         "case 1:\n"
         "{\n"
         "    foo();\n"
         "}\n"
         "case 2:\n"
         "    bar();\n"
         "}"},
        {"default label", Settings(),
         "switch (x) {\n"
         "default:\n"
         "    {\n"
         "        foo();\n"
         "    }\n"
         "}",
         "switch (x) {\n"
         "default:\n"
         "{\n"
         "    foo();\n"
         "}\n"
         "}"},
        {"brace on the label line, block goes on", Settings(),
         "switch (x)\n"
         "{\n"
         "case 1: {\n"
         "\n"
         "        foo();\n"
         "    }\n"
         "case 2:\n"
         "    bar();\n"
         "}",
         "switch (x)\n"
         "{\n"
         "case 1: {\n"
         "\n"
         "    foo();\n"
         "}\n"
         "case 2:\n"
         "    bar();\n"
         "}"},
        {"whole block on the label line", Settings(),
         "switch (x)\n"
         "{\n"
         "case 1: { foo(); break; }\n"
         "    bar();\n"
         "case 2: { case 3: { baz(); } }\n"
         "    bar();\n"
         "}",
         "switch (x)\n"
         "{\n"
         "case 1: { foo(); break; }\n"
         "    bar();\n"
         "case 2: { case 3: { baz(); } }\n"
         "    bar();\n"
         "}"},
        {"label with scope operator and quoted colon", Settings(),
         "switch (x) {\n"
         "case A::B:\n"
         "    {\n"
         "        f();\n"
         "    }\n"
         "case ':':\n"
         "    {\n"
         "        g();\n"
         "    }\n"
         "}",
         "switch (x) {\n"
         "case A::B:\n"
         "{\n"
         "    f();\n"
         "}\n"
         "case ':':\n"
         "{\n"
         "    g();\n"
         "}\n"
         "}"},
        {"switch brace after text takes the inner unindent", Settings(),
         "switch (x) {\n"
         "case 1:\n"
         "    {\n"
         "        foo();\n"
         "    } }\n"
         "    bar();",
         "switch (x) {\n"
         "case 1:\n"
         "{\n"
         "    foo();\n"
         "} }\n"
         "    bar();"},
        {"nested switch inherits the unindent", Settings(),
         "switch (a)\n"
         "{\n"
         "case 1:\n"
         "    {\n"
         "        switch (b)\n"
         "        {\n"
         "        case 2:\n"
         "            x();\n"
         "        }\n"
         "    }\n"
         "}\n"
         "    y();",
         "switch (a)\n"
         "{\n"
         "case 1:\n"
         "{\n"
         "    switch (b)\n"
         "    {\n"
         "    case 2:\n"
         "        x();\n"
         "    }\n"
         "}\n"
         "}\n"
         "    y();"},
    });
}

// Braces of a directive count only with preprocessor indentation on: there the
// brace of the #define keeps the switch open past its closing brace.
TEST(EnhancerLines, DirectiveLinesInsideSwitch)
{
    const std::string text =
        "void f()\n"
        "{\n"
        "    switch (x)\n"
        "    {\n"
        "#define OPEN {\n"
        "    case 1:\n"
        "        {\n"
        "            y();\n"
        "        }\n"
        "    }\n"
        "    z();\n"
        "}";
    runCases({
        {"preprocessor indent off", Settings(), text,
         "void f()\n"
         "{\n"
         "    switch (x)\n"
         "    {\n"
         "#define OPEN {\n"
         "    case 1:\n"
         "    {\n"
         "        y();\n"
         "    }\n"
         "    }\n"
         "    z();\n"
         "}"},
        {"preprocessor indent on", withPreprocessorIndent(), text,
         "void f()\n"
         "{\n"
         "    switch (x)\n"
         "    {\n"
         "#define OPEN {\n"
         "    case 1:\n"
         "    {\n"
         "        y();\n"
         "    }\n"
         "}\n"
         "z();\n"
         "}"},
    });
}

// One line of a braced case block, put into the same switch each time. When
// the scan reads the line right, the case 2 label after the block ends the
// unindent and the block's closing brace is unindented with it; a brace read
// from inside a literal would close the switch there, and a literal left open
// would hide the label.
std::string inBracedCase(const std::string& line)
{
    return "switch (x)\n{\ncase 1:\n    {\n        " + line + "\n    }\ncase 2:\n    y();\n}";
}

std::string inUnindentedCase(const std::string& line)
{
    return "switch (x)\n{\ncase 1:\n{\n    " + line + "\n}\ncase 2:\n    y();\n}";
}

TEST(EnhancerLines, LiteralsAndCommentsHideBraces)
{
    const char* const lines[] = {
        "c = '\\\\'; d = '}';",
        "c = '\\''; d = '}';",
        "s = \"a\\\"}\";",
        "s = \"}\" \"}\";",
        "f(); /* } */ g();",
        "f(); // }",
        "n = 1'000'000 + 0xffe0'0000; c = '}';",
        "c = u8'a' + '}';",
        "s = R\"(\")\"; t = \"}\";",
        "s = R\"x(a)\" }\")x\";",
        "s = LR\"(\\\"}\")\";",
        "t = u8R\"--(})\" )--\";",
        "f(xR\"(}\", '}');",
    };
    for (const char* line : lines)
    {
        SCOPED_TRACE(line);
        EXPECT_EQ(inUnindentedCase(line), enhanceAll(Settings(), inBracedCase(line)));
    }
}

// The scan passes code in blocks of bytes: what counts must be found at any
// column, also near the end of a line, and a keyword hidden in a literal, in
// a comment or inside a longer word must stay hidden there.
TEST(EnhancerLines, WordsAndLiteralsCountAtEveryColumn)
{
    const std::string pattern = "(x + y) * z; f(a, b); g = h[i] - 2; ";
    const std::string caseBody = "case 1:\n    {\n        f();\n    }\n}";
    const std::string caseBodyUnindented = "case 1:\n{\n    f();\n}\n}";
    for (size_t k = 0; k <= pattern.size(); ++k)
    {
        const std::string p = pattern.substr(0, k) + " ";
        SCOPED_TRACE(p);
        runCases({
            {"table name", Settings(),
             p + "BEGIN_MESSAGE_MAP(a, b)\nON_X()\n" + p + "END_MESSAGE_MAP()\nx;",
             p + "BEGIN_MESSAGE_MAP(a, b)\n    ON_X()\n" + p + "END_MESSAGE_MAP()\nx;"},
            {"switch keyword", Settings(), p + "switch (x) {\n" + caseBody,
             p + "switch (x) {\n" + caseBodyUnindented},
            {"switch after a digit separator", Settings(), p + "n = 1'0; switch (x) {\n" + caseBody,
             p + "n = 1'0; switch (x) {\n" + caseBodyUnindented},
            {"case label", Settings(), "switch (x) {\n" + p + caseBody,
             "switch (x) {\n" + p + caseBodyUnindented},
            {"default label", Settings(), "switch (x) {\n" + p + "default:\n    {\n    }\n}",
             "switch (x) {\n" + p + "default:\n{\n}\n}"},
            {"switch in a literal", Settings(), p + "s = \"switch (x) {\";\n" + caseBody,
             p + "s = \"switch (x) {\";\n" + caseBody},
            {"switch in a comment", Settings(), p + "/* switch (x) { */\n" + caseBody,
             p + "/* switch (x) { */\n" + caseBody},
            {"switch inside a word", Settings(), p + "xswitch (x) {\n" + caseBody,
             p + "xswitch (x) {\n" + caseBody},
            {"switch right after a pair inside a word", Settings(),
             p + "answer switch (x) {\n" + caseBody, p + "answer switch (x) {\n" + caseBodyUnindented},
            {"case label after pairs inside words", Settings(),
             "switch (x) {\n" + p + "locale = decade; " + caseBody,
             "switch (x) {\n" + p + "locale = decade; " + caseBodyUnindented},
            {"switch after pairs inside words", Settings(),
             p + "OPEN = answer; /* c */ switch (x) {\n" + caseBody,
             p + "OPEN = answer; /* c */ switch (x) {\n" + caseBodyUnindented},
            {"switch in a comment after pairs inside words", Settings(),
             p + "OPEN = answer; /* switch (x) {\n*/\n" + caseBody,
             p + "OPEN = answer; /* switch (x) {\n*/\n" + caseBody},
            {"switch after a line that ends with a backslash", Settings(),
             p + "x \\\nswitch (x) {\n" + caseBody, p + "x \\\nswitch (x) {\n" + caseBodyUnindented},
            {"switch whose first letter a backslash escapes", Settings(),
             p + "\\switch (x) {\n" + caseBody, p + "\\switch (x) {\n" + caseBody},
            {"switch after closed comments", Settings(), p + "/* a */ /* b */ switch (x) {\n" + caseBody,
             p + "/* a */ /* b */ switch (x) {\n" + caseBodyUnindented},
            {"switch in a line comment after a closed one", Settings(),
             p + "/* a */ // switch (x) {\n" + caseBody, p + "/* a */ // switch (x) {\n" + caseBody},
            {"switch in a comment opened after a closed one", Settings(),
             p + "/* a */ /* b\nswitch (x) {\n*/\n" + caseBody,
             p + "/* a */ /* b\nswitch (x) {\n*/\n" + caseBody},
            {"switch after a comment closed on a later line", Settings(),
             "/* a\n" + p + "b */ switch (x) {\n" + caseBody,
             "/* a\n" + p + "b */ switch (x) {\n" + caseBodyUnindented},
            {"switch in a comment reopened where one closes", Settings(),
             "/* a\n" + p + "*/ /* b\nswitch (x) {\n*/\n" + caseBody,
             "/* a\n" + p + "*/ /* b\nswitch (x) {\n*/\n" + caseBody},
            {"brace in a literal ends no switch", Settings(),
             "switch (x) {\n" + p + "c = '}';\n" + caseBody,
             "switch (x) {\n" + p + "c = '}';\n" + caseBodyUnindented},
        });
    }
}

// Plain literals that close on their line hide what they hold and nothing
// after them, in C and Java, at any column. A backslash escapes the next
// character that is not blank, so that the quote after "\ " is escaped.
TEST(EnhancerLines, PlainLiteralsEndWhereTheirQuoteCloses)
{
    const std::string pattern = "(x + y) * z; f(a, b); g = h[i] - 2; ";
    const std::string caseBody = "case 1:\n    {\n        f();\n    }\n}";
    const std::string caseBodyUnindented = "case 1:\n{\n    f();\n}\n}";
    struct
    {
        const char* name;
        int fileType;
        const char* before;    // text before "switch (x) {"
        bool followed;         // whether the switch counts
    } const cases[] = {
        {"string", FT_C, "s = \"x\"; ", true},
        {"string holding the switch", FT_C, "s = \"", false},
        {"escaped quote", FT_C, "s = \"a\\\"", false},
        {"escaped backslash", FT_C, "s = \"a\\\\\"; ", true},
        {"escape before a blank", FT_C, "s = \"a\\ \"; ", false},
        {"raw string", FT_C, "s = R\"(a\\)\"; ", true},
        {"wide string", FT_C, "s = L\"a\"; ", true},
        {"character literal", FT_C, "c = '\"'; ", true},
        {"Java string", FT_JAVA, "s = \"x\"; ", true},
        {"Java string holding the switch", FT_JAVA, "s = \"", false},
        {"Java escaped quote", FT_JAVA, "s = \"a\\\"", false},
        {"Java escape before a blank", FT_JAVA, "s = \"a\\ \"; ", false},
        {"Java empty string", FT_JAVA, "s = \"\"; ", true},
        {"Java character literal", FT_JAVA, "c = '\"'; ", true},
        {"Java escaped character", FT_JAVA, "c = '\\''; ", true},
        {"Java character holding the switch", FT_JAVA, "c = '", false},
    };
    for (size_t k = 0; k <= pattern.size(); k += 5)
    {
        const std::string p = pattern.substr(0, k) + " ";
        for (const auto& c : cases)
        {
            SCOPED_TRACE(p + c.name);
            Settings settings;
            settings.fileType = c.fileType;
            const std::string first = p + c.before + "switch (x) {\n";
            EXPECT_EQ(first + (c.followed ? caseBodyUnindented : caseBody),
                      enhanceAll(settings, first + caseBody));
        }
    }
}

TEST(EnhancerLines, LinesInsideLiteralsKeepTheirWhiteSpace)
{
    runCases({
        {"raw string over lines", Settings(),
         "switch (x)\n"
         "{\n"
         "case 1:\n"
         "    {\n"
         "        s = R\"sql(\n"
         "    } case 3: {\n"
         "        )\"\n"
         ")sql\";\n"
         "    }\n"
         "case 2:\n"
         "    y();\n"
         "}",
         "switch (x)\n"
         "{\n"
         "case 1:\n"
         "{\n"
         "    s = R\"sql(\n"
         "    } case 3: {\n"
         "        )\"\n"
         ")sql\";\n"
         "}\n"
         "case 2:\n"
         "    y();\n"
         "}"},
        {"string continued by a backslash", Settings(),
         "switch (x)\n"
         "{\n"
         "case 1:\n"
         "    {\n"
         "        s = \"a {\\\n"
         "        b\";\n"
         "    }\n"
         "case 2:\n"
         "    y();\n"
         "}",
         "switch (x)\n"
         "{\n"
         "case 1:\n"
         "{\n"
         "    s = \"a {\\\n"
         "        b\";\n"
         "}\n"
         "case 2:\n"
         "    y();\n"
         "}"},
        {"Java text block", ofType(FT_JAVA),
         "switch (x)\n"
         "{\n"
         "case 1:\n"
         "    {\n"
         "        s = \"\"\"\n"
         "    } \\\"\"\" case 3: {\n"
         "            \"\"\";\n"
         "    }\n"
         "case 2:\n"
         "    y();\n"
         "}",
         "switch (x)\n"
         "{\n"
         "case 1:\n"
         "{\n"
         "    s = \"\"\"\n"
         "    } \\\"\"\" case 3: {\n"
         "            \"\"\";\n"
         "}\n"
         "case 2:\n"
         "    y();\n"
         "}"},
        {"C# verbatim and raw strings", ofType(FT_SHARP),
         "switch (x)\n"
         "{\n"
         "case 1:\n"
         "    {\n"
         "        p = @\"C:\\dir\\\"; q = @\"a\n"
         "    \"\"}\"\" {\";\n"
         "        r = \"\"\"\"\n"
         "    \"\"\" } \"\"\"\n"
         "        \"\"\"\";\n"
         "    }\n"
         "case 2:\n"
         "    y();\n"
         "}",
         "switch (x)\n"
         "{\n"
         "case 1:\n"
         "{\n"
         "    p = @\"C:\\dir\\\"; q = @\"a\n"
         "    \"\"}\"\" {\";\n"
         "    r = \"\"\"\"\n"
         "    \"\"\" } \"\"\"\n"
         "        \"\"\"\";\n"
         "}\n"
         "case 2:\n"
         "    y();\n"
         "}"},
    });
}

TEST(EnhancerLines, MacroTablesAndDeclareSections)
{
    const std::string table =
        "BEGIN_MESSAGE_MAP(CApp, CWinApp)\n"
        "ON_COMMAND(ID_HELP, OnHelp)\n"
        "#ifdef X\n"
        "ON_COMMAND(ID_X, OnX)\n"
        "#endif\n"
        "\n"
        "END_MESSAGE_MAP()\n"
        "x = 1;";
    runCases({
        {"message map", Settings(), table,
         "BEGIN_MESSAGE_MAP(CApp, CWinApp)\n"
         "    ON_COMMAND(ID_HELP, OnHelp)\n"
         "#ifdef X\n"
         "    ON_COMMAND(ID_X, OnX)\n"
         "#endif\n"
         "\n"
         "END_MESSAGE_MAP()\n"
         "x = 1;"},
        {"message map, empty lines filled", withFill(), table,
         "BEGIN_MESSAGE_MAP(CApp, CWinApp)\n"
         "    ON_COMMAND(ID_HELP, OnHelp)\n"
         "#ifdef X\n"
         "    ON_COMMAND(ID_X, OnX)\n"
         "#endif\n"
         "    \n"
         "END_MESSAGE_MAP()\n"
         "x = 1;"},
        {"any END name ends any table, tabs", [] { Settings s; s.useTabs = true; return s; }(),
         "\tBEGIN_EVENT_TABLE(F, B)\n\tEVT(a)\n\tEND_DISPATCH_MAP()\n\tb();",
         "\tBEGIN_EVENT_TABLE(F, B)\n\t\tEVT(a)\n\tEND_DISPATCH_MAP()\n\tb();"},
        {"a table name that is only part of a word", Settings(),
         "BEGIN_MESSAGE_MAPS(a)\nb;\n", "BEGIN_MESSAGE_MAPS(a)\nb;\n"},
        {"SQL declare section", Settings(),
         "EXEC SQL BEGIN DECLARE SECTION;\n"
         "int x;\n"
         "exec sql end declare section;\n"
         "int y;\n"
         "EXEC SQL Begin Declare Section extra;\n"
         "int z;",
         "EXEC SQL BEGIN DECLARE SECTION;\n"
         "    int x;\n"
         "exec sql end declare section;\n"
         "int y;\n"
         "EXEC SQL Begin Declare Section extra;\n"
         "int z;"},
    });
}

TEST(EnhancerLines, ForceTabConversion)
{
    runCases({
        {"braced case with force tabs", forceTabs(),
         "switch (x)\n"
         "{\n"
         "case 1:\n"
         "    {\n"
         "\tfoo();\n"
         "\t    bar();\n"
         "    }\n"
         "}",
         "switch (x)\n"
         "{\n"
         "case 1:\n"
         "{\n"
         "    foo();\n"
         "\tbar();\n"
         "}\n"
         "}"},
        // Unindenting the closing brace of the inner switch turns two tabs into
        // a tab and four blanks: the scan must go on from the brace's new place
        // and not count it a second time for the outer switch.
        {"switch brace on a force-tab line that grows", forceTabs(),
         "switch (a)\n"
         "{\n"
         "case 1:\n"
         "    {\n"
         "\tswitch (b) {\n"
         "\tcase 2:\n"
         "\t\tx(); }\n"
         "\ty();\n"
         "    }\n"
         "case 3:\n"
         "    z();\n"
         "}",
         "switch (a)\n"
         "{\n"
         "case 1:\n"
         "{\n"
         "    switch (b) {\n"
         "    case 2:\n"
         "\t    x(); }\n"
         "    y();\n"
         "}\n"
         "case 3:\n"
         "    z();\n"
         "}"},
        {"macro table with force tabs", forceTabs(),
         "BEGIN_MESSAGE_MAP(A, B)\n    ON(x)\n\tON(y)\nEND_MESSAGE_MAP()",
         "BEGIN_MESSAGE_MAP(A, B)\n\tON(x)\n\t    ON(y)\nEND_MESSAGE_MAP()"},
    });
}

} // namespace
} // namespace pelorn
