// The end of a block comment's text on a line (its closer or a tab) is found
// sixteen bytes at a time: a closer, a run of stars before it or a tab at any
// place of a long line must be found, and a star that ends the line must not
// be read as a closer with what lies past the line.
#include <gtest/gtest.h>

#include <string>

#include "support/entry_point_call.h"

namespace {

using pelorn::test::formatText;

std::string body(size_t length)
{
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

TEST(CommentEdges, CloserAtEveryPlaceEndsTheComment)
{
    for (const std::string closer : {"*/", "**/", "***/"}) {
        for (size_t length = 0; length <= 40; ++length) {
            const std::string comment = "/*" + body(length) + closer;
            const std::string out =
                formatText("void f()\n{\nx; " + comment + "\ny=1;\n}\n", "--pad-oper");
            EXPECT_EQ(out, "void f()\n{\n    x; " + comment + "\n    y = 1;\n}\n")
                << "closer " << closer << " after " << length << " characters";
        }
    }
}

TEST(CommentEdges, StarEndingTheLineOpensNoCloser)
{
    for (size_t length = 0; length <= 40; ++length) {
        const std::string line = "x; /*" + body(length) + "*";
        const std::string out =
            formatText("void f()\n{\n" + line + "\n/y=1; */\n}\n", "--pad-oper");
        EXPECT_EQ(out, "void f()\n{\n    " + line + "\n/y=1; */\n}\n") << length << " characters";
    }
}

TEST(CommentEdges, TabAtEveryPlaceIsConverted)
{
    for (size_t length = 1; length <= 40; ++length) {
        for (size_t tabAt = 0; tabAt < length; tabAt += 7) {
            std::string text = body(length);
            text[tabAt] = '\t';
            const std::string out =
                formatText("void f()\n{\nx; /*" + text + "*/\ny=1;\n}\n", "--convert-tabs --pad-oper");
            EXPECT_EQ(out.find('\t'), std::string::npos) << length << " characters, tab at " << tabAt;
            EXPECT_NE(out.find("*/\n    y = 1;\n}"), std::string::npos)
                << length << " characters, tab at " << tabAt;
        }
    }
}

}  // namespace
