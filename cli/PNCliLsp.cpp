// The server's loop: read what the client sent, answer, until the end.
#include "PNCliLsp.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "PNCliLspDispatch.h"
#include "PNCliLspFraming.h"
#include "PNCliMessages.h"

namespace pelorn
{
namespace cli
{

int runLanguageServer(const CommandLine& line)
{
    // A client gone away shows as a failed write, not as a signal.
    signal(SIGPIPE, SIG_IGN);
    prepareMessages();
    bool outputFailed = false;
    LspDispatch dispatch(line, [&outputFailed](const std::string& body) {
        if (!outputFailed && !writeMessage(STDOUT_FILENO, body))
            outputFailed = true;
    });
    MessageReader reader([](char* buffer, size_t size) { return ::read(STDIN_FILENO, buffer, size); },
                         [] {
                             struct pollfd input = {STDIN_FILENO, POLLIN, 0};
                             return poll(&input, 1, 0) > 0;
                         });
    std::vector<FramedMessage> batch;
    while (!dispatch.exiting() && !outputFailed)
    {
        if (!reader.next(batch))
            break;
        try
        {
            dispatch.handle(batch);
        }
        catch (const std::exception& error)
        {
            // Out of memory amid a batch: what is left of it is dropped and
            // the server goes on.
            fprintf(stderr, "pelorn --lsp: %s\n", error.what());
            batch.clear();
        }
    }
    // Input that ends without shutdown is a client gone away, as an exit
    // without shutdown is.
    return outputFailed ? 1 : dispatch.exitStatus();
}

}  // namespace cli
}  // namespace pelorn
