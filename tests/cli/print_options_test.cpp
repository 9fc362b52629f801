// --print-options: the options in force and where they come from, and the
// tool's advice on rejected options.
#include <gtest/gtest.h>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

TEST(PrintOptions, EachOptionWithItsSource)
{
    TempTree tree;
    tree.write("proj/.git/HEAD", "");
    tree.write("proj/.pelornrc", "# the team's\nstyle=allman\nindent=spaces=2, --pad-oper\nexclude=gen\n");
    tree.write("home/.pelornrc", "pad-paren\n");
    tree.write("named.txt", "\n\nbreak-blocks\n");
    ToolRun run = tree.run({"--print-options", "--options=named.txt", "-xC100", "--suffix=.bak", "proj/a.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "break-blocks       # named.txt:3\n"
              "style=allman       # proj/.pelornrc:2\n"
              "indent=spaces=2    # proj/.pelornrc:3\n"
              "pad-oper           # proj/.pelornrc:3\n"
              "exclude=gen        # proj/.pelornrc:4\n"
              "-xC100             # command line\n"
              "suffix=.bak        # command line\n"
              "# mode=c           # default, from the file name\n");

    // Outside the project the personal file applies; standard input goes by
    // its assumed name.
    run = tree.run({"--print-options", "--assume-filename=other/x.java"});
    EXPECT_EQ(run.out,
              "pad-paren          # home/.pelornrc:1\n"
              "# mode=java        # default, from the file name\n"
              "indent=spaces=4    # default\n"
              "suffix=none        # default\n");
    run = tree.run({"--print-options", "a.cpp", "b.cpp"});
    EXPECT_EQ(run.status, 2);
}

TEST(PrintOptions, SavedOutputFormatsTheSame)
{
    TempTree tree;
    tree.write("proj/.git/HEAD", "");
    tree.write("proj/.pelornrc", "style=allman\nindent=spaces=3\n");
    const std::string text = "int f() {\nif(x) {\nreturn (0);\n}\n}\n";
    tree.write("proj/a.cpp", text);
    ToolRun printed = tree.run({"--print-options", "--pad-paren-in", "--suffix=none", "proj/a.cpp"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    tree.write("saved.txt", printed.out);
    tree.write("b.cpp", text);
    ASSERT_EQ(tree.run({"--pad-paren-in", "proj/a.cpp"}).status, 0);
    ToolRun again = tree.run({"--options=saved.txt", "b.cpp"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(tree.read("b.cpp"), tree.read("proj/a.cpp"));
    EXPECT_NE(tree.read("b.cpp"), text);
    EXPECT_FALSE(tree.exists("b.cpp.orig"));
}

TEST(OptionAdvice, RejectedOptionsNameWhatIsValid)
{
    const std::string styles =
        "unknown style (allman, java, kr, stroustrup, whitesmith, banner, gnu, linux, horstmann, 1tbs, pico, lisp)";
    struct Case
    {
        const char* option;
        std::string line;
    } cases[] = {
        {"--style=google", "--style=google: " + styles},
        {"-s99", "-s99: indent must be 2 to 20"},
        {"-s1", "-s1: indent must be 2 to 20"},
        {"--indent=tab=25", "--indent=tab=25: indent must be 2 to 20"},
        {"--jobs=0", "--jobs=0: jobs must be at least 1"},
        {"--jobs=5000", "--jobs=5000: jobs must be at most 1024"},
        {"--pad-oprr", "--pad-oprr: unknown option, did you mean --pad-oper?"},
        {"--recursve", "--recursve: unknown option, did you mean --recursive?"},
        {"--mode=go", "--mode=go: unknown value (c, java, cs)"},
        {"--lineend=dos", "--lineend=dos: unknown value (windows, linux, macold)"},
        // Nothing near: the option alone.
        {"--bogus", "bogus"},
        {"-Z", "Z"},
    };
    TempTree tree;
    tree.write("a.cpp", kRaw);
    for (const Case& c : cases)
    {
        ToolRun run = tree.run({"--options=none", c.option, "a.cpp"});
        EXPECT_EQ(run.status, 2) << c.option;
        EXPECT_EQ(run.err, "Invalid command line options:\n" + c.line
                               + "\nFor help on options type 'pelorn -h'\n\nPelorn has terminated\n");
        EXPECT_EQ(tree.read("a.cpp"), kRaw);
    }
}

}  // namespace
}  // namespace test
}  // namespace pelorn
