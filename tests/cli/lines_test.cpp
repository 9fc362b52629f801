// --lines: only the lines asked for change, in file and filter mode; the
// lines outside come out byte for byte.
#include <gtest/gtest.h>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

const std::string kThree = "int f() {\nreturn 0;\n}\nint g() {\nreturn 1;\n}\nint h() {\nreturn 2;\n}\n";

TEST(Lines, OnlyTheRangesChange)
{
    struct Case
    {
        std::vector<std::string> ranges;
        std::string expected;
    } cases[] = {
        {{"--lines=2:2"}, "int f() {\n    return 0;\n}\nint g() {\nreturn 1;\n}\nint h() {\nreturn 2;\n}\n"},
        {{"--lines=8:8", "--lines=1:2"},
         "int f() {\n    return 0;\n}\nint g() {\nreturn 1;\n}\nint h() {\n    return 2;\n}\n"},
        {{"--lines=3:4"}, kThree},
        // A range past the end changes nothing there.
        {{"--lines=5:900"}, "int f() {\nreturn 0;\n}\nint g() {\n    return 1;\n}\nint h() {\n    return 2;\n}\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ranges[0]);
        TempTree tree;
        tree.write("a.cpp", kThree);
        std::vector<std::string> args = {"--options=none"};
        args.insert(args.end(), c.ranges.begin(), c.ranges.end());
        RunOptions opts;
        opts.input = kThree;
        ToolRun run = tree.run(args, opts);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.expected);

        args.push_back("a.cpp");
        run = tree.run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(tree.read("a.cpp"), c.expected);
    }
}

TEST(Lines, RangesNeedOneFileAndValidNumbers)
{
    TempTree tree;
    tree.write("a.cpp", kRaw);
    tree.write("b.cpp", kRaw);
    ToolRun run = tree.run({"--options=none", "--lines=1:2", "a.cpp", "b.cpp"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--lines"), std::string::npos) << run.err;
    run = tree.run({"--options=none", "--lines=1:2", "-r", "*.cpp"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(tree.read("a.cpp"), kRaw);
    EXPECT_EQ(tree.read("b.cpp"), kRaw);
    for (const char* bad : {"--lines=0:2", "--lines=3:2", "--lines=2", "--lines=a:b", "--lines=1:-2", "--lines="})
    {
        run = tree.run({"--options=none", bad, "a.cpp"});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_EQ(tree.read("a.cpp"), kRaw);
    }
}

TEST(Lines, ProtectedRegionsHoldInTheTool)
{
    TempTree tree;
    const std::string text = "int f() {\n// pelorn off\nreturn 0;\n// pelorn on\nreturn 1;\n}\n";
    tree.write("a.cpp", text);
    ToolRun run = tree.run({"--options=none", "a.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tree.read("a.cpp"), "int f() {\n// pelorn off\nreturn 0;\n// pelorn on\n    return 1;\n}\n");
}

}  // namespace
}  // namespace test
}  // namespace pelorn
