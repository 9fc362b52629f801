// The editor's filter cannot always write its output: a full device, a
// reader gone. The run then fails with a message on standard error.
#include <gtest/gtest.h>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

TEST(FilterOutput, AFailedWriteIsReported)
{
    struct Case
    {
        const char* name;
        bool full;  // else a pipe nobody reads
        std::vector<std::string> args;
        std::string input;
        std::string err;
    } cases[] = {
        {"full device", true, {}, kRaw, "Cannot write  <stdout>: No space left on device\n"},
        {"full device, diff", true, {"--diff"}, kRaw, "Cannot write  <stdout>: No space left on device\n"},
        {"full device, unchanged", true, {}, kIndented, "Cannot write  <stdout>: No space left on device\n"},
        {"closed pipe", false, {}, kRaw, "Cannot write  <stdout>: Broken pipe\n"},
        {"closed pipe, long text", false, {}, std::string(), "Cannot write  <stdout>: Broken pipe\n"},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.input.empty())
        {
            for (int i = 0; i < 20000; ++i)
                c.input += kRaw;
        }
        TempTree tree;
        RunOptions opts;
        opts.input = c.input;
        if (c.full)
            opts.outputDevice = "/dev/full";
        else
            opts.closedOutput = true;
        std::vector<std::string> args = {"--options=none"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun run = tree.run(args, opts);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace test
}  // namespace pelorn
