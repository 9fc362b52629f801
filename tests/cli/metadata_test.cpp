// What a formatted file keeps besides its name: extended attributes and
// access control lists, set-id bits, owner and group, its links, and its
// modification time when the text stays the same.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

std::string attribute(const std::string& path, const char* name)
{
    char value[256];
    ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("<none>") : std::string(value, static_cast<size_t>(size));
}

// Runs a shell command of the test's own (setfacl, getfacl); its output.
std::string shell(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[512];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, got);
        pclose(pipe);
    }
    return text;
}

TEST(Metadata, ExtendedAttributesAndAccessListsGoWithTheNewText)
{
    TempTree tree;
    tree.write("a.cpp", kRaw);
    std::string file = tree.path("a.cpp");
    if (setxattr(file.c_str(), "user.origin", "kept", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes on this file system";
    bool acl = system(("setfacl -m u:65534:rw " + file + " 2>/dev/null").c_str()) == 0;
    std::string aclBefore = acl ? shell("getfacl -cpn " + file) : std::string();
    for (const char* jobs : {"--jobs=1", "--jobs=2"})
    {
        SCOPED_TRACE(jobs);
        tree.write("a.cpp", kRaw);
        ToolRun run = tree.run({"--options=none", "--suffix=.orig", jobs, "a.cpp"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(tree.read("a.cpp"), kIndented);
        EXPECT_EQ(attribute(file, "user.origin"), "kept");
        EXPECT_EQ(attribute(tree.path("a.cpp.orig"), "user.origin"), "kept");
        if (acl)
        {
            EXPECT_EQ(shell("getfacl -cpn " + file), aclBefore);
            EXPECT_NE(aclBefore.find("user:65534:rw-"), std::string::npos) << aclBefore;
        }
    }
}

// A folder the unprivileged user may write in, under a tree it may reach.
bool openUpFor(const TempTree& tree, const std::string& dir)
{
    if (!runningAsRoot())
        return true;
    return chmod(tree.root().c_str(), 0755) == 0 && chmod(tree.path(dir).c_str(), 0777) == 0;
}

TEST(Metadata, SetIdBitsSurviveWhenTheOwnerFormats)
{
    // The kernel clears set-id bits when someone without privileges writes a
    // file: the mode is given after the last write. Root is not needed for
    // the point, so the tool runs as a plain user.
    std::vector<std::string> prefix;
    if (!unprivilegedPrefix(prefix))
        GTEST_SKIP() << "cannot run the tool as a user without privileges";
    for (mode_t mode : {04755, 02755, 06750})
    {
        SCOPED_TRACE(mode);
        TempTree tree;
        tree.write("d/a.cpp", kRaw);
        ASSERT_TRUE(openUpFor(tree, "d"));
        if (runningAsRoot())
        {
            ASSERT_EQ(chown(tree.path("d/a.cpp").c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(chmod(tree.path("d/a.cpp").c_str(), mode), 0);
        RunOptions opts;
        opts.prefix = prefix;
        ToolRun run = tree.run({"--options=none", "--suffix=.orig", "d/a.cpp"}, opts);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(tree.read("d/a.cpp"), kIndented);
        EXPECT_EQ(tree.status("d/a.cpp").st_mode & 07777, mode);
    }
}

TEST(Metadata, AnOwnerThatCannotBeKeptIsWarnedOf)
{
    // A plain user formats a file of another owner that it may write: the
    // file is formatted and becomes the user's, with a warning that says so.
    if (!runningAsRoot())
        GTEST_SKIP() << "needs a file of another owner, which only root can make";
    std::vector<std::string> prefix;
    if (!unprivilegedPrefix(prefix))
        GTEST_SKIP() << "cannot run the tool as a user without privileges";
    TempTree tree;
    tree.write("d/a.cpp", kRaw);
    ASSERT_TRUE(openUpFor(tree, "d"));
    ASSERT_EQ(chmod(tree.path("d/a.cpp").c_str(), 0666), 0);
    RunOptions opts;
    opts.prefix = prefix;
    ToolRun run = tree.run({"--options=none", "--suffix=.orig", "d/a.cpp"}, opts);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Warning: the owner is not kept  d/a.cpp\n"
                       "Warning: the group is not kept  d/a.cpp\n");
    EXPECT_EQ(tree.read("d/a.cpp"), kIndented);
    EXPECT_EQ(tree.status("d/a.cpp").st_uid, kNobody);
    EXPECT_EQ(tree.status("d/a.cpp.orig").st_uid, 0u);
}

TEST(Links, EveryNameOfAHardLinkedFileSeesTheNewText)
{
    // Named by one name, or by both, or found by a search: the file is
    // rewritten where it is, keeps its links, its backup is a file of its
    // own, and a second name is reported as the same file.
    struct Case
    {
        std::vector<std::string> args;
        std::string out;  // the report before the summary
    } cases[] = {
        {{"a.cpp"}, "Formatted  a.cpp\n"},
        {{"a.cpp", "b.cpp"}, "Formatted  a.cpp\nSame file as a.cpp  b.cpp\n"},
        {{"-r", "*.cpp"}, "Formatted  a.cpp\nSame file as a.cpp  b.cpp\n"},
    };
    for (const Case& c : cases)
    {
        for (const char* jobs : {"--jobs=1", "--jobs=2"})
        {
            SCOPED_TRACE(c.args.back() + " " + jobs);
            TempTree tree;
            tree.write("a.cpp", kRaw);
            ASSERT_EQ(link(tree.path("a.cpp").c_str(), tree.path("b.cpp").c_str()), 0);
            tree.setTime("a.cpp", 1000000000);
            ino_t inode = tree.status("a.cpp").st_ino;
            std::vector<std::string> args = {"--options=none", "--suffix=.orig", "--preserve-date", jobs};
            args.insert(args.end(), c.args.begin(), c.args.end());
            ToolRun run = tree.run(args);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
            EXPECT_EQ(tree.read("a.cpp"), kIndented);
            EXPECT_EQ(tree.read("b.cpp"), kIndented);
            EXPECT_EQ(tree.status("a.cpp").st_ino, inode);
            EXPECT_EQ(tree.status("b.cpp").st_nlink, 2u);
            EXPECT_EQ(tree.status("a.cpp").st_mtime, 1000000000);
            EXPECT_EQ(tree.read("a.cpp.orig"), kRaw);
            EXPECT_EQ(tree.status("a.cpp.orig").st_nlink, 1u);
            EXPECT_EQ(tree.list(""), (std::vector<std::string>{".git", "a.cpp", "a.cpp.orig", "b.cpp", "home"}));
        }
    }
}

TEST(Links, ARewriteThatFailsPutsTheOldTextBack)
{
    // Beyond the file size limit the rewrite fails part way: the old text
    // is back under every name, and no copy or backup is left.
    TempTree tree;
    std::string big;
    for (int i = 0; i < 100; ++i)
        big += kRaw;
    tree.write("d/a.cpp", big);
    ASSERT_EQ(link(tree.path("d/a.cpp").c_str(), tree.path("d/b.cpp").c_str()), 0);
    RunOptions opts;
    opts.fileSizeLimit = static_cast<long>(big.size()) + 100;
    ToolRun run = tree.run({"--options=none", "--suffix=.orig", "d/a.cpp"}, opts);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Cannot write  d/a.cpp: File too large\n");
    EXPECT_EQ(tree.read("d/a.cpp"), big);
    EXPECT_EQ(tree.read("d/b.cpp"), big);
    EXPECT_EQ(tree.list("d"), (std::vector<std::string>{"a.cpp", "b.cpp"}));
}

}  // namespace
}  // namespace test
}  // namespace pelorn
