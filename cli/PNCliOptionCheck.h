// Checks formatting options against the option catalogue before anything is
// formatted, so that a rejected option stops the run with nothing written.
#pragma once

#include <string>
#include <vector>

namespace pelorn
{
namespace cli
{

class OptionCheck
{
public:
    // Cuts an options text into option strings: space, tab, comma and line
    // feed separate them, '#' starts a comment that runs to the line's end.
    std::vector<std::string> cut(const std::string& text) const;
    // Runs the driver with this one option string (with its dashes) over an
    // empty text; adds the text of every single option the catalogue
    // rejects to rejected.
    void check(const std::string& optionString, std::vector<std::string>& rejected) const;
};

}  // namespace cli
}  // namespace pelorn
