// Latency of the language server: a 2,000-line file, every line of it
// needing work, is opened in `pelorn --lsp` and formatted again and again;
// the time from sending the request (after the whole text as a change) to
// the reply is measured. The goal is under 50 ms.
//
//   build/bench/lsp_latency [ROUNDS] [PATH-TO-PELORN]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "texts.h"

namespace
{

using nlohmann::json;
using Clock = std::chrono::steady_clock;

int g_toServer = -1;
int g_fromServer = -1;
std::string g_pending;

void send(const json& message)
{
    std::string body = message.dump();
    std::string bytes = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t n = write(g_toServer, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
        {
            fprintf(stderr, "lsp_latency: the server stopped reading\n");
            exit(1);
        }
        done += static_cast<size_t>(n);
    }
}

json receive()
{
    while (true)
    {
        size_t end = g_pending.find("\r\n\r\n");
        if (end != std::string::npos)
        {
            size_t length = std::stoul(g_pending.substr(16, end - 16));
            if (g_pending.size() >= end + 4 + length)
            {
                json message = json::parse(g_pending.substr(end + 4, length));
                g_pending.erase(0, end + 4 + length);
                return message;
            }
        }
        char buffer[65536];
        ssize_t n = read(g_fromServer, buffer, sizeof buffer);
        if (n <= 0)
        {
            fprintf(stderr, "lsp_latency: the server ended\n");
            exit(1);
        }
        g_pending.append(buffer, static_cast<size_t>(n));
    }
}

// 2,000 lines of C, none of them indented.
std::string messyText()
{
    std::string nested = pelorn::bench::nestedC(200000);
    std::string text;
    size_t lines = 0;
    size_t start = 0;
    while (lines < 2000 && start < nested.size())
    {
        size_t end = nested.find('\n', start);
        std::string line = nested.substr(start, end - start);
        line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
        text += line + "\n";
        ++lines;
        start = end + 1;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    std::string tool = argc > 2 ? argv[2] : PELORN_TOOL;
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return 1;
    pid_t child = fork();
    if (child == 0)
    {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        execl(tool.c_str(), tool.c_str(), "--lsp", "--options=none", static_cast<char*>(nullptr));
        _exit(127);
    }
    signal(SIGPIPE, SIG_IGN);
    close(in[0]);
    close(out[1]);
    g_toServer = in[1];
    g_fromServer = out[0];

    std::string text = messyText();
    std::string uri = "untitled:latency.c";
    send({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}});
    receive();
    send({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", json::object()}});
    send({{"jsonrpc", "2.0"},
          {"method", "textDocument/didOpen"},
          {"params", {{"textDocument", {{"uri", uri}, {"languageId", "c"}, {"version", 1}, {"text", text}}}}}});

    std::vector<double> times;
    size_t edits = 0;
    for (int round = 1; round <= rounds; ++round)
    {
        Clock::time_point start = Clock::now();
        send({{"jsonrpc", "2.0"},
              {"method", "textDocument/didChange"},
              {"params", {{"textDocument", {{"uri", uri}, {"version", round + 1}}}, {"contentChanges", {{{"text", text}}}}}}});
        send({{"jsonrpc", "2.0"},
              {"id", round},
              {"method", "textDocument/formatting"},
              {"params", {{"textDocument", {{"uri", uri}}}, {"options", {{"tabSize", 4}, {"insertSpaces", true}}}}}});
        json reply = receive();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        edits = reply["result"].size();
    }
    send({{"jsonrpc", "2.0"}, {"id", rounds + 1}, {"method", "shutdown"}});
    receive();
    send({{"jsonrpc", "2.0"}, {"method", "exit"}});
    int status = 0;
    waitpid(child, &status, 0);

    std::sort(times.begin(), times.end());
    double median = times[times.size() / 2];
    printf("lsp_latency: 2000 lines, %zu bytes, %zu edits per reply, %d rounds\n", text.size(), edits, rounds);
    printf("  change + formatting reply: min %.2f ms, median %.2f ms, max %.2f ms (goal: under 50 ms)\n",
           times.front(), median, times.back());
    return median < 50.0 ? 0 : 1;
}
