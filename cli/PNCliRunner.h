// Formats the files on worker threads and reports on the main thread, in the
// order the files were named.
#pragma once

#include <string>
#include <vector>

#include "PNCliFormatFile.h"

namespace pelorn
{
namespace cli
{

// How the files that would change are reported.
enum class ReportFormat
{
    Files,  // "Would format  FILE"
    Lines,  // "FILE:LINE: would be reformatted" per change
    Github  // a GitHub Actions warning per change
};

struct RunMode
{
    unsigned jobs = 1;
    bool diff = false;    // print diffs instead of report lines
    bool color = false;   // the diffs coloured
    bool check = false;   // list only the files that would change
    bool dryRun = false;  // write nothing
    bool quiet = false;   // no summary
    ReportFormat report = ReportFormat::Files;
};

struct RunTotals
{
    size_t formatted = 0;
    size_t unchanged = 0;
    size_t lines = 0;
    bool failed = false;
};

RunTotals runFiles(const std::vector<FileTask>& tasks, const RunMode& mode);

// The report of a text refused for path, ended by "\n".
std::string refusalText(const std::string& path, const Refusal& refusal);

// The closing summary line.
std::string summaryText(const RunTotals& totals, double seconds);

}  // namespace cli
}  // namespace pelorn
