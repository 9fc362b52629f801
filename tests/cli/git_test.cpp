// --changed and --staged on scratch git repositories, with the real git, a
// user configuration that changes git's diff output in every way it can,
// and the pre-commit hook for staged lines run by the real pre-commit.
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

const std::string kTwo = "int f() {\nreturn 0;\n}\nint g() {\nreturn 1;\n}\n";

// A repository in repo/ of the tree with kTwo committed as a.cpp and
// src/b.cpp; git runs with the tree's home, whose configuration asks for
// colours, no prefixes, relative paths and an external diff.
class Repository
{
public:
    TempTree tree;

    Repository()
    {
        tree.write("home/.gitconfig",
                   "[user]\n\tname = Test\n\temail = test@example.org\n"
                   "[color]\n\tui = always\n[diff]\n\tnoprefix = true\n\trelative = true\n"
                   "\texternal = /bin/false\n\tmnemonicPrefix = true\n[core]\n\tquotePath = false\n"
                   "[init]\n\tdefaultBranch = main\n");
        tree.write("repo/a.cpp", kTwo);
        tree.write("repo/src/b.cpp", kTwo);
        tree.write("repo/notes.txt", "a\n");
        git({"init", "-q"});
        git({"add", "."});
        git({"commit", "-q", "-m", "first"});
    }

    ToolRun git(const std::vector<std::string>& args, const std::string& cwd = "repo") const
    {
        std::vector<std::string> command = {"/usr/bin/git"};
        command.insert(command.end(), args.begin(), args.end());
        RunOptions opts;
        opts.cwd = cwd;
        opts.env["GIT_CONFIG_NOSYSTEM"] = "1";
        ToolRun run = tree.runProgram(command, opts);
        EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
        return run;
    }

    ToolRun pelorn(const std::vector<std::string>& args, const std::string& cwd = "repo") const
    {
        std::vector<std::string> all = {"--options=none"};
        all.insert(all.end(), args.begin(), args.end());
        RunOptions opts;
        opts.cwd = cwd;
        opts.env["GIT_CONFIG_NOSYSTEM"] = "1";
        return tree.run(all, opts);
    }
};

TEST(Git, ChangedFormatsTheAddedAndModifiedLinesOnly)
{
    Repository repo;
    // a.cpp: line 5 modified in the work tree; src/b.cpp: a function added
    // and staged; notes.txt is no source file.
    repo.tree.write("repo/a.cpp", "int f() {\nreturn 0;\n}\nint g() {\nreturn 2;\n}\n");
    repo.tree.write("repo/src/b.cpp", kTwo + "int h() {\nreturn 3;\n}\n");
    repo.tree.write("repo/notes.txt", "b\n");
    repo.git({"add", "src/b.cpp"});

    // From a folder below the top, naming the files from there.
    ToolRun run = repo.pelorn({"--changed", "--report=lines"}, "repo/src");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "../a.cpp:5: would be reformatted\nb.cpp:8: would be reformatted\n");

    run = repo.pelorn({"--changed"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(repo.tree.read("repo/a.cpp"), "int f() {\nreturn 0;\n}\nint g() {\n    return 2;\n}\n");
    EXPECT_EQ(repo.tree.read("repo/src/b.cpp"), kTwo + "int h() {\n    return 3;\n}\n");
    EXPECT_EQ(repo.tree.read("repo/notes.txt"), "b\n");

    // Nothing changed since the work tree: nothing to do.
    repo.git({"add", "."});
    repo.git({"commit", "-q", "-m", "second"});
    run = repo.pelorn({"--changed", "--check"});
    EXPECT_EQ(run.status, 0) << run.err;

    // Against an older revision, and only the files named.
    run = repo.pelorn({"--changed=HEAD~1", "--report=lines", "src"});
    EXPECT_EQ(run.status, 0) << run.out;
    repo.tree.write("repo/src/b.cpp", "int z() {\nreturn 9;\n}\n" + kTwo + "int h() {\n    return 3;\n}\n");
    repo.tree.write("repo/a.cpp", kTwo + "int y() {\nreturn 8;\n}\n");
    run = repo.pelorn({"--changed=HEAD~1", "--report=lines", "src"});
    EXPECT_EQ(run.out, "src/b.cpp:2: would be reformatted\n");
    run = repo.pelorn({"--changed=no-such-revision"});
    EXPECT_EQ(run.status, 2);
    // Names git quotes or ends with a tab in its patch headers.
    for (const std::string& name : {std::string("src/my file.cpp"), std::string("src/gr\xC3\xB6\xC3\x9F" "e.cpp")})
    {
        repo.tree.write("repo/" + name, kTwo);
        repo.git({"add", name});
        repo.git({"commit", "-q", "-m", "named"});
        repo.tree.write("repo/" + name, kTwo + "int z() {\nreturn 4;\n}\n");
        run = repo.pelorn({"--changed", "--report=lines", name});
        EXPECT_EQ(run.out, name + ":8: would be reformatted\n") << name;
        run = repo.pelorn({"--changed", name});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(repo.tree.read("repo/" + name), kTwo + "int z() {\n    return 4;\n}\n") << name;
    }

    run = repo.pelorn({"--changed", "--lines=1:2"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--lines"), std::string::npos) << run.err;
}

TEST(Git, StagedFormatsTheIndexLines)
{
    Repository repo;
    repo.tree.write("repo/a.cpp", "int f() {\nreturn 0;\n}\nint g() {\nreturn 2;\n}\n");
    repo.git({"add", "a.cpp"});
    repo.tree.write("repo/src/b.cpp", "int f() {\nreturn 5;\n}\nint g() {\nreturn 1;\n}\n");

    // Only the staged file is looked at.
    ToolRun run = repo.pelorn({"--staged", "--report=lines"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "a.cpp:5: would be reformatted\n");
    run = repo.pelorn({"--staged"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(repo.tree.read("repo/a.cpp"), "int f() {\nreturn 0;\n}\nint g() {\n    return 2;\n}\n");
    EXPECT_EQ(repo.tree.read("repo/src/b.cpp"), "int f() {\nreturn 5;\n}\nint g() {\nreturn 1;\n}\n");

    // A file with unstaged edits too: refused for writing; --check and
    // --diff read the index's text, not the file.
    repo.tree.write("repo/a.cpp", "int f() {\nreturn 0;\n}\nint g() {\nreturn 2;\n}\nint h;\n");
    run = repo.pelorn({"--staged"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("a.cpp"), std::string::npos) << run.err;
    EXPECT_EQ(repo.tree.read("repo/a.cpp"), "int f() {\nreturn 0;\n}\nint g() {\nreturn 2;\n}\nint h;\n");
    run = repo.pelorn({"--staged", "--diff"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "--- a/a.cpp\n+++ b/a.cpp\n@@ -2,5 +2,5 @@\n return 0;\n }\n int g() {\n"
                       "-return 2;\n+    return 2;\n }\n");
    run = repo.pelorn({"--staged", "--check"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Would format  a.cpp\n1 file would be formatted\n");
}

TEST(Git, OutsideAWorkTreeIsAnError)
{
    TempTree tree;
    // The tree's .git folder is empty: no repository.
    ToolRun run = tree.run({"--options=none", "--changed"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Not in a git work tree"), std::string::npos) << run.err;
    run = tree.run({"--options=none", "--staged", "--check"});
    EXPECT_EQ(run.status, 2);
}

TEST(Git, PreCommitHookFormatsTheStagedLines)
{
    if (access("/usr/bin/pre-commit", X_OK) != 0)
        GTEST_SKIP() << "pre-commit is not installed";
    Repository repo;
    // The hooks repository: this project's hook definitions, committed.
    repo.tree.write("hooks/.pre-commit-hooks.yaml", readTextFile(PELORN_SOURCE_DIR "/.pre-commit-hooks.yaml"));
    repo.git({"init", "-q"}, "hooks");
    repo.git({"add", "."}, "hooks");
    repo.git({"commit", "-q", "-m", "hooks"}, "hooks");
    std::string rev = repo.git({"rev-parse", "HEAD"}, "hooks").out;
    rev.resize(rev.find('\n'));
    repo.tree.write("repo/.pre-commit-config.yaml", "repos:\n  - repo: file://" + repo.tree.path("hooks")
                                                        + "\n    rev: " + rev
                                                        + "\n    hooks:\n      - id: pelorn-staged\n");
    repo.git({"add", ".pre-commit-config.yaml"});
    repo.git({"commit", "-q", "-m", "config"});

    repo.tree.write("repo/a.cpp", "int f() {\nreturn 0;\n}\nint g() {\nreturn 2;\n}\n");
    repo.git({"add", "a.cpp"});
    std::string tool = PELORN_TOOL;
    RunOptions opts;
    opts.cwd = "repo";
    opts.env["GIT_CONFIG_NOSYSTEM"] = "1";
    opts.env["PRE_COMMIT_HOME"] = repo.tree.path("cache");
    opts.env["PATH"] = tool.substr(0, tool.rfind('/')) + ":/usr/bin:/bin";
    ToolRun run = repo.tree.runProgram({"/usr/bin/pre-commit", "run"}, opts);
    // The hook changed the file, which fails the run until it is staged.
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("files were modified by this hook"), std::string::npos) << run.out;
    EXPECT_EQ(repo.tree.read("repo/a.cpp"), "int f() {\nreturn 0;\n}\nint g() {\n    return 2;\n}\n");
    repo.git({"add", "a.cpp"});
    run = repo.tree.runProgram({"/usr/bin/pre-commit", "run"}, opts);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

}  // namespace
}  // namespace test
}  // namespace pelorn
