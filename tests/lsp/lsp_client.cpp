// The scripted client's process and pipe handling.
#include "lsp_client.h"

#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace pelorn
{
namespace test
{

namespace
{

// Long enough for a loaded machine; only a hang reaches it.
const int g_waitMilliseconds = 60000;

int removeEntry(const char* path, const struct stat*, int type, struct FTW*)
{
    return type == FTW_DP ? rmdir(path) : unlink(path);
}

}  // namespace

ScratchProject::ScratchProject()
{
    char pattern[] = "/tmp/pelorn-lsp-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    rootPath = pattern;
    mkdir((rootPath + "/.git").c_str(), 0755);
    mkdir((rootPath + "/home").c_str(), 0755);
}

ScratchProject::~ScratchProject()
{
    nftw(rootPath.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void ScratchProject::write(const std::string& relative, const std::string& bytes) const
{
    std::string full = path(relative);
    for (size_t slash = full.find('/', rootPath.size() + 1); slash != std::string::npos;
         slash = full.find('/', slash + 1))
        mkdir(full.substr(0, slash).c_str(), 0755);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ScratchProject::read(const std::string& relative) const
{
    std::ifstream in(path(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::string& folder,
                             const std::string& home)
{
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    std::string errPath = folder + "/server-stderr.txt";
    child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0)
    {
        dup2(in[0], 0);
        dup2(out[1], 1);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0)
            dup2(err, 2);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        setenv("HOME", home.c_str(), 1);
        unsetenv("PELORN_OPTIONS");
        setenv("LC_ALL", "C", 1);
        std::vector<char*> argv;
        std::vector<std::string> copy = args;
        for (std::string& arg : copy)
            argv.push_back(&arg[0]);
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toServer = in[1];
    fromServer = out[0];
    signal(SIGPIPE, SIG_IGN);
}

ServerProcess::~ServerProcess()
{
    closeInput();
    if (child > 0)
        wait();
    if (fromServer >= 0)
        close(fromServer);
}

void ServerProcess::sendRaw(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t n = ::write(toServer, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

std::string ServerProcess::framed(const nlohmann::json& message)
{
    std::string body = message.dump();
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

nlohmann::json ServerProcess::receive()
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_waitMilliseconds);
    while (true)
    {
        size_t end = pending.find("\r\n\r\n");
        if (end != std::string::npos)
        {
            size_t at = pending.find("Content-Length: ");
            size_t length = at < end ? std::stoul(pending.substr(at + 16, end - at - 16)) : 0;
            if (pending.size() >= end + 4 + length)
            {
                std::string body = pending.substr(end + 4, length);
                pending.erase(0, end + 4 + length);
                return nlohmann::json::parse(body);
            }
        }
        long left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return nlohmann::json();
        struct pollfd ready = {fromServer, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left)) <= 0)
            continue;
        char buffer[65536];
        ssize_t n = ::read(fromServer, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return nlohmann::json();
        pending.append(buffer, static_cast<size_t>(n));
    }
}

void ServerProcess::closeInput()
{
    if (toServer >= 0)
    {
        close(toServer);
        toServer = -1;
    }
}

int ServerProcess::wait()
{
    if (child <= 0)
        return -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_waitMilliseconds);
    int status = 0;
    while (true)
    {
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            child = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    child = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace test
}  // namespace pelorn
