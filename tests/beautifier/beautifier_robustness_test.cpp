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
        "#endif\n#else\n#elif X\n#endif\n}\n}\nx;\n",              // more #endif than #if
        "void f()\n{\n/* never closed\nx;\n",                     // open comment
        "s = \"open\\\n  more\n",                                  // literal continued at the end
        "s = R\"xy(raw\nstill raw\n",                              // raw string left open
        ")))]]]}}};;;\n(((\n[[[\n{{{\n",                          // stray closers and openers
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
