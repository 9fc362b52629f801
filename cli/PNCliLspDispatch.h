// The language server's JSON-RPC side: each message read is classified
// (request, notification, response), checked against the server's state
// (before initialize, running, shut down) and handed to its method; every
// request gets exactly one reply, with the protocol's error codes for what
// cannot be done.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PNCliArguments.h"
#include "PNCliLspDocuments.h"
#include "PNCliLspFraming.h"
#include "PNCliLspOptions.h"

namespace pelorn
{
namespace cli
{

class LspDispatch
{
public:
    // send writes one message body to the client.
    LspDispatch(const CommandLine& line, std::function<void(const std::string&)> send);

    // Handles messages read together, in order. A cancellation among them
    // applies to a request before it that has not been answered yet.
    void handle(std::vector<FramedMessage>& batch);

    // exit was received: the server ends with exitStatus().
    bool exiting() const { return exitReceived; }
    // 0 after shutdown, 1 when the client ended the server without it.
    int exitStatus() const { return shutdownReceived ? 0 : 1; }

private:
    void handleOne(const nlohmann::json& message);
    void request(const nlohmann::json& id, const std::string& method, const nlohmann::json& params);
    void notification(const std::string& method, const nlohmann::json& params);

    nlohmann::json initialize(const nlohmann::json& params);
    void initialized();
    // Replies to a formatting request, with edits or with why there are
    // none (shown to the user as well).
    void formatting(const nlohmann::json& id, const std::string& method, const nlohmann::json& params);
    void didOpen(const nlohmann::json& params);
    void didChange(const nlohmann::json& params);

    void reply(const nlohmann::json& id, nlohmann::json result);
    void replyError(const nlohmann::json& id, int code, const std::string& text);
    void notify(const std::string& method, nlohmann::json params);
    void showError(const std::string& text);
    void write(const nlohmann::json& message);

    std::function<void(const std::string&)> send;
    DocumentOptions options;
    Documents documents;
    std::set<std::string> cancelled;  // ids of requests in the batch, as JSON
    bool initializeReceived = false;
    bool shutdownReceived = false;
    bool exitReceived = false;
    bool watchFiles = false;  // the client lets the server register watchers
};

}  // namespace cli
}  // namespace pelorn
