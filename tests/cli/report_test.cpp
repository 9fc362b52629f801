// What --check, --report and --diff tell: change lines in compiler style
// and as GitHub annotations, coloured diffs, and a diff of thousands of
// scattered edits that patch applies and that holds no more changed lines
// than diff --minimal finds.
#include <gtest/gtest.h>

#include <random>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

// Two changes eleven lines apart.
const std::string kTwoChanges = "int f() {\nreturn 0;\n}\nint a0;\nint a1;\nint a2;\nint a3;\nint a4;\n"
                                "int a5;\nint a6;\nint a7;\nint g() {\n    return 1;\n}\nint h() {\nreturn 2;\n}\n";

TEST(Reports, EachChangeByItsFirstLine)
{
    struct Case
    {
        const char* format;
        std::string expected;
    } cases[] = {
        {"--report=lines", "a.cpp:2: would be reformatted\na.cpp:16: would be reformatted\n"},
        {"--report=github",
         "::warning file=a.cpp,line=2::would be reformatted\n::warning file=a.cpp,line=16::would be reformatted\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        TempTree tree;
        tree.write("a.cpp", kTwoChanges);
        tree.write("b.cpp", kIndented);
        ToolRun run = tree.run({"--options=none", c.format, "a.cpp", "b.cpp"});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(tree.read("a.cpp"), kTwoChanges);

        run = tree.run({"--options=none", c.format, "b.cpp"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "");
    }

    // Standard input goes by its assumed name; a GitHub property escapes
    // the characters that would end it.
    TempTree tree;
    RunOptions opts;
    opts.input = kRaw;
    ToolRun run = tree.run({"--options=none", "--report=lines", "--assume-filename=src/x.cpp"}, opts);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "src/x.cpp:2: would be reformatted\n");
    run = tree.run({"--options=none", "--report=github", "--assume-filename=a,b:c%.cpp"}, opts);
    EXPECT_EQ(run.out, "::warning file=a%2Cb%3Ac%25.cpp,line=2::would be reformatted\n");

    run = tree.run({"--options=none", "--report=xml", "a.cpp"});
    EXPECT_EQ(run.status, 2);
}

TEST(Reports, DiffColoursOnlyWhenAsked)
{
    TempTree tree;
    tree.write("a.cpp", kRaw);
    const std::string plain = "--- a/a.cpp\n+++ b/a.cpp\n@@ -1,3 +1,3 @@\n int f() {\n-return 0;\n+    return 0;\n }\n";
    const std::string coloured = "\033[1m--- a/a.cpp\033[m\n\033[1m+++ b/a.cpp\033[m\n\033[36m@@ -1,3 +1,3 @@\033[m\n"
                                 " int f() {\n\033[31m-return 0;\033[m\n\033[32m+    return 0;\033[m\n }\n";
    struct Case
    {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        std::string expected;
    } cases[] = {
        {{"--color=always"}, {}, coloured},
        {{"--color=always"}, {{"NO_COLOR", "1"}}, coloured},
        {{"--color=never"}, {}, plain},
        // Not a terminal.
        {{"--color=auto"}, {}, plain},
        {{}, {}, plain},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> args = {"--options=none", "--diff"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("a.cpp");
        RunOptions opts;
        opts.env = c.env;
        ToolRun run = tree.run(args, opts);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, c.expected) << (c.args.empty() ? "default" : c.args[0]);
    }
}

size_t changedLines(const std::string& diff)
{
    size_t count = 0;
    for (size_t at = 0; at < diff.size(); at = diff.find('\n', at) + 1)
    {
        if ((diff[at] == '-' || diff[at] == '+') && diff.compare(at, 4, "--- ") != 0
            && diff.compare(at, 4, "+++ ") != 0)
            ++count;
        if (diff.find('\n', at) == std::string::npos)
            break;
    }
    return count;
}

TEST(Reports, LargeDiffIsMinimalAndApplies)
{
    // Twenty thousand statements, a few values repeated everywhere, a
    // scattered fifth of them left unindented: thousands of edits among
    // lines that recur in both texts.
    std::mt19937 random(7);
    std::string text = "void f()\n{\n";
    for (int i = 0; i < 20000; ++i)
    {
        std::string statement = "x" + std::to_string(random() % 40) + " = " + std::to_string(random() % 5) + ";\n";
        text += (random() % 5 == 0 ? "" : "    ") + statement;
    }
    text += "}\n";
    TempTree tree;
    tree.write("a.cpp", text);
    ToolRun run = tree.run({"--options=none", "--diff", "a.cpp"});
    ASSERT_EQ(run.status, 1) << run.err;
    tree.write("a.patch", run.out);
    const std::string ours = run.out;

    ToolRun formatted = tree.run({"--options=none", "--suffix=.before", "a.cpp"});
    ASSERT_EQ(formatted.status, 0);
    ToolRun minimal = tree.runProgram({"/usr/bin/diff", "--minimal", "-u", "a.cpp.before", "a.cpp"});
    ASSERT_EQ(minimal.status, 1) << minimal.err;
    EXPECT_EQ(changedLines(ours), changedLines(minimal.out));
    EXPECT_GT(changedLines(ours), 5000u);

    tree.write("b.cpp", text);
    ToolRun patched = tree.runProgram({"/usr/bin/patch", "-s", "b.cpp", "a.patch"});
    EXPECT_EQ(patched.status, 0) << patched.out << patched.err;
    EXPECT_EQ(tree.read("b.cpp"), tree.read("a.cpp"));
}

}  // namespace
}  // namespace test
}  // namespace pelorn
