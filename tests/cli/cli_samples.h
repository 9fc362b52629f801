// Source texts whose formatted form is plain: a function whose body line
// lacks its indentation, and the same function indented by four spaces
// (what the formatter makes of it with no options).
#pragma once

#include <string>

namespace pelorn
{
namespace test
{

const std::string kRaw = "int f() {\nreturn 0;\n}\n";
const std::string kIndented = "int f() {\n    return 0;\n}\n";
// kRaw with the allman style: the brace broken onto its own line.
const std::string kAllman = "int f()\n{\n    return 0;\n}\n";

// kRaw with the body indented by n spaces.
inline std::string indentedBy(int n)
{
    return "int f() {\n" + std::string(static_cast<size_t>(n), ' ') + "return 0;\n}\n";
}

}  // namespace test
}  // namespace pelorn
