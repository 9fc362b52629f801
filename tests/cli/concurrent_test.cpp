// Files edited while they are formatted, and runs that meet in one tree:
// an edit is never overwritten, a backup is always the text the file held
// before its replacement, and a run waits for a file another run holds.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

const std::string kEdit = "// EDIT\n";

std::string allCores()
{
    return "--jobs=" + std::to_string(std::max(2u, std::thread::hardware_concurrency()));
}

// No hidden temporary or kept copy in the folder.
void expectNoLeftovers(const TempTree& tree, const std::string& dir)
{
    for (const std::string& name : tree.list(dir))
        EXPECT_EQ(name.find(".pelorn-"), std::string::npos) << dir << "/" << name;
}

TEST(ConcurrentEdit, AnEditJustBeforeTheReplacementIsKept)
{
    // The edit lands after the file was read and formatted, just before its
    // replacement: the file keeps the edit, gets no backup, and the run
    // says so and fails; a file beside it is formatted as usual. A file with
    // two links takes the in-place rewrite, which checks the same way.
    for (bool linked : {false, true})
    {
        for (const char* jobs : {"--jobs=1", "--jobs=2"})
        {
            SCOPED_TRACE(std::string(jobs) + (linked ? " linked" : ""));
            TempTree tree;
            tree.write("d/a.cpp", kRaw);
            tree.write("d/b.cpp", kRaw);
            if (linked)
            {
                ASSERT_EQ(link(tree.path("d/a.cpp").c_str(), tree.path("other.cpp").c_str()), 0);
            }
            RunOptions opts;
            opts.env = {{"LD_PRELOAD", PELORN_FAULT_SHIM}, {"PELORN_SHIM_EDIT_ON_ACCESS", "a.cpp"}};
            ToolRun run = tree.run({"--options=none", "--suffix=.orig", jobs, "d/a.cpp", "d/b.cpp"}, opts);
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, "File changed while formatting  d/a.cpp\n");
            EXPECT_EQ(run.out.substr(0, 19), "Formatted  d/b.cpp\n") << run.out;
            EXPECT_EQ(tree.read("d/a.cpp"), kRaw + kEdit);
            EXPECT_EQ(tree.read("d/b.cpp"), kIndented);
            EXPECT_EQ(tree.list("d"), (std::vector<std::string>{"a.cpp", "b.cpp", "b.cpp.orig"}));
            if (linked)
            {
                EXPECT_EQ(tree.read("other.cpp"), kRaw + kEdit);
            }
        }
    }
}

TEST(ConcurrentEdit, EditsDuringARunOverATreeAreNeverLost)
{
    // An editor appends a line to every file, one after the other, while a
    // run formats them all. Whether each edit came before the file was read,
    // while it was formatted, or after it was replaced, the file ends with
    // the edit; one the run left alone is reported, and the run then fails.
    // The one edit that may be lost is one written, through a descriptor
    // opened just before the rename, into the file the rename had already
    // replaced: the editor tells those by the link count of what it wrote.
    const int files = 1500;
    for (std::string jobs : {std::string("--jobs=1"), allCores()})
    {
        SCOPED_TRACE(jobs);
        TempTree tree;
        std::string body;
        for (int i = 0; i < 100; ++i)
            body += kRaw;
        for (int i = 0; i < files; ++i)
            tree.write("d/f" + std::to_string(i) + ".cpp", body);
        StartedRun started = tree.start({"--options=none", "--suffix=none", jobs, "--quiet", "d/*.cpp"});
        std::vector<bool> intoReplaced(files, false);
        for (int i = 0; i < files; ++i)
        {
            int fd = open(tree.path("d/f" + std::to_string(i) + ".cpp").c_str(), O_WRONLY | O_APPEND);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(write(fd, kEdit.data(), kEdit.size()), static_cast<ssize_t>(kEdit.size()));
            struct stat written;
            intoReplaced[i] = fstat(fd, &written) == 0 && written.st_nlink == 0;
            close(fd);
            // About as fast as the run, so that the two overlap.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        ToolRun run = tree.finish(started);
        size_t reported = 0;
        for (size_t at = run.err.find("File changed while formatting  "); at != std::string::npos;
             at = run.err.find("File changed while formatting  ", at + 1))
            ++reported;
        size_t left = 0, raced = 0;
        for (int i = 0; i < files; ++i)
        {
            std::string text = tree.read("d/f" + std::to_string(i) + ".cpp");
            if (text == body + kEdit)
                ++left;
            if (intoReplaced[i])
            {
                ++raced;
                continue;
            }
            ASSERT_GE(text.size(), kEdit.size());
            EXPECT_EQ(text.substr(text.size() - kEdit.size()), kEdit) << i << ": " << text;
        }
        // A file edited before it was read is formatted with the edit; one
        // still holding the raw text and the edit is one the run left alone,
        // and each such file is reported. A file met in the moment of its
        // rename may be reported and put back without the edit.
        EXPECT_GE(reported, left) << run.err;
        EXPECT_LE(reported, left + raced) << run.err;
        EXPECT_EQ(run.status, reported > 0 ? 2 : 0) << run.err;
        EXPECT_LT(raced, 50u) << "the editor hardly ever meets the moment of the rename";
        expectNoLeftovers(tree, "d");
    }
}

TEST(ConcurrentRuns, TwoRunsOverOneTreeKeepEveryBackupTrue)
{
    // Two runs at once over the same files: each file is formatted by one
    // of them and found unchanged by the other, its backup holds the text
    // it had before, and neither run fails.
    const int files = 400;
    for (const char* jobs : {"--jobs=1", "--jobs=4"})
    {
        SCOPED_TRACE(jobs);
        TempTree tree;
        for (int i = 0; i < files; ++i)
            tree.write("d/f" + std::to_string(i) + ".cpp", kRaw);
        std::vector<std::string> args = {"--options=none", "--suffix=.orig", jobs, "--quiet", "d/*.cpp"};
        StartedRun first = tree.start(args);
        StartedRun second = tree.start(args);
        ToolRun one = tree.finish(first);
        ToolRun two = tree.finish(second);
        EXPECT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(two.status, 0) << two.err;
        for (int i = 0; i < files; ++i)
        {
            std::string name = "d/f" + std::to_string(i) + ".cpp";
            EXPECT_EQ(tree.read(name), kIndented) << name;
            EXPECT_EQ(tree.read(name + ".orig"), kRaw) << name;
        }
        EXPECT_EQ(tree.list("d").size(), 2u * files);
    }
}

// Holds the lock another run would hold on the file, for a while.
class LockHolder
{
public:
    LockHolder(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        locked = fd >= 0 && flock(fd, LOCK_EX) == 0;
    }
    ~LockHolder() { release(); }
    void release()
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    bool locked = false;

private:
    int fd;
};

TEST(ConcurrentRuns, AFileAnotherRunHoldsIsWaitedFor)
{
    // Let go after a moment: the file is formatted, and nothing is reported.
    TempTree tree;
    tree.write("a.cpp", kRaw);
    LockHolder holder(tree.path("a.cpp"));
    ASSERT_TRUE(holder.locked);
    StartedRun started = tree.start({"--options=none", "--suffix=.orig", "a.cpp"});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(tree.read("a.cpp"), kRaw);
    holder.release();
    ToolRun run = tree.finish(started);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(tree.read("a.cpp"), kIndented);
    EXPECT_EQ(tree.read("a.cpp.orig"), kRaw);
}

TEST(ConcurrentRuns, AFileHeldTooLongIsSkipped)
{
    // Held beyond the ten seconds a run waits: it is skipped and reported,
    // the other files are formatted, and the run fails.
    TempTree tree;
    tree.write("a.cpp", kRaw);
    tree.write("b.cpp", kRaw);
    LockHolder holder(tree.path("a.cpp"));
    ASSERT_TRUE(holder.locked);
    auto began = std::chrono::steady_clock::now();
    ToolRun run = tree.run({"--options=none", "--suffix=.orig", "a.cpp", "b.cpp"});
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "File in use by another run  a.cpp\n");
    EXPECT_EQ(tree.read("a.cpp"), kRaw);
    EXPECT_EQ(tree.read("b.cpp"), kIndented);
    EXPECT_FALSE(tree.exists("a.cpp.orig"));
    // It did wait: the bound is the point of the message.
    EXPECT_GE(waited, 9.5);
}

}  // namespace
}  // namespace test
}  // namespace pelorn
