// The base protocol's framing over input that arrives in arbitrary pieces.
#include <gtest/gtest.h>

#include <cstring>

#include "PNCliLspFraming.h"

namespace pelorn
{
namespace cli
{
namespace
{

std::string framed(const std::string& body)
{
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Hands the input out in pieces of the given sizes (the last size repeats).
struct ScriptedInput
{
    std::string bytes;
    std::vector<size_t> pieces;
    size_t at = 0;
    size_t piece = 0;

    ssize_t read(char* buffer, size_t size)
    {
        if (at == bytes.size())
            return 0;
        size_t want = pieces[std::min(piece, pieces.size() - 1)];
        ++piece;
        size_t n = std::min({want, size, bytes.size() - at});
        memcpy(buffer, bytes.data() + at, n);
        at += n;
        return static_cast<ssize_t>(n);
    }
};

// Every message and refusal the reader gives for the input, "!" marking a
// refused header block.
std::vector<std::string> readAll(ScriptedInput& input, bool ready)
{
    MessageReader reader([&input](char* buffer, size_t size) { return input.read(buffer, size); },
                         ready ? std::function<bool()>([&input] { return input.at < input.bytes.size(); })
                               : std::function<bool()>());
    std::vector<std::string> got;
    std::vector<FramedMessage> batch;
    while (reader.next(batch))
    {
        for (FramedMessage& message : batch)
            got.push_back(message.framingError.empty() ? message.body : "!" + message.framingError);
        batch.clear();
    }
    return got;
}

TEST(LspFraming, MessagesSplitAnywhereOrJoinedInOneRead)
{
    std::string bodies[] = {"{\"a\":1}", "{\"b\":\"\xC3\xA9\"}", "{}", std::string(70000, ' ')};
    std::string all;
    for (const std::string& body : bodies)
        all += framed(body);
    std::vector<std::string> expected(std::begin(bodies), std::end(bodies));
    for (size_t size : {size_t(1), size_t(2), size_t(7), size_t(23), size_t(65536), size_t(1000000)})
    {
        ScriptedInput input{all, {size}};
        EXPECT_EQ(readAll(input, false), expected) << "pieces of " << size;
        ScriptedInput eager{all, {size}};
        EXPECT_EQ(readAll(eager, true), expected) << "pieces of " << size << ", read ahead";
    }
}

TEST(LspFraming, HeaderForms)
{
    // Other headers, any case of the name, blanks around the value.
    ScriptedInput input{"Content-Type: application/vscode-jsonrpc; charset=utf-8\r\ncontent-length:  2 \r\n\r\n{}",
                        {5}};
    EXPECT_EQ(readAll(input, false), std::vector<std::string>{"{}"});
}

TEST(LspFraming, RefusedHeadersAreReportedAndReadingGoesOn)
{
    struct Case
    {
        const char* name;
        std::string input;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no length", "Content-Type: x\r\n\r\n" + framed("{}"), {"!no Content-Length header", "{}"}},
        {"length not a number", "Content-Length: 1e3\r\n\r\n" + framed("{}"),
         {"!Content-Length is not a number", "{}"}},
        {"negative length", "Content-Length: -2\r\n\r\n" + framed("{}"), {"!Content-Length is not a number", "{}"}},
        {"line without colon", "Content-Length 2\r\n\r\n" + framed("[]"), {"!header line without ':'", "[]"}},
        {"body too large, skipped",
         "Content-Length: " + std::to_string(MessageReader::g_maxBody + 1) + "\r\n\r\n"
             + std::string(MessageReader::g_maxBody + 1, 'x') + framed("{}"),
         {"!message larger than 64 MiB", "{}"}},
        {"header never ends", std::string(MessageReader::g_maxHeader + 100, 'h'), {"!header block too long"}},
        {"input ends inside a body", "Content-Length: 10\r\n\r\n{}", {}},
    };
    for (const Case& c : cases)
    {
        ScriptedInput input{c.input, {4096}};
        EXPECT_EQ(readAll(input, false), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace cli
}  // namespace pelorn
