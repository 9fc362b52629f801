// Options on the command line and in options files, and their precedence.
#include <gtest/gtest.h>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

const char* const kTerminated = "\nPelorn has terminated\n";

TEST(CommandLine, RejectedOptionsStopTheRunWithNothingWritten)
{
    TempTree tree;
    tree.write("a.cpp", kRaw);
    // -Zb is the cluster Z, b: only Z is rejected; the tool's bad values are
    // listed in command-line order with the catalogue's.
    ToolRun run = tree.run({"--options=none", "--foo", "-Zb", "--lineend=dos", "--jobs=0", "a.cpp"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("Invalid command line options:\nfoo\nZ\n"
                                   "--lineend=dos: unknown value (windows, linux, macold)\n"
                                   "--jobs=0: jobs must be at least 1\n"
                                   "For help on options type 'pelorn -h'\n")
                           + kTerminated);
    EXPECT_EQ(tree.read("a.cpp"), kRaw);
    EXPECT_FALSE(tree.exists("a.cpp.orig"));
}

TEST(CommandLine, LongAndShortFormsAndClusters)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string expected;
        bool backup;
    } cases[] = {
        {{"--style=allman"}, kAllman, true},
        {{"-A1"}, kAllman, true},
        {{"-s2"}, indentedBy(2), true},
        // The tool's n sits in a cluster with the catalogue's letters.
        {{"-nA1"}, kAllman, false},
        {{"-s3n"}, indentedBy(3), false},
        // Later options win.
        {{"-s2", "--indent=spaces=5"}, indentedBy(5), true},
        // -- ends the options: the file is named after it.
        {{"-n", "--"}, kIndented, false},
    };
    for (const Case& c : cases)
    {
        TempTree tree;
        tree.write("a.cpp", kRaw);
        // A backup is asked for first, so that n is seen to turn it off.
        std::vector<std::string> args = {"--options=none", "--suffix=.orig"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("a.cpp");
        ToolRun run = tree.run(args);
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(tree.read("a.cpp"), c.expected);
        EXPECT_EQ(tree.exists("a.cpp.orig"), c.backup);
    }
}

TEST(CommandLine, VersionAndHelp)
{
    TempTree tree;
    ToolRun run = tree.run({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Pelorn 2.03\n");
    EXPECT_EQ(tree.run({"-V"}).out, "Pelorn 2.03\n");

    run = tree.run({"-h"});
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--style=allman", "--mode=c", "--indent=spaces=N", "--indent=force-tab-x=N", "--pad-oper",
          "--pad-first-paren-out", "--align-reference=", "--max-code-length=N", "--break-after-logical",
          "--options=FILE", "--suffix=none", "--exclude=NAME", "--dry-run", "--check", "--diff", "--no-verify",
          "--jobs=N", "--assume-filename=PATH", "--lineend="})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    EXPECT_EQ(tree.run({"--help"}).out, run.out);
}

TEST(CommandLine, OptionWithoutItsFileName)
{
    TempTree tree;
    ToolRun run = tree.run({"--options=", "a.cpp"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string("Missing filename in --options=\n") + kTerminated);
}

// The tool's own values are paths and names, which may hold a space; an
// option for the catalogue cannot.
TEST(CommandLine, ToolValuesMayHoldSpaces)
{
    TempTree tree;
    tree.write("my dir/.pelornrc", "indent=spaces=3\n");
    tree.write("my opts", "indent=spaces=2\n");
    tree.write("w/a.cpp", kRaw);
    tree.write("w/my gen/b.cpp", kRaw);
    ToolRun run = tree.run({"--options=my opts", "-rn", "--exclude=my gen", "w/*.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tree.read("w/a.cpp"), indentedBy(2));
    EXPECT_EQ(tree.read("w/my gen/b.cpp"), kRaw);
    EXPECT_NE(run.out.find("Exclude  w/my gen\n"), std::string::npos) << run.out;

    RunOptions opts;
    opts.input = kRaw;
    run = tree.run({"--assume-filename=" + tree.path("my dir/x.cpp")}, opts);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, indentedBy(3));
    EXPECT_EQ(run.err, "");

    run = tree.run({"--indent=spaces=2 x", "-s2,p", "w/a.cpp"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string("Invalid command line options:\nindent=spaces=2 x\ns2,p\n"
                                   "For help on options type 'pelorn -h'\n")
                           + kTerminated);
}

// Options files: the default file holds s2, the project file s3, the command
// line s6; the later source wins.
TEST(OptionsFiles, DefaultThenProjectThenCommandLine)
{
    struct Case
    {
        const char* name;
        bool defaultViaEnv;
        bool defaultViaHome;
        bool project;
        bool commandLine;
        int width;
    } cases[] = {
        {"env default", true, false, false, false, 2},
        {"home default", false, true, false, false, 2},
        {"env wins over home", true, true, false, false, 2},
        {"project over default", true, false, true, false, 3},
        {"command line over all", true, false, true, true, 6},
        {"project alone", false, false, true, false, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempTree tree;
        tree.write("w/src/a.cpp", kRaw);
        RunOptions opts;
        if (c.defaultViaEnv)
        {
            tree.write("defaults.txt", "# the default file\nindent=spaces=2\n");
            opts.env["PELORN_OPTIONS"] = tree.path("defaults.txt");
        }
        if (c.defaultViaHome)
            tree.write("home/.pelornrc", c.defaultViaEnv ? "-s9\n" : "--indent=spaces=2\n");
        if (c.project)
            tree.write("w/.pelornrc", "-s3, keep-one-line-blocks\n");
        std::vector<std::string> args = {"-n", "w/src/a.cpp"};
        if (c.commandLine)
            args.insert(args.begin(), "-s6");
        ToolRun run = tree.run(args, opts);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(tree.read("w/src/a.cpp"), indentedBy(c.width));
        // The personal file is not read for a file inside a project.
        bool noticed = (c.defaultViaEnv || c.defaultViaHome) && !c.project;
        std::string notice = "Using default options file "
                             + (c.defaultViaEnv ? tree.path("defaults.txt") : tree.home() + "/.pelornrc")
                             + "\n";
        EXPECT_EQ(run.out.compare(0, notice.size(), notice) == 0, noticed) << run.out;
    }
}

// A project's files come out the same whoever formats them: the personal
// file holds only outside every project; a file named by --options and the
// command line add to the project's options.
TEST(OptionsFiles, ProjectFileReplacesThePersonalFile)
{
    const std::string padded = "int f() {\n    return ( 0 );\n}\n";
    const std::string raw = "int f() {\nreturn (0);\n}\n";
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        bool viaEnv;
        std::string file;
        std::string expected;
    } cases[] = {
        {"home file inside a project", {}, false, "w/a.cpp", "int f() {\n   return (0);\n}\n"},
        {"env file inside a project", {}, true, "w/a.cpp", "int f() {\n   return (0);\n}\n"},
        {"home file outside", {}, false, "v/a.cpp", padded},
        {"named file adds to the project", {"--options=named.txt"}, false, "w/a.cpp",
         "int f() {\n   return ( 0 );\n}\n"},
        {"command line adds to the project", {"--pad-paren-in"}, false, "w/a.cpp",
         "int f() {\n   return ( 0 );\n}\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempTree tree;
        tree.write("w/.pelornrc", "indent=spaces=3\n");
        tree.write("w/a.cpp", raw);
        tree.write("v/a.cpp", raw);
        tree.write("named.txt", "pad-paren-in\n");
        RunOptions opts;
        if (c.viaEnv)
        {
            tree.write("mine.txt", "pad-paren-in\nsuffix=.mine\n");
            opts.env["PELORN_OPTIONS"] = tree.path("mine.txt");
        }
        else
        {
            tree.write("home/.pelornrc", "pad-paren-in\nsuffix=.mine\n");
        }
        std::vector<std::string> args = c.args;
        args.push_back(c.file);
        ToolRun run = tree.run(args, opts);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(tree.read(c.file), c.expected);
        // The personal file's tool options go with it.
        bool personal = c.file == "v/a.cpp";
        EXPECT_EQ(tree.exists(c.file + ".mine"), personal);
        EXPECT_EQ(run.out.find("Using default options file") != std::string::npos, personal) << run.out;

        // Standard input inside the project goes the same way.
        opts.input = raw;
        args.back() = "--assume-filename=" + c.file;
        EXPECT_EQ(tree.run(args, opts).out, c.expected);
    }
}

TEST(OptionsFiles, NoneAndQuietSilenceTheDefaultFile)
{
    TempTree tree;
    tree.write("home/.pelornrc", "indent=spaces=2\n");
    tree.write("w/.pelornrc", "indent=spaces=3\n");
    tree.write("w/a.cpp", kRaw);
    // --options=none reads neither the default nor the project file.
    ToolRun run = tree.run({"--options=none", "-n", "w/a.cpp"});
    EXPECT_EQ(tree.read("w/a.cpp"), kIndented);
    EXPECT_EQ(run.out.find("Using default"), std::string::npos);

    tree.write("w/a.cpp", kRaw);
    run = tree.run({"--quiet", "-n", "w/a.cpp"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(tree.read("w/a.cpp"), indentedBy(3));

    // --options=FILE stands in for the default file.
    tree.write("other.txt", "indent=spaces=5\n");
    tree.write("v/a.cpp", kRaw);
    run = tree.run({"--options=other.txt", "-n", "v/a.cpp"});
    EXPECT_EQ(tree.read("v/a.cpp"), indentedBy(5));
}

TEST(OptionsFiles, ProjectSearchStopsAtTheRepositoryTop)
{
    TempTree tree;
    // w is a repository of its own; the file above it is never read.
    tree.write("w/.git/HEAD", "");
    tree.write(".pelornrc", "bogus-option\n");
    tree.write("w/sub/a.cpp", kRaw);
    ToolRun run = tree.run({"-n", "w/sub/a.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tree.read("w/sub/a.cpp"), kIndented);

    // The repository's own top folder is still searched.
    tree.write("w/.pelornrc", "indent=spaces=2\n");
    tree.write("w/sub/a.cpp", kRaw);
    run = tree.run({"-n", "w/sub/a.cpp"});
    EXPECT_EQ(tree.read("w/sub/a.cpp"), indentedBy(2));
}

TEST(OptionsFiles, DefaultFileIsNotReadAgainAsProjectFile)
{
    TempTree tree;
    // ~/.pelornrc is also the nearest .pelornrc of a file under the home
    // folder; its unmatched exclusion would be noted twice if it were read
    // as both. An options file's exclusion that matches nothing is no error.
    tree.write("home/.pelornrc", "exclude=nothing.c\nindent=spaces=2\n");
    tree.write("home/w/a.cpp", kRaw);
    ToolRun run = tree.run({"-n", "home/w/a.cpp"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    size_t note = run.out.find("Exclude (unmatched)  nothing.c\n");
    EXPECT_NE(note, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Exclude (unmatched)", note + 1), std::string::npos) << run.out;
    EXPECT_EQ(tree.read("home/w/a.cpp"), indentedBy(2));
}

TEST(OptionsFiles, ToolOptionsInAFile)
{
    TempTree tree;
    tree.write("w/.pelornrc", "suffix=none\n--lineend=windows\nformatted\n");
    tree.write("w/a.cpp", kRaw);
    tree.write("w/b.cpp", kIndented);
    ToolRun run = tree.run({"w/a.cpp", "w/b.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tree.read("w/a.cpp"), "int f() {\r\n    return 0;\r\n}\r\n");
    EXPECT_FALSE(tree.exists("w/a.cpp.orig"));
    EXPECT_EQ(run.out.find("Unchanged"), std::string::npos) << run.out;

    // A project file's quiet covers its files, and with them the summary.
    tree.write("q/.pelornrc", "quiet\n");
    tree.write("q/a.cpp", kRaw);
    run = tree.run({"-n", "q/a.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(tree.read("q/a.cpp"), kIndented);
    tree.write("q/a.cpp", kRaw);
    run = tree.run({"-n", "q/a.cpp", "w/b.cpp"});
    EXPECT_EQ(run.out.find("q/a.cpp"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" 1 formatted   1 unchanged   "), std::string::npos) << run.out;

    // The command line wins over the file.
    tree.write("w/a.cpp", kRaw);
    run = tree.run({"--suffix=.old", "--lineend=linux", "w/a.cpp"});
    EXPECT_EQ(tree.read("w/a.cpp"), kIndented);
    EXPECT_EQ(tree.read("w/a.cpp.old"), kRaw);
}

TEST(OptionsFiles, ErrorsStopTheRun)
{
    struct Case
    {
        const char* name;
        const char* projectText;  // null: no project file
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        std::string errorStart;
    } cases[] = {
        {"rejected project option", "indent=spaces=2\nbogus\n-Z\n", {}, {},
         "Invalid option file options:"},
        {"bad tool value", "lineend=dos\n", {}, {}, "Invalid option file options:"},
        // CR LF line ends leave a CR on every option: numbers still read, names do not.
        {"CR LF file", "indent=spaces=2\r\nsuffix=.bak\r\n", {}, {}, "Invalid option file options:"},
        {"missing --options file", nullptr, {"--options=missing.txt"}, {}, "Cannot open options file"},
        {"missing PELORN_OPTIONS file", nullptr, {}, {{"PELORN_OPTIONS", "/nonexistent/x"}},
         "Cannot open options file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempTree tree;
        tree.write("a.cpp", kIndented);
        tree.write("w/a.cpp", kRaw);
        if (c.projectText)
            tree.write("w/.pelornrc", c.projectText);
        std::vector<std::string> args = c.args;
        // The first file is fine; nothing may be written all the same.
        args.push_back("a.cpp");
        args.push_back("w/a.cpp");
        RunOptions opts;
        opts.env = c.env;
        ToolRun run = tree.run(args, opts);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.compare(0, c.errorStart.size(), c.errorStart), 0) << run.err;
        EXPECT_EQ(tree.read("w/a.cpp"), kRaw);
        EXPECT_EQ(run.out.find("Formatted"), std::string::npos);
    }
    TempTree tree;
    tree.write("w/.pelornrc", "indent=spaces=2\nbogus\n-Z\n");
    tree.write("w/a.cpp", kRaw);
    ToolRun run = tree.run({"w/a.cpp"});
    EXPECT_EQ(run.err, "Invalid option file options: " + tree.path("w/.pelornrc")
                           + "\nbogus\nZ\nFor help on options type 'pelorn -h'\n" + kTerminated);
}

}  // namespace
}  // namespace test
}  // namespace pelorn
