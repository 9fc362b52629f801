// Exclusions as users write them: globs with "**", and the files git
// ignores, checked against git check-ignore itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

// The files a run reports, sorted.
std::set<std::string> reported(const ToolRun& run, const char* mark)
{
    std::set<std::string> names;
    const std::string prefix = mark;
    for (size_t at = 0; at < run.out.size();)
    {
        size_t end = run.out.find('\n', at);
        std::string line = run.out.substr(at, end - at);
        if (line.compare(0, prefix.size(), prefix) == 0)
            names.insert(line.substr(prefix.size()));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return names;
}

TEST(Excludes, GlobPatterns)
{
    struct Case
    {
        std::vector<std::string> excludes;
        std::set<std::string> formatted;
    } cases[] = {
        {{"*_test.cpp"}, {"src/a.cpp", "src/gen/g.cpp", "src/gen/deep/h.cpp", "src/b.c", "top.cpp"}},
        {{"**/gen/**"}, {"src/a.cpp", "src/a_test.cpp", "src/b.c", "top.cpp"}},
        {{"src/gen/*.cpp"}, {"src/a.cpp", "src/a_test.cpp", "src/gen/deep/h.cpp", "src/b.c", "top.cpp"}},
        {{"[ab].c*"}, {"src/a_test.cpp", "src/gen/g.cpp", "src/gen/deep/h.cpp", "top.cpp"}},
        {{"s?c"}, {"top.cpp"}},
        // A leading slash anchors the pattern to the folder searched.
        {{"/*.cpp"}, {"src/a.cpp", "src/a_test.cpp", "src/gen/g.cpp", "src/gen/deep/h.cpp", "src/b.c"}},
        {{"/src/a.cpp"}, {"src/a_test.cpp", "src/gen/g.cpp", "src/gen/deep/h.cpp", "src/b.c", "top.cpp"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.excludes[0]);
        TempTree tree;
        for (const char* name : {"src/a.cpp", "src/a_test.cpp", "src/gen/g.cpp", "src/gen/deep/h.cpp", "src/b.c",
                                 "top.cpp"})
            tree.write(name, kRaw);
        std::vector<std::string> args = {"--options=none", "--dry-run", "-r"};
        for (const std::string& exclude : c.excludes)
            args.push_back("--exclude=" + exclude);
        args.push_back(".");
        ToolRun run = tree.run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        std::set<std::string> expected;
        for (const std::string& name : c.formatted)
            expected.insert("./" + name);
        EXPECT_EQ(reported(run, "Would format  "), expected) << run.out;
    }
}

TEST(Excludes, WhatGitIgnoresIsSkipped)
{
    TempTree tree;
    tree.write("home/.gitconfig", "[core]\n\texcludesFile = " + tree.home() + "/ignore-everywhere\n");
    tree.write("home/ignore-everywhere", "*.mine.cpp\n");
    ToolRun init = tree.runProgram({"/usr/bin/git", "init", "-q", "."}, RunOptions());
    ASSERT_EQ(init.status, 0) << init.err;
    tree.write(".git/info/exclude", "local/\n");
    tree.write(".gitignore", "build/\n*.gen.cpp\n!keep.gen.cpp\n/rooted.cpp\n");
    tree.write("src/.gitignore", "old_*.cpp\n!old_but_kept.cpp\ndeep/**/x.cpp\n");
    tree.write("src/lib/.gitignore", "!*.gen.cpp\n");
    const std::vector<std::string> files = {
        "a.cpp",          "rooted.cpp",        "src/rooted.cpp",    "build/b.cpp",        "src/build/c.cpp",
        "d.gen.cpp",      "keep.gen.cpp",      "src/lib/e.gen.cpp", "src/old_f.cpp",      "src/old_but_kept.cpp",
        "old_g.cpp",      "src/deep/x.cpp",    "src/deep/a/b/x.cpp", "src/deep/y.cpp",    "local/h.cpp",
        "src/i.mine.cpp", "src/j.cpp"};
    for (const std::string& name : files)
        tree.write(name, kRaw);

    // What git says, file by file.
    std::set<std::string> expected;
    for (const std::string& name : files)
    {
        ToolRun check = tree.runProgram({"/usr/bin/git", "check-ignore", "-q", name}, RunOptions());
        ASSERT_TRUE(check.status == 0 || check.status == 1) << check.err;
        if (check.status == 1)
            expected.insert(name);
    }
    ASSERT_GT(expected.size(), 4u);
    ASSERT_LT(expected.size(), files.size() - 4);

    ToolRun run = tree.run({"--options=none", "--dry-run", "-r", "*.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(reported(run, "Would format  "), expected) << run.out;

    // From a folder below, and with a folder named: the same files.
    RunOptions below;
    below.cwd = "src";
    run = tree.run({"--options=none", "--dry-run", "-r", "."}, below);
    std::set<std::string> fromSrc;
    for (const std::string& name : expected)
    {
        if (name.compare(0, 4, "src/") == 0)
            fromSrc.insert("./" + name.substr(4));
    }
    EXPECT_EQ(reported(run, "Would format  "), fromSrc) << run.out;

    // --no-ignore takes them all.
    run = tree.run({"--options=none", "--dry-run", "--no-ignore", "-r", "*.cpp"});
    EXPECT_EQ(reported(run, "Would format  ").size(), files.size()) << run.out;
}

}  // namespace
}  // namespace test
}  // namespace pelorn
