// The lines of the statement or block just closed, for formatting on type.
#include <gtest/gtest.h>

#include "PNCliLspOnType.h"

namespace pelorn
{
namespace cli
{
namespace
{

struct SpanCase
{
    const char* name;
    const char* text;  // '|' stands for the cursor, after the character typed
    char typed;
    size_t first;
    size_t last;
};

TEST(LspOnType, ClosedStatementOrBlock)
{
    const SpanCase cases[] = {
        {"statement on one line", "int a;\nint b = 1;|\n", ';', 1, 1},
        {"statement over lines", "f();\nint b =\n    1 +\n  2;|\n", ';', 1, 3},
        {"block from its header", "void f()\n{\n  if (x) {\n  y();\n  }\n}|\n", '}', 0, 5},
        {"inner block", "void f()\n{\n  if (x)\n  {\n  y();\n  }|\n}\n", '}', 2, 5},
        {"block after a statement", "int a;\nwhile (b)\n{ c(); }|\n", '}', 1, 2},
        {"for header semicolons", "x();\nfor (i = 0;\n i < n;\n i++) g();|\n", ';', 1, 3},
        {"braces in comments and strings", "a();\n/* { */ s = \"}\";|\n", ';', 1, 1},
        {"comment before the statement", "a(); // ;\nb(\n);|\n", ';', 1, 2},
        {"character literal", "a();\nc = '{';|\n", ';', 1, 1},
        {"cursor moved on", "a();\nb(1,\n  2); |\n", ';', 1, 2},
        {"unmatched closer", "}|\n", '}', 0, 0},
    };
    for (const SpanCase& c : cases)
    {
        std::string text = c.text;
        size_t cursor = text.find('|');
        text.erase(cursor, 1);
        size_t at = typedCharacterAt(text, cursor, c.typed);
        ASSERT_EQ(text[at], c.typed) << c.name;
        LineSpan span = closedSpan(text, at);
        EXPECT_EQ(span.first, c.first) << c.name;
        EXPECT_EQ(span.last, c.last) << c.name;
    }
}

TEST(LspOnType, TypedCharacterOnTheCursorLineOnly)
{
    std::string text = "a;\nbc\n";
    EXPECT_EQ(typedCharacterAt(text, 5, ';'), 5u);  // not on the line: the cursor itself
    EXPECT_EQ(typedCharacterAt(text, 2, ';'), 1u);
}

}  // namespace
}  // namespace cli
}  // namespace pelorn
