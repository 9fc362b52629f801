// The command line: the tool's own options, the formatting options of the
// catalogue in their long and short forms, and the files and patterns.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PNCliOptionCheck.h"
#include "PNCliReport.h"
#include "PNCliSettings.h"

namespace pelorn
{
namespace cli
{

struct CommandLine
{
    FileToolSettings tool;
    // The formatting options, each as an option string with its dashes.
    std::vector<std::string> formatOptions;
    std::vector<std::string> files;
    bool standardInput = false;  // "-" was given
    bool recursive = false;
    bool dryRun = false;
    bool check = false;
    bool diff = false;
    ReportFormat report = ReportFormat::Files;
    ColorChoice color = ColorChoice::Auto;
    bool noVerify = false;  // no token check before writing
    bool help = false;
    bool version = false;
    bool lsp = false;  // serve as a language server
    unsigned jobs = 0;  // 0: one per processor
    std::optional<std::string> optionsFile;  // "none": no options file
    std::optional<std::string> assumeFilename;
    // --changed[=REV]: the revision the changes are taken against.
    std::optional<std::string> changedSince;
    bool staged = false;
    bool noIgnore = false;
    bool printOptions = false;  // --no-ignore: recursion takes git's ignored files too
    // --lines=A:B ranges, in the order given; empty: every line.
    std::vector<std::pair<size_t, size_t>> lineRanges;
    // Options neither the tool nor the catalogue accepts, without dashes.
    std::vector<std::string> rejected;
    // An option that needs a file name and has none, as written.
    std::string missingFilename;
};

void parseCommandLine(int argc, const char* const* argv, const OptionCheck& check, CommandLine& line);

}  // namespace cli
}  // namespace pelorn
