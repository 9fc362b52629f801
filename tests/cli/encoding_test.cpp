// Encodings: byte-order marks kept, UTF-16 converted both ways, UTF-32
// refused, binary files skipped.
#include <gtest/gtest.h>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

// Code units written out with a byte-order mark first.
std::string utf16(const std::u16string& text, bool bigEndian)
{
    std::string out;
    std::u16string withMark = u"\uFEFF" + text;
    for (char16_t unit : withMark)
    {
        char high = static_cast<char>(unit >> 8);
        char low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// Non-ASCII text in a string: two-byte, three-byte and four-byte UTF-8
// (the last one a surrogate pair in UTF-16).
const std::u16string kRaw16 = u"int f() {\nreturn \"\u00fc\u20ac\U0001D11E\";\n}\n";
const std::u16string kIndented16 = u"int f() {\n    return \"\u00fc\u20ac\U0001D11E\";\n}\n";
const std::string kBom = "\xEF\xBB\xBF";

TEST(Encodings, TextRoundTrips)
{
    struct Case
    {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"UTF-8 with mark", kBom + "int f() {\nreturn \"\xC3\xBC\";\n}\n",
         kBom + "int f() {\n    return \"\xC3\xBC\";\n}\n"},
        {"Latin-1 bytes", "int f() {\nreturn \"\xFC\";\n}\n", "int f() {\n    return \"\xFC\";\n}\n"},
        {"UTF-16 LE", utf16(kRaw16, false), utf16(kIndented16, false)},
        {"UTF-16 BE", utf16(kRaw16, true), utf16(kIndented16, true)},
    };
    for (const Case& c : cases)
    {
        TempTree tree;
        tree.write("a.cpp", c.before);
        ToolRun run = tree.run({"--options=none", "--suffix=.orig", "a.cpp"});
        EXPECT_EQ(run.status, 0) << c.name << run.err;
        EXPECT_EQ(tree.read("a.cpp"), c.after) << c.name;
        EXPECT_EQ(tree.read("a.cpp.orig"), c.before) << c.name;

        // The formatted file is left alone the second time.
        tree.setTime("a.cpp", 1000000000);
        run = tree.run({"--options=none", "a.cpp"});
        EXPECT_NE(run.out.find("Unchanged  a.cpp"), std::string::npos) << c.name << run.out;
        EXPECT_EQ(tree.status("a.cpp").st_mtime, 1000000000) << c.name;
    }
}

TEST(Encodings, FilterKeepsTheEncoding)
{
    struct Case
    {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"UTF-8 with mark", kBom + kRaw, kBom + kIndented},
        {"UTF-16 BE", utf16(kRaw16, true), utf16(kIndented16, true)},
    };
    for (const Case& c : cases)
    {
        TempTree tree;
        RunOptions opts;
        opts.input = c.in;
        ToolRun run = tree.run({"--options=none"}, opts);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, "") << c.name;
    }
}

TEST(Encodings, RefusedAndSkippedFilesAreNotWritten)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int status;
        const char* errStart;  // null: no error
    } cases[] = {
        // FF FE 00 00 is UTF-32's mark, though it begins like UTF-16's.
        {"UTF-32 LE", std::string("\xFF\xFE\0\0i\0\0\0n\0\0\0", 12), 2, "Cannot process UTF-32 encoding"},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF\0\0\0i", 8), 2, "Cannot process UTF-32 encoding"},
        {"NUL bytes", std::string("int f() {\0\nreturn 0;\n}\n", 23), 0, nullptr},
        {"NUL after a mark", kBom + std::string("int f() {\0\nreturn 0;\n}\n", 23), 0, nullptr},
        // A lone high surrogate does not convert.
        {"broken UTF-16", utf16(u"int f() {\nreturn 0;\n}\n", false) + std::string("\x00\xD8", 2), 0,
         nullptr},
    };
    for (const Case& c : cases)
    {
        TempTree tree;
        tree.write("a.cpp", c.bytes);
        tree.write("b.cpp", kRaw);
        tree.setTime("a.cpp", 1000000000);
        ToolRun run = tree.run({"--options=none", "a.cpp", "b.cpp"});
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run.status, c.status);
        if (c.errStart != nullptr)
            EXPECT_EQ(run.err.compare(0, strlen(c.errStart), c.errStart), 0) << run.err;
        else
            EXPECT_EQ(run.err, "");
        EXPECT_EQ(tree.read("a.cpp"), c.bytes);
        EXPECT_EQ(tree.status("a.cpp").st_mtime, 1000000000);
        EXPECT_FALSE(tree.exists("a.cpp.orig"));
        // The other file is formatted all the same.
        EXPECT_EQ(tree.read("b.cpp"), kIndented);
    }
}

}  // namespace
}  // namespace test
}  // namespace pelorn
