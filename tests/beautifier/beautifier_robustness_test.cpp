// Unbalanced and hostile input: the engine never crashes, loops or leaks
// (run under the address sanitizer build as well), and its preprocessor
// copies are released at #endif, at the end of a #define, at init and at
// destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "beautifier_driver.h"

namespace pelorn::test {
namespace {

TEST(BeautifierRobustness, UnbalancedInputIsTolerated)
{
    const std::vector<std::string> texts = {
        "#if A\n{\n#if B\n{\n#elif C\nx;\n#else\n{{\n",           // #if without #endif
        "void f()\n{\n/* never closed\nx;\n",                     // open comment
        "s = \"open\\\n  more\n",                                  // literal continued at the end
        "s = R\"xy(raw\nstill raw\n",                              // raw string left open
        "(((\n[[[\n{{{\n",                                        // openers never closed
        "#define M \\\n  {\\\n",                                   // #define body left open
        "template<<<>>>>\nclass : : : ?\ncase default: ::\n",
        "\\\n\"\n'\n\"\"\"\n@\"\n",
    };
    for (const char* options : {"", "indent-preprocessor", "mode=java", "mode=cs indent-classes indent-switches indent-blocks"})
    {
        for (const std::string& text : texts)
        {
            std::string out = beautifyText(text, options);
            EXPECT_FALSE(out.empty()) << text;
        }
    }
}

// Stray closers and directives change nothing lasting: the bottom entries of
// the stacks stay, and a block's end restores the nesting saved at its start.
TEST(BeautifierRobustness, StrayClosersRecoverAtBlockEnd)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"#endif\n#else\n#elif X\n#endif\n}\n}\nx;\n", "#endif\n#else\n#elif X\n#endif\n}\n}\nx;\n"},
        {")))]]]}}};;;\nx;\n", ")))]]]}}};;;\nx;\n"},
        // After "x);" the ';' no longer ends statements in the block, so the
        // if stays open; the block's '}' restores the nesting of its start.
        {"void f()\n{\nx);\nif (a)\ny();\nz();\n}\nw();\n",
         "void f()\n{\n    x);\n    if (a)\n    y();\n    z();\n}\nw();\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(beautifyText(c.in, ""), c.out) << c.in;
}

// Hundreds of conditionals, each with its copies; only the first branch of
// each counts for the code after it.
TEST(BeautifierRobustness, ManyConditionalsAreReleased)
{
    std::string text = "void f()\n{\n";
    for (int i = 0; i < 300; i++)
        text += "#if A\n{\n#elif B\n{\n{\n#else\n}\n#endif\n";
    for (int i = 0; i < 100; i++)
        text += "#if A\n#ifdef B\n{\n#else\n}\n#endif\n#elif C\n{\n#endif\n";
    for (int i = 0; i < 400; i++)
        text += "}\n";
    text += "x;\n}\n";
    std::string out = beautifyText(text, "indent-preprocessor");
    // After the conditionals the body is back at one level.
    EXPECT_NE(out.find("\n    x;\n}\n"), std::string::npos);
}

} // namespace
} // namespace pelorn::test
