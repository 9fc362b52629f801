// Finding files: patterns, recursion, hidden folders, links and exclusions.
#include <gtest/gtest.h>
#include <unistd.h>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

const char* const kTerminated = "\nPelorn has terminated\n";

// Every file is already formatted, so each run only reports.
void plantTree(const TempTree& tree)
{
    for (const char* name : {"src/a.cpp", "src/b.c", "src/lib.c", "src/sub/c.cpp", "src/sub/d.h",
                             "src/.hidden/e.cpp", "src/gen/f.cpp", "src/notes.txt"})
        tree.write(name, kIndented);
    symlink("sub/c.cpp", tree.path("src/link.cpp").c_str());
}

// The report lines before the summary.
std::string reportOf(const ToolRun& run)
{
    size_t summary = run.out.find(" formatted   ");
    if (summary == std::string::npos)
        return run.out;
    size_t start = run.out.rfind('\n', summary);
    return start == std::string::npos ? std::string() : run.out.substr(0, start + 1);
}

TEST(Discovery, PatternsAndRecursion)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string report;
    } cases[] = {
        // Without recursion a pattern is matched in its own folder only.
        {{"src/*.c"}, "Unchanged  src/b.c\nUnchanged  src/lib.c\n"},
        // With it, in every folder below, but not in hidden ones nor
        // through links.
        {{"-r", "src/*.cpp"}, "Unchanged  src/a.cpp\nUnchanged  src/gen/f.cpp\nUnchanged  src/sub/c.cpp\n"},
        {{"-R", "src/*.h", "src/*.c"}, "Unchanged  src/sub/d.h\nUnchanged  src/b.c\nUnchanged  src/lib.c\n"},
        // A hidden folder is entered when it is named.
        {{"--recursive", "src/.hidden/*.cpp"}, "Unchanged  src/.hidden/e.cpp\n"},
        // A folder named alone is searched for source files.
        {{"-r", "src"},
         "Unchanged  src/a.cpp\nUnchanged  src/b.c\nUnchanged  src/gen/f.cpp\nUnchanged  src/lib.c\n"
         "Unchanged  src/sub/c.cpp\nUnchanged  src/sub/d.h\n"},
        // Overlapping patterns format a file once.
        // Overlapping patterns format a file once; a link a pattern matches
        // without recursion is followed, as if it were named.
        {{"src/a.*", "src/*.cpp"}, "Unchanged  src/a.cpp\nUnchanged  src/link.cpp\n"},
        // Exclusions match whole trailing path parts: b.c is not lib.c.
        {{"-r", "--exclude=b.c", "--exclude=./src/gen/", "src/*.c*"},
         "Exclude  src/b.c\nExclude  src/gen\nUnchanged  src/a.cpp\nUnchanged  src/lib.c\n"
         "Unchanged  src/sub/c.cpp\n"},
        {{"--exclude=a.cpp", "src/a.cpp", "src/b.c"}, "Exclude  src/a.cpp\nUnchanged  src/b.c\n"},
    };
    for (const Case& c : cases)
    {
        TempTree tree;
        plantTree(tree);
        std::vector<std::string> args = {"--options=none"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun run = tree.run(args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(reportOf(run), c.report);
    }
}

TEST(Discovery, MistakesStopTheRun)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"src/z.cpp", "src"}, "Directory  src\nDid you intend to use --recursive\n"},
        {{"-r", "src/z.*", "src/a.cpp"},
         "Recursive option with no wildcard\nDid you intend quote the filename\n"},
        {{"src/z.cpp", "src/*.java"}, "No file to process src/*.java\n"},
        {{"-r", "src/z.*", "src/*.java"}, "No file to process src/*.java\n"},
        {{"src/z.cpp", "src/missing.cpp"}, "No file to process src/missing.cpp\n"},
        {{"src/z.cpp", "/dev/null"}, "No file to process /dev/null\n"},
    };
    for (const Case& c : cases)
    {
        TempTree tree;
        plantTree(tree);
        tree.write("src/z.cpp", kRaw);
        std::vector<std::string> args = {"--options=none"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun run = tree.run(args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err + kTerminated);
        EXPECT_EQ(tree.read("src/z.cpp"), kRaw);
    }
}

TEST(Discovery, HundredsOfNamesAreTakenLikeAFew)
{
    // So many names that their status is taken ahead on several threads: a
    // link is still followed, a file named twice formatted once, and a
    // missing name still stops the run before anything is written.
    TempTree tree;
    std::vector<std::string> names;
    for (int i = 0; i < 700; ++i)
    {
        names.push_back("m/f" + std::to_string(i) + ".cpp");
        tree.write(names.back(), kRaw);
    }
    tree.write("real/r.cpp", kRaw);
    ASSERT_EQ(symlink("../real/r.cpp", tree.path("m/link.cpp").c_str()), 0);
    names.insert(names.begin() + 600, "m/link.cpp");
    names.push_back("m/f3.cpp");

    std::vector<std::string> args = {"--options=none", "--suffix=none", "--jobs=4"};
    std::vector<std::string> missing = args;
    args.insert(args.end(), names.begin(), names.end());
    missing.insert(missing.end(), names.begin(), names.end());
    missing.insert(missing.begin() + 3 + 650, "m/missing.cpp");

    ToolRun stopped = tree.run(missing);
    EXPECT_EQ(stopped.status, 2);
    EXPECT_EQ(stopped.err, "No file to process m/missing.cpp\n" + std::string(kTerminated));
    EXPECT_EQ(tree.read("m/f0.cpp"), kRaw);

    ToolRun run = tree.run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tree.read("real/r.cpp"), kIndented);
    EXPECT_TRUE(S_ISLNK(tree.status("m/link.cpp").st_mode));
    size_t at = 0;
    for (size_t i = 0; i + 1 < names.size(); ++i)
    {
        at = run.out.find("Formatted  " + names[i] + "\n", at);
        ASSERT_NE(at, std::string::npos) << names[i];
        EXPECT_EQ(tree.read(names[i]), kIndented) << names[i];
    }
    EXPECT_EQ(run.out.find("m/f3.cpp\n", run.out.find("m/f3.cpp\n") + 1), std::string::npos);
}

TEST(Discovery, UnmatchedExcludeFailsUnlessIgnored)
{
    TempTree tree;
    plantTree(tree);
    tree.write("src/z.cpp", kRaw);
    ToolRun run = tree.run({"--options=none", "-n", "--exclude=nothing.c", "src/z.cpp"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Exclude (unmatched)  nothing.c\n");
    // The other files are formatted all the same.
    EXPECT_EQ(tree.read("src/z.cpp"), kIndented);

    run = tree.run({"--options=none", "--ignore-exclude-errors", "--exclude=nothing.c", "src/a.cpp"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Exclude (unmatched)  nothing.c\n"), std::string::npos) << run.out;
}

TEST(Discovery, UnreadableFolderFailsTheRunButNotTheOthers)
{
    if (runningAsRoot())
        GTEST_SKIP() << "permissions do not hold for root";
    TempTree tree;
    tree.write("src/a/x.cpp", kRaw);
    tree.write("src/b/y.cpp", kRaw);
    chmod(tree.path("src/a").c_str(), 0);
    ToolRun run = tree.run({"--options=none", "-n", "-r", "src/*.cpp"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Cannot open directory src/a\n");
    EXPECT_EQ(tree.read("src/b/y.cpp"), kIndented);
}

TEST(Discovery, ExcludeFromAnOptionsFile)
{
    TempTree tree;
    plantTree(tree);
    tree.write("src/.pelornrc", "exclude=gen\n");
    tree.write("src/gen/f.cpp", kRaw);
    tree.write("src/gen/deeper/g.cpp", kRaw);
    ToolRun run = tree.run({"-r", "src/*.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The folder is named once, not each file in it.
    EXPECT_EQ(reportOf(run), "Exclude  src/gen\nUnchanged  src/a.cpp\nUnchanged  src/sub/c.cpp\n");
    EXPECT_EQ(tree.read("src/gen/f.cpp"), kRaw);
    EXPECT_EQ(tree.read("src/gen/deeper/g.cpp"), kRaw);

    // A run that never meets the folder is no error: the file names what
    // only some runs meet.
    run = tree.run({"src/a.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace test
}  // namespace pelorn
