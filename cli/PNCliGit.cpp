// git as a child process, through pipes.
#include "PNCliGit.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace pelorn
{
namespace cli
{

namespace
{

void writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += static_cast<size_t>(put);
    }
}

}  // namespace

std::vector<std::string> plainDiffArgs()
{
    return {"--no-pager",  "-c", "core.quotePath=true", "diff", "--no-color", "--no-ext-diff",
            "--no-textconv", "--no-renames", "--no-relative", "--src-prefix=a/", "--dst-prefix=b/", "-U0"};
}

GitRun runGit(const std::vector<std::string>& args, const std::string& input, bool quietErrors)
{
    GitRun run;
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0)
        return run;
    if (pipe2(out, O_CLOEXEC) != 0)
    {
        close(in[0]);
        close(in[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (quietErrors)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words = {"git"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    pid_t child = -1;
    int spawned = posix_spawnp(&child, "git", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (spawned != 0)
    {
        close(in[1]);
        close(out[0]);
        return run;
    }
    run.started = true;
    // The input goes in on its own thread, so that neither side waits for
    // the other to read.
    std::thread feeder([fd = in[1], &input]() {
        // A git that stops reading must not end the tool by SIGPIPE: the
        // write then fails with EPIPE, the signal being blocked here.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        writeAll(fd, input);
        close(fd);
    });
    char buffer[65536];
    while (true)
    {
        ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        run.out.append(buffer, static_cast<size_t>(got));
    }
    close(out[0]);
    feeder.join();
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace cli
}  // namespace pelorn
