// Options files are read only when they are regular files of at most 1 MB:
// a FIFO would hang the run, a device would read without end. Anything else
// is reported with its path, and the run stops.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli_harness.h"
#include "cli_samples.h"

namespace pelorn
{
namespace test
{
namespace
{

const std::string kTerminated = "\nPelorn has terminated\n";

// A file of comment lines of exactly size bytes.
std::string commentsOf(size_t size)
{
    std::string line = "# " + std::string(61, 'x') + "\n";
    std::string text;
    while (text.size() + line.size() < size)
        text += line;
    text += std::string(size - text.size() - 1, '#') + "\n";
    return text;
}

TEST(OptionsFileReading, OnlyRegularFilesUpToOneMegabyteAreRead)
{
    enum Kind
    {
        Fifo,
        DeviceLink,
        TooBig,
        Folder
    };
    struct Case
    {
        const char* name;
        Kind kind;
        std::string message;
    } cases[] = {
        {"FIFO", Fifo, "Options file is not a regular file"},
        {"link to /dev/zero", DeviceLink, "Options file is not a regular file"},
        {"one byte beyond 1 MB", TooBig, "Options file is larger than 1 MB"},
        {"folder", Folder, "Options file is not a regular file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempTree tree;
        tree.write("w/a.cpp", kRaw);
        // Where the file is met: named by --options, by PELORN_OPTIONS, as
        // the project file of a file formatted, and of the editor's filter.
        struct Place
        {
            std::string file;  // relative to the tree
            std::vector<std::string> args;
            std::map<std::string, std::string> env;
            bool filter;
        } places[] = {
            {"opts", {"--options=opts", "w/a.cpp"}, {}, false},
            {"opts", {"w/a.cpp"}, {{"PELORN_OPTIONS", tree.path("opts")}}, false},
            {"w/.pelornrc", {"w/a.cpp"}, {}, false},
            {"w/.pelornrc", {"--assume-filename=w/x.cpp"}, {}, true},
        };
        for (const Place& place : places)
        {
            SCOPED_TRACE(place.file + (place.filter ? " filter" : ""));
            std::string path = tree.path(place.file);
            switch (c.kind)
            {
            case Fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
                break;
            case DeviceLink:
                ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
                break;
            case TooBig:
                tree.write(place.file, commentsOf((1u << 20) + 1));
                break;
            case Folder:
                ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
                break;
            }
            if (c.kind == Folder && place.file == "w/.pelornrc")
            {
                // A folder of that name is no project file: the search goes on.
                rmdir(path.c_str());
                continue;
            }
            RunOptions opts;
            opts.env = place.env;
            opts.input = kRaw;
            ToolRun run = tree.run(place.args, opts);
            std::string shown = place.args[0] == "--options=opts" ? "opts" : path;
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, c.message + " " + shown + "\n" + kTerminated);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(tree.read("w/a.cpp"), kRaw);
            if (c.kind == Folder)
                rmdir(path.c_str());
            else
                unlink(path.c_str());
        }
    }
}

TEST(OptionsFileReading, AFileOfExactlyOneMegabyteIsRead)
{
    TempTree tree;
    tree.write("w/a.cpp", kRaw);
    tree.write("opts", "indent=spaces=2\n" + commentsOf((1u << 20) - 16));
    ASSERT_EQ(tree.status("opts").st_size, 1 << 20);
    ToolRun run = tree.run({"--options=opts", "w/a.cpp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tree.read("w/a.cpp"), indentedBy(2));
}

}  // namespace
}  // namespace test
}  // namespace pelorn
