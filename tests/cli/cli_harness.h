// Runs the built tool on temporary trees and captures what it does.
#pragma once

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

namespace pelorn
{
namespace test
{

struct ToolRun
{
    int status = -1;  // exit status, or 128 + signal
    std::string out;
    std::string err;
};

struct RunOptions
{
    std::string input;                        // standard input
    bool inputThroughPipe = false;            // given through a pipe, not a file
    std::string cwd;                          // relative to the tree; empty: the tree
    std::map<std::string, std::string> env;   // added to PATH, HOME, LC_ALL
    long fileSizeLimit = -1;                  // bytes; -1: none
    long openFileLimit = -1;                  // descriptors; -1: as inherited
    bool closedOutput = false;                // standard output: a pipe nobody reads
    std::string outputDevice;                 // standard output: this file (/dev/full)
    std::string tool;                         // the tool run; empty: build/pelorn
};

// A directory under /tmp with a .git folder (so that no options file above
// it is ever read) and an empty home folder, removed at the end.
class TempTree
{
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return rootPath; }
    std::string path(const std::string& relative) const { return rootPath + "/" + relative; }
    std::string home() const { return rootPath + "/home"; }

    // Creates the file (and its folders) with exactly these bytes.
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    struct stat status(const std::string& relative) const;
    // Sets both times of the file to the given seconds since the epoch.
    void setTime(const std::string& relative, long seconds) const;
    // The names in the folder, sorted, without "." and "..".
    std::vector<std::string> list(const std::string& relative) const;

    // Runs the tool with the arguments, in the tree (or opts.cwd below it).
    ToolRun run(const std::vector<std::string>& args, const RunOptions& opts = RunOptions()) const;
    // Runs another program the same way: command[0] is its full path.
    ToolRun runProgram(const std::vector<std::string>& command, const RunOptions& opts = RunOptions()) const;

private:
    std::string rootPath;
    std::string ioPath;
};

// The bytes of a file outside any tree (empty when it cannot be read).
std::string readTextFile(const std::string& path);

// True when the tests run as root, where permissions do not hold.
bool runningAsRoot();

}  // namespace test
}  // namespace pelorn
