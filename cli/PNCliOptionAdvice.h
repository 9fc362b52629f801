// What the tool says about an option it rejects: the values that are valid,
// or the known option nearest to one it does not know.
#pragma once

#include <string>

namespace pelorn
{
namespace cli
{

// The line for one rejected option (as rejected: without its dashes), such
// as "--style=google: unknown style (allman, ...)", "-s99: indent must be 2
// to 20" or "--pad-oprr: unknown option, did you mean --pad-oper?"; the
// option as it stands when there is nothing to add.
std::string optionAdvice(const std::string& rejected);

}  // namespace cli
}  // namespace pelorn
