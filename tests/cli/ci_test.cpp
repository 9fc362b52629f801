// Runs for continuous integration: --check, --diff, --dry-run and their
// exit codes; parallel formatting giving the same result as serial.
#include <gtest/gtest.h>

#include <regex>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

TEST(CiModes, ExitCodesAndNothingWritten)
{
    struct Case
    {
        const char* mode;
        bool changed;
        int status;
    } cases[] = {
        {"--check", true, 1}, {"--check", false, 0}, {"--diff", true, 1},
        {"--diff", false, 0}, {"--dry-run", true, 0}, {"--dry-run", false, 0},
    };
    for (const Case& c : cases)
    {
        TempTree tree;
        const std::string& text = c.changed ? kRaw : kIndented;
        tree.write("a.cpp", text);
        tree.setTime("a.cpp", 1000000000);
        ToolRun run = tree.run({"--options=none", c.mode, "a.cpp"});
        SCOPED_TRACE(std::string(c.mode) + (c.changed ? " changed" : " unchanged"));
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(tree.read("a.cpp"), text);
        EXPECT_EQ(tree.status("a.cpp").st_mtime, 1000000000);
        EXPECT_EQ(tree.list(""), (std::vector<std::string>{".git", "a.cpp", "home"}));
    }
}

TEST(CiModes, UnwritableReportFailsTheRun)
{
    // A diff or list cut short by a full disk must not pass for a complete one.
    for (const char* mode : {"--diff", "--check"})
    {
        TempTree tree;
        tree.write("a.cpp", kRaw);
        RunOptions opts;
        opts.outputDevice = "/dev/full";
        ToolRun run = tree.run({"--options=none", mode, "a.cpp"}, opts);
        EXPECT_EQ(run.status, 2) << mode;
        EXPECT_EQ(tree.read("a.cpp"), kRaw);
    }
}

TEST(CiModes, CheckListsTheFilesThatWouldChange)
{
    TempTree tree;
    tree.write("a.cpp", kIndented);
    tree.write("b.cpp", kRaw);
    ToolRun run = tree.run({"--options=none", "--check", "a.cpp", "b.cpp"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Would format  b.cpp\n1 file would be formatted\n");

    // --dry-run reports like a real run, in the conditional.
    run = tree.run({"--options=none", "--dry-run", "a.cpp", "b.cpp"});
    EXPECT_EQ(run.out, "Unchanged  a.cpp\nWould format  b.cpp\n1 file would be formatted\n");
    tree.write("a.cpp", kRaw);
    run = tree.run({"--options=none", "--dry-run", "a.cpp", "b.cpp"});
    EXPECT_EQ(run.out, "Would format  a.cpp\nWould format  b.cpp\n2 files would be formatted\n");
}

TEST(CiModes, ErrorsWinOverChanges)
{
    TempTree tree;
    tree.write("a.cpp", kRaw);
    ToolRun run = tree.run({"--options=none", "--check", "--exclude=none.c", "a.cpp"});
    EXPECT_EQ(run.status, 2);
}

TEST(CiModes, DiffShowsTheChanges)
{
    TempTree tree;
    tree.write("a.cpp", kRaw);
    tree.write("b.cpp", kIndented);
    // The diff is a clean patch: no notes and no reports around it.
    tree.write("home/.pelornrc", "exclude=b.cpp\n");
    ToolRun run = tree.run({"--diff", "a.cpp", "b.cpp"});
    EXPECT_EQ(run.out,
              "--- a/a.cpp\n+++ b/a.cpp\n"
              "@@ -1,3 +1,3 @@\n int f() {\n-return 0;\n+    return 0;\n }\n");

    // Changes far apart make two hunks with three lines of context.
    std::string text = kRaw;
    for (int i = 0; i < 12; ++i)
        text += "int a" + std::to_string(i) + ";\n";
    text += "int g() {\nreturn 1;\n}";
    tree.write("b.cpp", text);
    run = tree.run({"--options=none", "--diff", "b.cpp"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "--- a/b.cpp\n+++ b/b.cpp\n"
              "@@ -1,5 +1,5 @@\n int f() {\n-return 0;\n+    return 0;\n }\n int a0;\n int a1;\n"
              "@@ -14,5 +14,5 @@\n int a10;\n int a11;\n int g() {\n-return 1;\n+    return 1;\n }\n"
              "\\ No newline at end of file\n");
    EXPECT_EQ(tree.read("b.cpp"), text);

    // Thousands of edits close together make one hunk that holds only the
    // changed lines as changes.
    text.clear();
    for (int i = 0; i < 1500; ++i)
        text += kRaw;
    tree.write("c.cpp", text);
    run = tree.run({"--options=none", "--diff", "c.cpp"});
    EXPECT_EQ(run.status, 1);
    std::string head = "--- a/c.cpp\n+++ b/c.cpp\n@@ -1,4500 +1,4500 @@\n int f() {\n-return 0;\n+    return 0;\n }\n";
    EXPECT_EQ(run.out.compare(0, head.size(), head), 0) << run.out.substr(0, 200);
    size_t drops = 0, adds = 0;
    for (size_t at = run.out.find("@@\n"); at + 1 < run.out.size(); at = run.out.find('\n', at + 1))
    {
        drops += run.out[at + 1] == '-' ? 1 : 0;
        adds += run.out[at + 1] == '+' ? 1 : 0;
    }
    EXPECT_EQ(drops, 1500u);
    EXPECT_EQ(adds, 1500u);
    std::string end = "-return 0;\n+    return 0;\n }\n";
    EXPECT_EQ(run.out.compare(run.out.size() - end.size(), end.size(), end), 0);
}

TEST(Jobs, ParallelRunMatchesSerialRun)
{
    TempTree tree;
    for (int i = 0; i < 40; ++i)
    {
        std::string name = "f" + std::to_string(100 + i) + ".cpp";
        std::string text;
        for (int k = 0; k <= i % 7; ++k)
            text += (i + k) % 3 == 0 ? kIndented : (i + k) % 3 == 1 ? kRaw : kAllman;
        tree.write("one/" + name, text);
        tree.write("eight/" + name, text);
    }
    RunOptions opts;
    opts.cwd = "one";
    ToolRun serial = tree.run({"--options=none", "--jobs=1", "-A1", "*.cpp"}, opts);
    opts.cwd = "eight";
    ToolRun parallel = tree.run({"--options=none", "--jobs=8", "-A1", "*.cpp"}, opts);
    EXPECT_EQ(serial.status, 0);
    EXPECT_EQ(parallel.status, 0);
    // Same reports in the same order; only the time may differ.
    std::regex time("[0-9.]+ seconds");
    EXPECT_EQ(std::regex_replace(serial.out, time, "T"), std::regex_replace(parallel.out, time, "T"));
    EXPECT_NE(serial.out.find("Formatted  f101.cpp\n"), std::string::npos) << serial.out;
    EXPECT_EQ(tree.list("one"), tree.list("eight"));
    for (const std::string& name : tree.list("one"))
        EXPECT_EQ(tree.read("one/" + name), tree.read("eight/" + name)) << name;
}

}  // namespace
}  // namespace test
}  // namespace pelorn
