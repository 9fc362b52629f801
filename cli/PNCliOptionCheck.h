// Checks formatting options against the option catalogue before anything is
// formatted, so that a rejected option stops the run with nothing written.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pelorn
{

class PNFormatter;
class PNOptions;

namespace cli
{

class OptionCheck
{
public:
    OptionCheck();
    ~OptionCheck();

    // Cuts an options text into option strings, as the library does.
    std::vector<std::string> cut(const std::string& text);
    // Applies one option string (with its dashes) to a scratch formatter;
    // adds the text of every single option it rejects to rejected.
    void check(const std::string& optionString, std::vector<std::string>& rejected);

private:
    std::unique_ptr<PNFormatter> formatter;
    std::unique_ptr<PNOptions> options;
    size_t errorLength = 0;
};

}  // namespace cli
}  // namespace pelorn
