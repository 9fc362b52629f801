// Formatting files in place: backups, permissions, time stamps, links, line
// ends, and failures that must leave the original as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <regex>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

TEST(InPlace, SuffixChoosesTheBackupAndPermissionsStay)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string backup;  // empty: no backup
    } cases[] = {
        // No backup unless one is asked for.
        {{}, ""},
        {{"--suffix=.orig"}, "a.cpp.orig"},
        {{"--suffix=.bak"}, "a.cpp.bak"},
        {{"--suffix=none"}, ""},
        {{"-n"}, ""},
    };
    for (const Case& c : cases)
    {
        TempTree tree;
        tree.write("a.cpp", kRaw);
        chmod(tree.path("a.cpp").c_str(), 0640);
        std::vector<std::string> args = {"--options=none"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("a.cpp");
        ToolRun run = tree.run(args);
        SCOPED_TRACE(c.args.empty() ? "default" : c.args[0]);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(tree.read("a.cpp"), kIndented);
        EXPECT_EQ(tree.status("a.cpp").st_mode & 07777, 0640u);
        std::vector<std::string> expected = {".git", "a.cpp", "home"};
        if (!c.backup.empty())
        {
            EXPECT_EQ(tree.read(c.backup), kRaw);
            expected.push_back(c.backup);
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(tree.list(""), expected);
    }

    // Bits the umask takes from a new file, and the sticky bit, come back.
    mode_t saved = umask(022);
    for (mode_t mode : {0666, 01755, 0600})
    {
        SCOPED_TRACE(mode);
        TempTree tree;
        tree.write("a.cpp", kRaw);
        chmod(tree.path("a.cpp").c_str(), mode);
        ToolRun run = tree.run({"--options=none", "-n", "a.cpp"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(tree.read("a.cpp"), kIndented);
        EXPECT_EQ(tree.status("a.cpp").st_mode & 07777, mode);
    }
    umask(saved);
}

TEST(InPlace, OwnerStaysWhenRootFormats)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only root can give a file to another owner";
    TempTree tree;
    tree.write("a.cpp", kRaw);
    ASSERT_EQ(chown(tree.path("a.cpp").c_str(), 65534, 65534), 0);
    // Set after the owner, because chown can clear the set-group-ID bit of an executable file. The
    // same holds when the tool restores both: the last check fails if the bit gets lost.
    chmod(tree.path("a.cpp").c_str(), 02750);
    ToolRun run = tree.run({"--options=none", "-n", "a.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tree.read("a.cpp"), kIndented);
    EXPECT_EQ(tree.status("a.cpp").st_uid, 65534u);
    EXPECT_EQ(tree.status("a.cpp").st_gid, 65534u);
    EXPECT_EQ(tree.status("a.cpp").st_mode & 07777, 02750u);
}

TEST(InPlace, ReportAndSummary)
{
    TempTree tree;
    tree.write("a.cpp", kRaw);
    tree.write("b.cpp", kIndented);
    ToolRun run = tree.run({"--options=none", "a.cpp", "b.cpp"});
    EXPECT_EQ(run.status, 0);
    // regex_match must cover the whole output, so an extra line fails too. Only the seconds may
    // vary; the 6 lines are three from each file, the unchanged one included.
    EXPECT_TRUE(std::regex_match(run.out, std::regex("Formatted  a\\.cpp\nUnchanged  b\\.cpp\n"
                                                     " 1 formatted   1 unchanged   [0-9.]+ seconds   "
                                                     "6 lines\n")))
        << run.out;

    // --formatted lists only what changed; --quiet lists nothing.
    tree.write("a.cpp", kRaw);
    // a.cpp was put back to its raw form first, since the earlier run had already formatted it and
    // it would count as unchanged.
    run = tree.run({"--options=none", "--formatted", "-n", "a.cpp", "b.cpp"});
    // The search is case-sensitive, so the lower-case "unchanged" of a summary line does not
    // match.
    EXPECT_EQ(run.out.find("Unchanged"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Formatted  a.cpp\n"), std::string::npos) << run.out;
    tree.write("a.cpp", kRaw);
    run = tree.run({"--options=none", "--quiet", "-n", "a.cpp", "b.cpp"});
    EXPECT_EQ(run.out, "");
    // The option silences the report only; the file must still be rewritten.
    EXPECT_EQ(tree.read("a.cpp"), kIndented);
}

TEST(InPlace, LineCountIsGroupedByThousands)
{
    TempTree tree;
    std::string text;
    for (int i = 0; i < 1234; ++i)
        text += "int a;\n";
    tree.write("a.cpp", text);
    ToolRun run = tree.run({"--options=none", "a.cpp"});
    EXPECT_NE(run.out.find(" 0 formatted   1 unchanged   "), std::string::npos) << run.out;
    // The three spaces before the number make sure that it begins with the 1, with no other digits
    // in front.
    EXPECT_NE(run.out.find("   1,234 lines\n"), std::string::npos) << run.out;
}

TEST(InPlace, UnchangedFileIsNotTouched)
{
    TempTree tree;
    tree.write("a.cpp", kIndented);
    // An old date makes a rewrite visible: a file written during the test would carry the present
    // time.
    tree.setTime("a.cpp", 1000000000);
    ino_t inode = tree.status("a.cpp").st_ino;
    ToolRun run = tree.run({"--options=none", "a.cpp"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(tree.status("a.cpp").st_mtime, 1000000000);
    // The date alone would not reveal a new file that was given the old date; the same inode shows
    // that the file was not replaced.
    EXPECT_EQ(tree.status("a.cpp").st_ino, inode);
    EXPECT_FALSE(tree.exists("a.cpp.orig"));
}

TEST(InPlace, PreserveDateKeepsTheModificationTime)
{
    for (bool preserve : {true, false})
    {
        TempTree tree;
        tree.write("a.cpp", kRaw);
        tree.setTime("a.cpp", 1000000000);
        std::vector<std::string> args = {"--options=none", "-n", "a.cpp"};
        if (preserve)
            args.insert(args.begin(), "--preserve-date");
        ToolRun run = tree.run(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(tree.read("a.cpp"), kIndented);
        // One comparison serves both cases: with the option the times must be equal, without it
        // they must differ.
        EXPECT_EQ(tree.status("a.cpp").st_mtime == 1000000000, preserve);
    }
}

TEST(InPlace, LinksAreFollowedAndStayLinks)
{
    // A named link, a link to a link, and a file reached through a linked
    // folder: the real file is rewritten, its backup lies beside it, and no
    // link is replaced by a file.
    struct Case
    {
        std::string named;
        std::vector<std::string> links;  // each made to point at "real/..."
    } cases[] = {
        {"link.cpp", {"link.cpp"}},
        {"twice.cpp", {"once.cpp", "twice.cpp"}},
        {"folder/a.cpp", {"folder"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.named);
        TempTree tree;
        tree.write("real/a.cpp", kRaw);
        std::string to = "real/a.cpp";
        for (const std::string& link : c.links)
        {
            ASSERT_EQ(symlink(link == "folder" ? "real" : to.c_str(), tree.path(link).c_str()), 0);
            to = link;
        }
        ToolRun run = tree.run({"--options=none", "--suffix=.orig", c.named});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("Formatted  " + c.named + "\n"), std::string::npos) << run.out;
        for (const std::string& link : c.links)
            EXPECT_TRUE(S_ISLNK(tree.status(link).st_mode)) << link;
        EXPECT_EQ(tree.read("real/a.cpp"), kIndented);
        EXPECT_EQ(tree.read("real/a.cpp.orig"), kRaw);
        EXPECT_EQ(tree.list("real"), (std::vector<std::string>{"a.cpp", "a.cpp.orig"}));
    }
}

TEST(InPlace, ManyMoreFilesThanTheOpenFileLimit)
{
    // Replaced files are closed off the worker; the descriptors waiting for
    // that must stay well inside a low limit on open files.
    TempTree tree;
    const int files = 120;
    for (int i = 0; i < files; ++i)
        tree.write("d/f" + std::to_string(i) + ".cpp", kRaw);
    for (const char* jobs : {"--jobs=1", "--jobs=4"})
    {
        SCOPED_TRACE(jobs);
        RunOptions opts;
        // The limit also counts the standard streams, and there are 120 files: if each kept even
        // one descriptor open until the end, the run would run out of them.
        opts.openFileLimit = 24;
        ToolRun run = tree.run({"--options=none", "--suffix=none", jobs, "d/*.cpp"}, opts);
        EXPECT_EQ(run.status, 0) << run.err;
        for (int i = 0; i < files; ++i)
            EXPECT_EQ(tree.read("d/f" + std::to_string(i) + ".cpp"), kIndented) << i;
        // Both passes share the tree. Without raw files again, the second run would find
        // everything unchanged and replace nothing.
        for (int i = 0; i < files; ++i)
            tree.write("d/f" + std::to_string(i) + ".cpp", kRaw);
    }
}

TEST(InPlace, LineEndOptionReplacesTheLineEnds)
{
    struct Case
    {
        const char* option;
        const char* end;
    } cases[] = {{"--lineend=windows", "\r\n"}, {"--lineend=linux", "\n"}, {"--lineend=macold", "\r"}};
    for (const Case& c : cases)
    {
        TempTree tree;
        // The input already has Windows line ends, so in the first case only the indentation
        // changes, while the other two must also drop or replace bytes in each line end.
        tree.write("a.cpp", "int f() {\r\nreturn 0;\r\n}\r\n");
        ToolRun run = tree.run({"--options=none", "-n", c.option, "a.cpp"});
        EXPECT_EQ(run.status, 0);
        std::string e = c.end;
        EXPECT_EQ(tree.read("a.cpp"), "int f() {" + e + "    return 0;" + e + "}" + e) << c.option;
    }
}

// A failure leaves the file as it was and nothing beside it.
void expectIntact(const TempTree& tree, const ToolRun& run, const std::string& dir,
                  const std::string& original)
{
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err, "");
    EXPECT_EQ(tree.read(dir + "/a.cpp"), original);
    // The caller must keep a.cpp alone in dir. A subfolder is needed for this, since the top of
    // the tree also holds .git and home.
    EXPECT_EQ(tree.list(dir), std::vector<std::string>{"a.cpp"});
}

TEST(InPlaceFailure, ReadOnlyFileIsLeftAlone)
{
    if (runningAsRoot())
        GTEST_SKIP() << "permissions do not hold for root";
    TempTree tree;
    tree.write("d/a.cpp", kRaw);
    // The folder stays writable, so replacing the file by a rename would still be permitted by the
    // system; the refusal has to come from the file's own permissions.
    chmod(tree.path("d/a.cpp").c_str(), 0444);
    expectIntact(tree, tree.run({"--options=none", "d/a.cpp"}), "d", kRaw);
}

TEST(InPlaceFailure, ReadOnlyDirectoryIsLeftAlone)
{
    if (runningAsRoot())
        GTEST_SKIP() << "permissions do not hold for root";
    TempTree tree;
    tree.write("d/a.cpp", kRaw);
    // Done after the file is written, since nothing can be created in the folder from then on. The
    // file itself stays writable, but no temporary file or backup can be put beside it.
    chmod(tree.path("d").c_str(), 0555);
    expectIntact(tree, tree.run({"--options=none", "d/a.cpp"}), "d", kRaw);
}

TEST(InPlaceFailure, WriteBeyondTheFileSizeLimitFails)
{
    // The limit holds for root too: the temporary file cannot be completed.
    TempTree tree;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += kRaw;
    // The text is 100 times 22 bytes, 2,200 in all. The check keeps it at more than twice the
    // limit below, should kRaw ever get shorter.
    ASSERT_GT(text.size(), 2048u);
    tree.write("d/a.cpp", text);
    RunOptions opts;
    opts.fileSizeLimit = 1024;
    ToolRun run = tree.run({"--options=none", "d/a.cpp"}, opts);
    // The status must be 2, so the run may not die from SIGXFSZ, the signal that a write past the
    // limit raises by default.
    expectIntact(tree, run, "d", text);
    EXPECT_EQ(run.out.find("Formatted"), std::string::npos) << run.out;
}

TEST(InPlaceFailure, ClosedReportReaderStopsTheRunCleanly)
{
    // The report fills the pipe's buffer while the files are being written
    // (by the workers, or by the writer beside the one worker): the run stops
    // by the signal, and every file is either as it was or fully formatted
    // with its backup, with no temporary file left anywhere.
    for (const char* jobs : {"--jobs=1", "--jobs=8"})
    {
        SCOPED_TRACE(jobs);
        TempTree tree;
        const int files = 800;
        for (int i = 0; i < files; ++i)
            tree.write("d/file_with_a_long_name_" + std::to_string(i) + ".cpp", kRaw);
        RunOptions opts;
        opts.closedOutput = true;
        ToolRun run = tree.run({"--options=none", "--suffix=.orig", jobs, "-r", "d/*.cpp"}, opts);
        EXPECT_EQ(run.status, 128 + SIGPIPE) << run.err;
        std::vector<std::string> names = tree.list("d");
        for (const std::string& name : names)
            EXPECT_EQ(name.find(".pelorn-"), std::string::npos) << name;
        for (int i = 0; i < files; ++i)
        {
            std::string name = "d/file_with_a_long_name_" + std::to_string(i) + ".cpp";
            std::string text = tree.read(name);
            EXPECT_TRUE(text == kRaw || (text == kIndented && tree.read(name + ".orig") == kRaw))
                << name;
        }
    }
}

TEST(InPlaceFailure, FailedWritesAmongGoodOnesAreEachReported)
{
    // Small files fit under the file size limit, big ones do not: each big
    // one is reported and left as it was, each small one is formatted, and
    // the reports keep the order of the names.
    TempTree tree;
    std::string big;
    for (int i = 0; i < 100; ++i)
        big += kRaw;
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
    {
        // Starting at 10 keeps all numbers at two digits, f10 to f21, so that sorted order equals
        // the order of creation. Counting from 0 would sort f10 before f2.
        std::string name = "d/f" + std::to_string(10 + i) + ".cpp";
        // Files 1, 4, 7 and 10 are big, 2,200 bytes against a limit of 1,024; the other eight need
        // only 26 bytes once formatted.
        tree.write(name, i % 3 == 1 ? big : kRaw);
        names.push_back(name);
    }
    for (const char* jobs : {"--jobs=1", "--jobs=3"})
    {
        SCOPED_TRACE(jobs);
        RunOptions opts;
        opts.fileSizeLimit = 1024;
        ToolRun run = tree.run({"--options=none", "-n", jobs, "d/*.cpp"}, opts);
        EXPECT_EQ(run.status, 2);
        std::string expectedOut, expectedErr;
        for (int i = 0; i < 12; ++i)
        {
            if (i % 3 == 1)
            {
                EXPECT_EQ(tree.read(names[i]), big) << names[i];
                expectedErr += "Cannot write  " + names[i] + ": File too large\n";
            }
            else
            {
                EXPECT_EQ(tree.read(names[i]), kIndented) << names[i];
                expectedOut += "Formatted  " + names[i] + "\n";
                // Made raw again for the second pass; the big files need no such step, as they
                // were never changed.
                tree.write(names[i], kRaw);
            }
        }
        // Only the beginning is compared, because the summary with its varying time follows. With
        // three jobs the files may finish in another order, but the lines may not.
        EXPECT_EQ(run.out.substr(0, expectedOut.size()), expectedOut);
        EXPECT_EQ(run.err, expectedErr);
        // With -n there are no backups, so more than 12 names would mean that a failed write left
        // its temporary file.
        EXPECT_EQ(tree.list("d").size(), 12u);
    }
}

TEST(InPlaceFailure, MissingFileStopsTheRun)
{
    TempTree tree;
    tree.write("a.cpp", kRaw);
    // The good file comes first on purpose: that it stays raw shows that the names are checked
    // before any file is written.
    ToolRun run = tree.run({"--options=none", "a.cpp", "nothere.cpp"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "No file to process nothere.cpp\n\nPelorn has terminated\n");
    EXPECT_EQ(tree.read("a.cpp"), kRaw);
}

}  // namespace
}  // namespace test
}  // namespace pelorn
