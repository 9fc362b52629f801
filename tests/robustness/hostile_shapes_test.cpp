// Shapes of input that break formatters written with recursion or rescans:
// each must come back, with every code character, comment and literal kept.
// A hang is caught by the test's CTest timeout; speed is the benchmark's job.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/entry_point_call.h"
#include "support/lexical_view.h"

using pelorn::test::Language;
using pelorn::test::lexicalView;

namespace {

using pelorn::test::formatText;

// The full size is reserved up front, so even the text of a million pieces is built without the
// string growing step by step.
std::string repeat(const std::string& piece, size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The text is built only when make is called, so the multi-megabyte inputs exist one at a time
// while the test works on them, not all together in the table.
struct Shape {
    const char* name;
    std::function<std::string()> make;
    bool large = false;  // formatted with the default options only
};

const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all = {
        {"10000 parentheses on one line", [] { return "x = " + repeat("(", 10000) + "1" + repeat(")", 10000) + ";\n"; }},
        {"10000 braces and parentheses on one line",
         [] { return "void f() " + repeat("{ g(", 10000) + "1" + repeat(") }", 10000) + "\n"; }},
        {"2000 braces one per line", [] { return "void f()\n" + repeat("{\n", 2000) + "x();\n" + repeat("}\n", 2000); }},
        {"10000 nested #if blocks",
         [] { return repeat("#if A\nint a;\n", 10000) + "int x;\n" + repeat("#endif\n", 10000); }},
        {"10000 nested #if with #else",
         [] { return repeat("#if A\nint a;\n#else\nint b;\n", 10000) + repeat("#endif\n", 10000); }},
        {"4 MB line", [] { return "int v[] = {" + repeat("1, 2, \"s\", 'c', x /* c */ + y, ", 100000) + "};\n"; }, true},
        {"a million short lines", [] { return "void f()\n{\n" + repeat("x++;\n", 1000000) + "}\n"; }, true},
        {"only closing braces", [] { return repeat("}\n", 10000); }},
        {"only #endif", [] { return repeat("#endif\n", 10000); }},
        {"only #else", [] { return repeat("#else\n", 10000); }},
        {"unclosed comment at the end", [] { return "int a;\n/* open\n{\nint b;"; }},
        {"unclosed string at the end", [] { return "int a;\nchar* s = \"open\n{"; }},
        {"unclosed raw string at the end", [] { return "int a;\nauto s = R\"xy(open\n{ ) \" )x\"\n}"; }},
        {"unclosed text block at the end", [] { return "class A {\nString s = \"\"\"\n  open { \\\"\"\"\n"; }},
        {"bytes 128 to 255",
         [] {
             // 64 lines that each hold the byte values 128 to 255 once: 64 * 129 = 8256 bytes with
             // the line ends.
             std::string s;
             for (int k = 0; k < 64; ++k) {
                 // b is an int because b < 256 would hold for every value of a char, and the loop
                 // would not end.
                 for (int b = 128; b < 256; ++b)
                     s += static_cast<char>(b);
                 s += "\n";
             }
             return s;
         }},
        {"CR line ends", [] { return repeat("if (a)\r{\rb();\r}\r", 1000); }},
        {"mixed line ends", [] { return repeat("if (a)\r\n{\rb();\n}\n\r", 1000); }},
    };
    return all;
}

// Option texts with one option per line. The empty one stands for the defaults and is the only one
// the large shapes run with, so without it they would not be formatted at all.
const char* const kOptionSets[] = {
    "",
    "style=allman\nindent-preprocessor\nindent-switches",
    "style=java\npad-oper\npad-paren\nalign-pointer=name\nmax-code-length=50\nbreak-after-logical",
    "style=gnu\nbreak-blocks=all\ndelete-empty-lines\nindent=force-tab=8",
};

TEST(HostileShapes, ReturnWithNothingLost)
{
    for (const Shape& shape : shapes()) {
        const std::string text = shape.make();
        // The shape's name picks the language: a name containing "text block" is formatted and
        // read as Java, so renaming such a shape changes what is tested.
        Language language = std::string(shape.name).find("text block") != std::string::npos ? Language::Java
                                                                                                : Language::C;
        // The line end keeps the mode apart from the first option of the set that is appended to
        // it.
        const std::string mode = language == Language::Java ? "mode=java\n" : "";
        const auto before = lexicalView(text, language);
        for (const char* options : kOptionSets) {
            if (shape.large && *options)
                continue;
            const std::string out = formatText(text, mode + options);
            const auto after = lexicalView(out, language);
            // The views leave out blanks, so layout may change freely, while a lost, added or
            // moved character shows up. An option that adds or removes braces would fail here and
            // does not belong in kOptionSets.
            EXPECT_EQ(before.code, after.code) << shape.name << " / options: " << options;
            EXPECT_EQ(before.comments, after.comments) << shape.name << " / options: " << options;
            EXPECT_EQ(before.literals, after.literals) << shape.name << " / options: " << options;
        }
    }
}

// One-per-line nesting grows the output with the square of the depth: the
// last brace of 2000 stands 1999 levels in.
TEST(HostileShapes, DeepNestingIsIndentedAllTheWay)
{
    // At four spaces a level, the 2000 opening and 2000 closing braces alone take 2 * 4 * (0 + 1 +
    // ... + 1999) = 15992000 spaces, about 16 MB of output from a few kilobytes.
    const std::string out = formatText("void f()\n" + repeat("{\n", 2000) + "x();\n" + repeat("}\n", 2000), "");
    const std::string innermost = std::string(2000 * 4, ' ') + "x();\n";
    // The leading line end makes the indent exact: without it, a line with more than 8000 spaces
    // would match too.
    EXPECT_NE(out.find("\n" + innermost), std::string::npos);
}

}  // namespace
