// The last indentation option wins: an earlier force-tab-x leaves neither
// forced tabs nor its tab width behind.
#include <gtest/gtest.h>

#include "beautifier_driver.h"

namespace pelorn::test {
namespace {

TEST(BeautifierIndentOptions, LaterIndentationOptionReplacesForceTabX)
{
    const std::string text =
        "void f()\n{\n\tif (a)\n\t{\n\t\twhile (b)\n\t\t{\n\t\t\tif (c)\n\t\t\t{\n"
        "\t\t\t\tfoo(x,\t1,\n\t\t\t\t    y);\n\t\t\t}\n\t\t}\n\t}\n}\n";
    const char* const later[] = {"s2", "T4", "t4", "T6", "s3"};
    for (const char* option : later)
    {
        SCOPED_TRACE(option);
        const std::string alone = beautifyText(text, option);
        EXPECT_EQ(beautifyText(text, std::string("xT8 ") + option), alone);
        EXPECT_EQ(beautifyText(text, std::string("indent=force-tab-x=8\n") + option), alone);
    }
    // A line at level 4 with two-blank indentation gets eight blanks.
    EXPECT_NE(beautifyText(text, "xT8 s2").find("\n        foo(x,"), std::string::npos);
}

} // namespace
} // namespace pelorn::test
