// The test harness: temporary trees and runs of the tool.
#include "cli_harness.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pelorn
{
namespace test
{

namespace
{

int removeEntry(const char* path, const struct stat*, int type, struct FTW*)
{
    if (type == FTW_DP)
        return rmdir(path);
    return unlink(path);
}

// Folders a test made read-only must be writable again to be removed.
int unlockEntry(const char* path, const struct stat* info, int type, struct FTW*)
{
    if (type == FTW_D || type == FTW_DNR)
        chmod(path, info->st_mode | S_IRWXU);
    return 0;
}

void makeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string readTextFile(const std::string& path)
{
    return slurp(path);
}

TempTree::TempTree()
{
    char pattern[] = "/tmp/pelorn-cli-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    rootPath = pattern;
    ioPath = rootPath + "-io";
    mkdir(ioPath.c_str(), 0755);
    mkdir((rootPath + "/.git").c_str(), 0755);
    mkdir(home().c_str(), 0755);
}

TempTree::~TempTree()
{
    nftw(rootPath.c_str(), unlockEntry, 16, FTW_PHYS);
    nftw(rootPath.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    nftw(ioPath.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void TempTree::write(const std::string& relative, const std::string& bytes) const
{
    std::string full = path(relative);
    makeFolders(full);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + full);
}

std::string TempTree::read(const std::string& relative) const
{
    return slurp(path(relative));
}

bool TempTree::exists(const std::string& relative) const
{
    struct stat info;
    return lstat(path(relative).c_str(), &info) == 0;
}

struct stat TempTree::status(const std::string& relative) const
{
    struct stat info;
    memset(&info, 0, sizeof info);
    lstat(path(relative).c_str(), &info);
    return info;
}

void TempTree::setTime(const std::string& relative, long seconds) const
{
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = seconds;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    utimensat(AT_FDCWD, path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW);
}

std::vector<std::string> TempTree::list(const std::string& relative) const
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(path(relative).c_str()))
    {
        while (const dirent* entry = readdir(dir))
        {
            if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

ToolRun TempTree::run(const std::vector<std::string>& args, const RunOptions& opts) const
{
    std::vector<std::string> command = {opts.tool.empty() ? std::string(PELORN_TOOL) : opts.tool};
    command.insert(command.end(), args.begin(), args.end());
    return runProgram(command, opts);
}

ToolRun TempTree::runProgram(const std::vector<std::string>& command, const RunOptions& opts) const
{
    std::string inPath = ioPath + "/stdin";
    std::string outPath = ioPath + "/stdout";
    std::string errPath = ioPath + "/stderr";
    {
        std::ofstream in(inPath, std::ios::binary | std::ios::trunc);
        in << opts.input;
    }

    std::map<std::string, std::string> env = {
        {"PATH", "/usr/bin:/bin"}, {"HOME", home()}, {"LC_ALL", "C"}};
    for (const auto& entry : opts.env)
        env[entry.first] = entry.second;
    std::vector<std::string> envText;
    for (const auto& entry : env)
        envText.push_back(entry.first + "=" + entry.second);

    std::vector<std::string> argText = command;
    std::vector<char*> argv, envp;
    for (std::string& a : argText)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    for (std::string& e : envText)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string cwd = opts.cwd.empty() ? rootPath : path(opts.cwd);

    pid_t child = fork();
    if (child == 0)
    {
        int in = open(inPath.c_str(), O_RDONLY);
        int feed[2];
        if (opts.inputThroughPipe && in >= 0 && pipe(feed) == 0)
        {
            // A writer process copies the input into the pipe the tool reads.
            if (fork() == 0)
            {
                close(feed[0]);
                char buffer[4096];
                ssize_t got;
                while ((got = ::read(in, buffer, sizeof buffer)) > 0)
                {
                    if (::write(feed[1], buffer, static_cast<size_t>(got)) != got)
                        _exit(1);
                }
                _exit(0);
            }
            close(feed[1]);
            close(in);
            in = feed[0];
        }
        int out = -1;
        int ends[2];
        if (!opts.outputDevice.empty())
            out = open(opts.outputDevice.c_str(), O_WRONLY);
        else if (!opts.closedOutput)
            out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        else if (pipe(ends) == 0 && close(ends[0]) == 0)
            out = ends[1];
        // A signal the test runner ignores would be ignored by the tool too.
        signal(SIGPIPE, SIG_DFL);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0
            || chdir(cwd.c_str()) != 0)
            _exit(127);
        if (opts.fileSizeLimit >= 0)
        {
            // Writes beyond the limit fail with EFBIG instead of killing the tool.
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit;
            limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(opts.fileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (opts.openFileLimit >= 0)
        {
            struct rlimit limit;
            limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(opts.openFileLimit);
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ToolRun result;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child)
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    bool captured = !opts.closedOutput && opts.outputDevice.empty();
    result.out = captured ? slurp(outPath) : std::string();
    result.err = slurp(errPath);
    return result;
}

bool runningAsRoot()
{
    return geteuid() == 0;
}

}  // namespace test
}  // namespace pelorn
