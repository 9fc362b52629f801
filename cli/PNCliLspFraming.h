// The base protocol of a language server: each message is a header block
// ("Content-Length: N", optionally "Content-Type: ...", each line ended by
// CR LF, the block by an empty line) followed by N bytes of JSON.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pelorn
{
namespace cli
{

// A message as framed: its body, or what was wrong with its framing.
struct FramedMessage
{
    std::string body;
    std::string framingError;  // not empty: the header block was refused
};

class MessageReader
{
public:
    // The largest body accepted, in bytes; a larger one is skipped.
    static const size_t g_maxBody = 64u << 20;
    // The longest header block accepted.
    static const size_t g_maxHeader = 8192;

    // read fills a buffer as read(2) does (bytes, 0 at the end, -1 on an
    // error); ready, when given, says without waiting whether more input is
    // there to read.
    MessageReader(std::function<ssize_t(char*, size_t)> read, std::function<bool()> ready);

    // Waits for at least one complete message (or refused header block) and
    // appends it, with every other one that is complete in what can be read
    // without waiting. False when the input has ended and nothing was added.
    bool next(std::vector<FramedMessage>& out);

private:
    bool fill();
    void takeComplete(std::vector<FramedMessage>& out);
    bool takeHeader(std::vector<FramedMessage>& out);

    std::function<ssize_t(char*, size_t)> read;
    std::function<bool()> ready;
    std::string pending;  // bytes read and not yet taken
    size_t bodySize = 0;  // of the message whose header was taken
    bool inBody = false;
    size_t skipping = 0;  // bytes of a refused body still to drop
    bool ended = false;
};

// Writes one message with its header; false when the output failed.
bool writeMessage(int fd, const std::string& body);

}  // namespace cli
}  // namespace pelorn
