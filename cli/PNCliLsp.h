// pelorn --lsp: the language server on standard input and output.
#pragma once

#include "PNCliArguments.h"

namespace pelorn
{
namespace cli
{

// Serves until the client sends exit or closes the input; returns the exit
// status: 0 when the client asked for shutdown first, else 1.
int runLanguageServer(const CommandLine& line);

}  // namespace cli
}  // namespace pelorn
