// A run that fails or is killed leaves every file wholly old or wholly new;
// the next run clears what a killed run left, restores a file caught in its
// rewrite, and never touches what a live run still holds.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

bool isLeftover(const std::string& name)
{
    return name.find(".pelorn-") != std::string::npos;
}

TEST(Recovery, TemporariesOfAKilledRunAreRemovedOnceAndHeldOnesKept)
{
    // Two temporaries a killed run left in the folder and one a live run
    // holds locked: the next run removes the two, says so for each, once,
    // and keeps the held one.
    TempTree tree;
    tree.write("d/a.cpp", kRaw);
    tree.write("d/.a.cpp.pelorn-Ab12Cd", "half a file");
    tree.write("d/.c.cpp.pelorn-Zz9Yy8", kIndented);
    tree.write("d/.b.cpp.pelorn-Held00", "a live run's");
    tree.write("d/.pelornrc-like.txt", "not ours");
    int held = open(tree.path("d/.b.cpp.pelorn-Held00").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    ToolRun run = tree.run({"--options=none", "--suffix=.orig", "d/a.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Removed temporary file  d/.a.cpp.pelorn-Ab12Cd\n"
                       "Removed temporary file  d/.c.cpp.pelorn-Zz9Yy8\n");
    EXPECT_EQ(tree.read("d/a.cpp"), kIndented);
    EXPECT_EQ(tree.read("d/a.cpp.orig"), kRaw);
    EXPECT_EQ(tree.list("d"), (std::vector<std::string>{".b.cpp.pelorn-Held00", ".pelornrc-like.txt",
                                                        "a.cpp", "a.cpp.orig"}));
    close(held);

    // A run that only checks touches nothing.
    tree.write("d/.a.cpp.pelorn-Ab12Cd", "half a file");
    run = tree.run({"--options=none", "--suffix=.orig", "--dry-run", "d/a.cpp"});
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(tree.exists("d/.a.cpp.pelorn-Ab12Cd"));
}

TEST(Recovery, AFileCaughtInItsRewriteIsRestoredFirst)
{
    // Killed while a file with two links was rewritten: the kept copy holds
    // the old text. The next run puts it back, says so, then formats the
    // file from it as usual.
    TempTree tree;
    tree.write("a.cpp", "int f() {\nret");
    ASSERT_EQ(link(tree.path("a.cpp").c_str(), tree.path("b.cpp").c_str()), 0);
    tree.write(".a.cpp.pelorn-keep", kRaw);
    ToolRun run = tree.run({"--options=none", "--suffix=.orig", "a.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Restored after an interrupted run  a.cpp\n");
    EXPECT_EQ(tree.read("a.cpp"), kIndented);
    EXPECT_EQ(tree.read("b.cpp"), kIndented);
    EXPECT_EQ(tree.read("a.cpp.orig"), kRaw);
    EXPECT_EQ(tree.list(""), (std::vector<std::string>{".git", "a.cpp", "a.cpp.orig", "b.cpp", "home"}));
}

TEST(Recovery, ABackupCaughtBeforeItsPlaceIsCompleted)
{
    // Killed after the new text took the file's place, before the old file
    // took the backup's: its hidden link, its only name, becomes the backup.
    TempTree tree;
    tree.write("a.cpp", kIndented);
    tree.write("a.cpp.orig", "an older backup");
    tree.write(".a.cpp.orig.pelorn-Qw3Er4", kRaw);
    ToolRun run = tree.run({"--options=none", "--suffix=.orig", "a.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Backup completed after an interrupted run  a.cpp.orig\n");
    EXPECT_EQ(tree.read("a.cpp.orig"), kRaw);
    EXPECT_EQ(tree.list(""), (std::vector<std::string>{".git", "a.cpp", "a.cpp.orig", "home"}));
}

TEST(Recovery, AFailedRenameKeepsTheOldBackup)
{
    // The rename of the new text fails (a busy file, a failing disk): the
    // file, and the backup of an earlier run, stay as they were.
    for (int error : {EBUSY, EIO})
    {
        for (bool linked : {false, true})
        {
            SCOPED_TRACE(std::to_string(error) + (linked ? " linked" : ""));
            TempTree tree;
            tree.write("d/a.cpp", kRaw);
            tree.write("d/a.cpp.orig", "an earlier backup");
            RunOptions opts;
            opts.env = {{"LD_PRELOAD", PELORN_FAULT_SHIM},
                        {"PELORN_SHIM_FAIL_RENAME", (linked ? "a.cpp.orig:" : "a.cpp:") + std::to_string(error)}};
            if (linked)
            {
                // With two links the rename that fails is that of the kept
                // copy into the backup's place, after the rewrite: the old
                // text goes back.
                ASSERT_EQ(link(tree.path("d/a.cpp").c_str(), tree.path("d/b.cpp").c_str()), 0);
            }
            ToolRun run = tree.run({"--options=none", "--suffix=.orig", "d/a.cpp"}, opts);
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, "Cannot write  d/a.cpp: " + std::string(strerror(error)) + "\n");
            EXPECT_EQ(tree.read("d/a.cpp.orig"), "an earlier backup");
            EXPECT_EQ(tree.read("d/a.cpp"), kRaw);
            std::vector<std::string> expected = {"a.cpp", "a.cpp.orig"};
            if (linked)
                expected.push_back("b.cpp");
            EXPECT_EQ(tree.list("d"), expected);
        }
    }
}

// Kills runs over a tree at random moments, each check that every file is
// wholly old or wholly new (with its backup), then lets a run finish.
void killAtRandom(const std::string& jobs, unsigned seed)
{
    const int files = 2000;
    TempTree tree;
    std::string raw, indented;
    for (int i = 0; i < 40; ++i)
    {
        raw += kRaw;
        indented += kIndented;
    }
    // Every tenth file has a second name, so the rewrites in place are
    // killed too.
    for (int i = 0; i < files; ++i)
    {
        std::string name = "d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".cpp";
        tree.write(name, raw);
        if (i % 10 == 0)
        {
            ASSERT_EQ(link(tree.path(name).c_str(), tree.path(name + ".link").c_str()), 0);
        }
    }
    std::mt19937 random(seed);
    const int kills = 4;
    for (int k = 0; k < kills; ++k)
    {
        StartedRun started = tree.start({"--options=none", "--suffix=.orig", jobs, "--quiet", "-r", "*.cpp"});
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 150));
        kill(started.pid, SIGKILL);
        tree.finish(started);
        for (int i = 0; i < files; ++i)
        {
            std::string name = "d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".cpp";
            std::string text = tree.read(name);
            bool whole = text == raw || text == indented;
            // A file killed in its rewrite has its old text kept beside it.
            if (!whole && i % 10 == 0)
                whole = tree.read("d" + std::to_string(i % 7) + "/.f" + std::to_string(i) + ".cpp.pelorn-keep") == raw;
            EXPECT_TRUE(whole) << name << " after kill " << k;
            if (text == indented && tree.exists(name + ".orig"))
            {
                EXPECT_EQ(tree.read(name + ".orig"), raw) << name;
            }
        }
    }
    ToolRun run = tree.run({"--options=none", "--suffix=.orig", jobs, "--quiet", "-r", "*.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    for (int i = 0; i < files; ++i)
    {
        std::string name = "d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".cpp";
        EXPECT_EQ(tree.read(name), indented) << name;
        EXPECT_EQ(tree.read(name + ".orig"), raw) << name;
        if (i % 10 == 0)
        {
            EXPECT_EQ(tree.read(name + ".link"), indented) << name;
        }
    }
    for (int d = 0; d < 7; ++d)
    {
        for (const std::string& name : tree.list("d" + std::to_string(d)))
            EXPECT_FALSE(isLeftover(name)) << name;
    }
}

TEST(Recovery, RunsKilledAtRandomLeaveEveryFileWhole)
{
    unsigned seed = static_cast<unsigned>(std::random_device()());
    SCOPED_TRACE("seed " + std::to_string(seed));
    killAtRandom("--jobs=1", seed);
    killAtRandom("--jobs=" + std::to_string(std::max(2u, std::thread::hardware_concurrency())), seed);
}

}  // namespace
}  // namespace test
}  // namespace pelorn
