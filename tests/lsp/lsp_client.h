// A scripted client: runs the built tool as a language server on pipes and
// exchanges framed messages with it, and a scratch project to serve.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pelorn
{
namespace test
{

// A folder under /tmp holding .git (so no options file above it counts) and
// an empty home folder; removed at the end.
class ScratchProject
{
public:
    ScratchProject();
    ~ScratchProject();
    ScratchProject(const ScratchProject&) = delete;
    ScratchProject& operator=(const ScratchProject&) = delete;

    const std::string& root() const { return rootPath; }
    std::string path(const std::string& relative) const { return rootPath + "/" + relative; }
    std::string uri(const std::string& relative) const { return "file://" + path(relative); }
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

private:
    std::string rootPath;
};

// Runs a program in a folder with HOME set to home, standard input and output
// on pipes to the caller, standard error to a file in the folder.
class ServerProcess
{
public:
    ServerProcess(const std::vector<std::string>& args, const std::string& folder, const std::string& home);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Writes the bytes as they are, in one write.
    void sendRaw(const std::string& bytes);
    // The message framed.
    static std::string framed(const nlohmann::json& message);
    void send(const nlohmann::json& message) { sendRaw(framed(message)); }

    // The next message from the server; a null json when none comes within
    // a generous time or the output ended.
    nlohmann::json receive();
    // Closes the server's input.
    void closeInput();
    // Waits for the server to end; its exit status, or -1 when it does not
    // end within a generous time (it is then killed).
    int wait();

private:
    pid_t child = -1;
    int toServer = -1;
    int fromServer = -1;
    std::string pending;
};

}  // namespace test
}  // namespace pelorn
