// Standard input to standard output: the filter mode used by editors.
#include <gtest/gtest.h>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

// No arguments and a lone "-" must both select the filter. Each form gets a fresh tree, so the
// final listing shows only what that one run left behind.
TEST(Filter, FormatsStandardInputWithACleanStandardError)
{
    for (std::vector<std::string> args : {std::vector<std::string>{}, std::vector<std::string>{"-"}})
    {
        TempTree tree;
        // The default file is applied, but not announced.
        tree.write("home/.pelornrc", "indent=spaces=2\n");
        RunOptions opts;
        opts.input = kRaw;
        ToolRun run = tree.run(args, opts);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, indentedBy(2));
        EXPECT_EQ(run.err, "");
        // The exact listing also catches a backup or temporary file left in the working folder.
        EXPECT_EQ(tree.list(""), (std::vector<std::string>{".git", "home"}));
    }
}

TEST(Filter, LongInputFromAFileOrAPipe)
{
    // Many times the size of one read: the whole text is read either way.
    std::string raw, indented;
    // kRaw is 22 bytes, so the input comes to 220,000 bytes; each formatted copy is four spaces
    // longer, which makes 260,000 expected.
    for (int i = 0; i < 10000; ++i)
    {
        raw += kRaw;
        indented += kIndented;
    }
    TempTree tree;
    for (bool throughPipe : {false, true})
    {
        SCOPED_TRACE(throughPipe ? "pipe" : "file");
        RunOptions opts;
        opts.input = raw;
        opts.inputThroughPipe = throughPipe;
        ToolRun run = tree.run({"--options=none"}, opts);
        EXPECT_EQ(run.status, 0) << run.err;
        // Compared inside EXPECT_TRUE so that a failure prints the two sizes instead of both long
        // texts.
        EXPECT_TRUE(run.out == indented) << run.out.size() << " bytes for " << indented.size();
    }
}

TEST(Filter, AssumedFileNameGivesTheProjectFileAndLanguage)
{
    TempTree tree;
    tree.write("w/.pelornrc", "indent=spaces=3\n");
    RunOptions opts;
    opts.input = kRaw;
    // w/x.cpp is never created: its name alone must lead to w/.pelornrc, whose three spaces then
    // show in the output.
    ToolRun run = tree.run({"--assume-filename=w/x.cpp"}, opts);
    EXPECT_EQ(run.out, indentedBy(3));
    EXPECT_EQ(run.err, "");

    // Without the name the project file is looked for from the current folder.
    opts.cwd = "w";
    EXPECT_EQ(tree.run({}, opts).out, indentedBy(3));

    // foreach is a header in C# only: there add-brackets braces its statement.
    struct Case
    {
        const char* name;
        bool braced;
    } cases[] = {{"x.cs", true}, {"x.java", false}, {"x.cpp", false}, {"x.c", false}};
    for (const Case& c : cases)
    {
        RunOptions in;
        in.input = "void f()\n{\nforeach (x in y)\nb();\n}\n";
        ToolRun lang = tree.run({"--options=none", "-j", std::string("--assume-filename=") + c.name}, in);
        // The input has no brace on the foreach line, so finding one there means that the word was
        // taken as a header.
        EXPECT_EQ(lang.out.find("foreach (x in y) {") != std::string::npos, c.braced) << c.name << lang.out;
    }
    // mode= overrides the name.
    RunOptions in;
    in.input = "void f()\n{\nforeach (x in y)\nb();\n}\n";
    // By the table above x.c alone gives no brace, so a brace here can come only from the mode.
    ToolRun forced = tree.run({"--options=none", "-j", "--mode=cs", "--assume-filename=x.c"}, in);
    EXPECT_NE(forced.out.find("foreach (x in y) {"), std::string::npos) << forced.out;
}

TEST(Filter, ErrorsWriteNothingToStandardOutput)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string errStart;
    } cases[] = {
        {"rejected option", {"--bogus"}, kRaw, "Invalid command line options:\nbogus\n"},
        {"UTF-32", {}, std::string("\xFF\xFE\0\0i\0\0\0", 8), "Cannot process UTF-32 encoding\n"},
    };
    for (const Case& c : cases)
    {
        TempTree tree;
        RunOptions opts;
        opts.input = c.input;
        ToolRun run = tree.run(c.args, opts);
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        // Only the first errStart.size() bytes are compared, so more text may follow; an error
        // output shorter than errStart still counts as different.
        EXPECT_EQ(run.err.compare(0, c.errStart.size(), c.errStart), 0) << c.name << run.err;
    }
}

TEST(Filter, BinaryInputPassesThrough)
{
    TempTree tree;
    RunOptions opts;
    // The length is given because the NUL would end a plain C string after 9 characters: 9 + 1 + 1
    // + 10 + 2 = 23. The body line lacks its indentation, so equal output shows that nothing was
    // formatted.
    opts.input = std::string("int f() {\0\nreturn 0;\n}\n", 23);
    ToolRun run = tree.run({}, opts);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, opts.input);
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace test
}  // namespace pelorn
