// How the tool tells what would change: per file ("Would format  FILE"),
// per change in compiler style or as GitHub Actions annotations, and the
// colours of a diff on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "PNCliRunner.h"

namespace pelorn
{
namespace cli
{

enum class ColorChoice
{
    Auto,
    Always,
    Never
};

// Reads the value of --report= or --color=; false when it is none of them.
bool parseReportFormat(const std::string& value, ReportFormat& format);
bool parseColorChoice(const std::string& value, ColorChoice& choice);

// Whether diffs are coloured: always, never, or (auto) when standard
// output is a terminal and NO_COLOR is not set to a text.
bool colorWanted(ColorChoice choice);

// One line per change, each naming the first line it changes:
// "FILE:LINE: would be reformatted" or "::warning file=FILE,line=LINE::...".
std::string changeReport(const std::string& path, const std::vector<size_t>& lines, ReportFormat format);

// A unified diff with its headers, hunk ranges, removed and added lines in
// the terminal's colours.
std::string colorDiff(const std::string& diff);

// The summary of a run that writes nothing: "N files would be formatted".
std::string wouldFormatSummary(size_t files);

}  // namespace cli
}  // namespace pelorn
