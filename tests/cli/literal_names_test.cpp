// A name given on the command line that exists is that file, whatever
// characters it holds; only a name that exists as no file is a pattern.
#include <gtest/gtest.h>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

TEST(LiteralNames, AnExistingNameIsNeverAPattern)
{
    struct Case
    {
        std::string named;
        std::vector<std::string> files;      // made with kRaw
        std::vector<std::string> formatted;  // the rest stay raw
        std::vector<std::string> args;       // before the name
    } cases[] = {
        {"[x].c", {"[x].c", "x.c"}, {"[x].c"}, {}},
        {"a*.c", {"a*.c", "ab.c"}, {"a*.c"}, {}},
        {"q?.c", {"q?.c", "qq.c"}, {"q?.c"}, {}},
        {"d[1]/a.c", {"d[1]/a.c", "d1/a.c"}, {"d[1]/a.c"}, {}},
        // Recursion keeps an existing name as it is too.
        {"[x].c", {"[x].c", "x.c", "sub/x.c"}, {"[x].c"}, {"-r"}},
        // A name that is no file stays a pattern.
        {"[x].c", {"x.c"}, {"x.c"}, {}},
        {"a*.c", {"ab.c", "ac.c"}, {"ab.c", "ac.c"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.named + " among " + std::to_string(c.files.size()));
        TempTree tree;
        for (const std::string& file : c.files)
            tree.write(file, kRaw);
        std::vector<std::string> args = {"--options=none", "--suffix=none"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back(c.named);
        ToolRun run = tree.run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        std::string report;
        for (const std::string& file : c.formatted)
            report += "Formatted  " + file + "\n";
        EXPECT_EQ(run.out.substr(0, report.size()), report);
        for (const std::string& file : c.files)
        {
            bool wanted = std::find(c.formatted.begin(), c.formatted.end(), file) != c.formatted.end();
            EXPECT_EQ(tree.read(file), wanted ? kIndented : kRaw) << file;
        }
    }
}

}  // namespace
}  // namespace test
}  // namespace pelorn
