// --print-options: the options a file is formatted with, one per line in
// options-file syntax, each with a comment naming where it comes from, so
// that the output can be saved as a .pelornrc.
#pragma once

#include <string>
#include <vector>

#include "PNCliArguments.h"
#include "PNCliOptionsFile.h"

namespace pelorn
{
namespace cli
{

// The options in force for the file at path: those of the options files
// (in the order they apply, null ones skipped), then the command line's,
// then the defaults no source changed (the indent, no backup, and, as a
// comment, the language of the file name).
std::string optionsInForce(const std::vector<const OptionsFile*>& files, const OptionCheck& check,
                           const CommandLine& line, const std::string& path);

}  // namespace cli
}  // namespace pelorn
