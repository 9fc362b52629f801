// The token check before writing: a text whose tokens would change is
// refused, the file left as it was and reported, and the other files go on.
// The forged build of the tool turns every "&&" of its output into "& &",
// as a faulty rule would.
#include <gtest/gtest.h>

#include <string>

#include "cli_harness.h"

namespace pelorn
{
namespace test
{
namespace
{

const char* const kWithAnd = "int f()\n{\n    return a&&b;\n}\n";
const char* const kWithoutAnd = "int g()\n{\nreturn 1;\n}\n";
const char* const kWithoutAndFormatted = "int g()\n{\n    return 1;\n}\n";
const char* const kRefusedAt3 =
    "a.cpp:3: formatting would change the code: \"&&\" became \"& &\"; file left unchanged\n";

RunOptions forged(const std::string& input = std::string())
{
    RunOptions opts;
    opts.tool = PELORN_FORGED_TOOL;
    opts.input = input;
    return opts;
}

TEST(Verify, ARefusedFileIsLeftUnchangedAndTheOthersGoOn)
{
    TempTree tree;
    tree.write("a.cpp", kWithAnd);
    tree.write("b.cpp", kWithoutAnd);
    ToolRun run = tree.run({"--options=none", "-n", "a.cpp", "b.cpp"}, forged());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, kRefusedAt3);
    EXPECT_EQ(run.out.find("a.cpp"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Formatted  b.cpp"), std::string::npos) << run.out;
    EXPECT_EQ(tree.read("a.cpp"), kWithAnd);
    EXPECT_EQ(tree.read("b.cpp"), kWithoutAndFormatted);
    EXPECT_EQ(tree.list(""), (std::vector<std::string>{".git", "a.cpp", "b.cpp", "home"}));

    // On many threads the same.
    tree.write("b.cpp", kWithoutAnd);
    run = tree.run({"--options=none", "-n", "--jobs=4", "a.cpp", "b.cpp"}, forged());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, kRefusedAt3);
    EXPECT_EQ(tree.read("a.cpp"), kWithAnd);
    EXPECT_EQ(tree.read("b.cpp"), kWithoutAndFormatted);
}

TEST(Verify, NoVerifyWritesWhatTheFormatterGave)
{
    TempTree tree;
    tree.write("a.cpp", kWithAnd);
    ToolRun run = tree.run({"--options=none", "-n", "--no-verify", "a.cpp"}, forged());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(tree.read("a.cpp"), "int f()\n{\n    return a& &b;\n}\n");
}

TEST(Verify, TheFilterWritesNothingOnARefusal)
{
    TempTree tree;
    ToolRun run = tree.run({"--options=none"}, forged(kWithAnd));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "<stdin>:3: formatting would change the code: \"&&\" became \"& &\"; file left unchanged\n");

    run = tree.run({"--options=none", "--assume-filename=a.cpp"}, forged(kWithAnd));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, kRefusedAt3);

    run = tree.run({"--options=none", "--no-verify"}, forged(kWithAnd));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "int f()\n{\n    return a& &b;\n}\n");
}

TEST(Verify, CheckAndDiffRefuseToo)
{
    TempTree tree;
    tree.write("a.cpp", kWithAnd);
    for (const char* mode : {"--check", "--diff", "--dry-run"})
    {
        ToolRun run = tree.run({"--options=none", mode, "a.cpp"}, forged());
        EXPECT_EQ(run.status, 2) << mode;
        EXPECT_EQ(run.err, kRefusedAt3) << mode;
        EXPECT_EQ(run.out.find("& &"), std::string::npos) << mode;
    }
    EXPECT_EQ(tree.read("a.cpp"), kWithAnd);
}

// 50,000 nested braces would give about 10 GB of indentation: the output
// stops at its limit and the file is refused, quickly and without the memory.
TEST(Verify, AnOutputPastItsLimitIsRefused)
{
    std::string nested = "void f()\n";
    for (int i = 0; i < 50000; ++i)
        nested += "{\n";
    for (int i = 0; i < 50000; ++i)
        nested += "}\n";
    TempTree tree;
    tree.write("big.cpp", nested);
    tree.write("b.cpp", kWithoutAnd);
    RunOptions limited;
    limited.fileSizeLimit = 1L << 30;
    ToolRun run = tree.run({"--options=none", "-n", "big.cpp", "b.cpp"}, limited);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "big.cpp: the formatted text would be too large; file left unchanged\n");
    EXPECT_EQ(tree.read("big.cpp"), nested);
    EXPECT_EQ(tree.read("b.cpp"), kWithoutAndFormatted);

    limited.input = nested;
    run = tree.run({"--options=none"}, limited);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "<stdin>: the formatted text would be too large; file left unchanged\n");
}

}  // namespace
}  // namespace test
}  // namespace pelorn
