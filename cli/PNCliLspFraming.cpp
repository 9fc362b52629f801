// Reading and writing framed messages.
#include "PNCliLspFraming.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pelorn
{
namespace cli
{

namespace
{

bool sameNoCase(const std::string& a, const char* b)
{
    return a.size() == strlen(b) && strncasecmp(a.c_str(), b, a.size()) == 0;
}

std::string trimmed(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end + 1 - start);
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        ssize_t done = ::write(fd, data, size);
        if (done < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

}  // namespace

MessageReader::MessageReader(std::function<ssize_t(char*, size_t)> readArg, std::function<bool()> readyArg)
    : read(std::move(readArg)), ready(std::move(readyArg))
{
}

bool MessageReader::fill()
{
    char buffer[65536];
    while (true)
    {
        ssize_t got = read(buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            ended = true;
            return false;
        }
        size_t size = static_cast<size_t>(got);
        size_t dropped = 0;
        if (skipping > 0)
        {
            dropped = std::min(skipping, size);
            skipping -= dropped;
        }
        pending.append(buffer + dropped, size - dropped);
        return true;
    }
}

// Takes one header block from pending; false when it is not complete yet.
bool MessageReader::takeHeader(std::vector<FramedMessage>& out)
{
    size_t end = pending.find("\r\n\r\n");
    if (end == std::string::npos)
    {
        if (pending.size() > g_maxHeader)
        {
            FramedMessage refused;
            refused.framingError = "header block too long";
            out.push_back(std::move(refused));
            pending.clear();
        }
        return false;
    }
    std::string block = pending.substr(0, end);
    pending.erase(0, end + 4);

    std::string error;
    bool haveLength = false;
    size_t length = 0;
    size_t start = 0;
    while (start <= block.size() && error.empty())
    {
        size_t stop = block.find("\r\n", start);
        if (stop == std::string::npos)
            stop = block.size();
        std::string line = block.substr(start, stop - start);
        start = stop + 2;
        size_t colon = line.find(':');
        if (colon == std::string::npos)
        {
            error = "header line without ':'";
            break;
        }
        std::string name = trimmed(line.substr(0, colon));
        std::string value = trimmed(line.substr(colon + 1));
        if (!sameNoCase(name, "Content-Length"))
            continue;
        if (value.empty() || value.size() > 12 || value.find_first_not_of("0123456789") != std::string::npos)
        {
            error = "Content-Length is not a number";
            break;
        }
        length = std::stoul(value);
        haveLength = true;
    }
    if (error.empty() && !haveLength)
        error = "no Content-Length header";
    if (error.empty() && length > g_maxBody)
    {
        error = "message larger than " + std::to_string(g_maxBody >> 20) + " MiB";
        size_t here = std::min(length, pending.size());
        pending.erase(0, here);
        skipping = length - here;
    }
    if (!error.empty())
    {
        FramedMessage refused;
        refused.framingError = error;
        out.push_back(std::move(refused));
        return true;
    }
    bodySize = length;
    inBody = true;
    return true;
}

void MessageReader::takeComplete(std::vector<FramedMessage>& out)
{
    while (skipping == 0)
    {
        if (!inBody)
        {
            if (!takeHeader(out))
                return;
            continue;
        }
        if (pending.size() < bodySize)
            return;
        FramedMessage message;
        if (bodySize == pending.size())
            message.body.swap(pending);
        else
        {
            message.body.assign(pending, 0, bodySize);
            pending.erase(0, bodySize);
        }
        inBody = false;
        out.push_back(std::move(message));
    }
}

bool MessageReader::next(std::vector<FramedMessage>& out)
{
    size_t before = out.size();
    takeComplete(out);
    while (out.size() == before)
    {
        if (ended || !fill())
            return false;
        takeComplete(out);
    }
    // What else is already there joins this batch, so that a cancellation
    // sent right after a request is seen before the request is answered.
    while (ready && !ended && ready() && fill())
        takeComplete(out);
    return true;
}

bool writeMessage(int fd, const std::string& body)
{
    std::string header = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    return writeAll(fd, header.data(), header.size()) && writeAll(fd, body.data(), body.size());
}

}  // namespace cli
}  // namespace pelorn
