// Option checking through the library's own options reader and catalogue.
#include "PNCliOptionCheck.h"

#include <sstream>

#include "formatter/PNFormatter.h"
#include "options/PNOptions.h"

namespace pelorn
{
namespace cli
{

namespace
{
// Any header will do: the header line is cut off again below.
const char* const g_checkHeader = "rejected";
}

OptionCheck::OptionCheck()
    : formatter(new PNFormatter()), options(new PNOptions(*formatter))
{
}

OptionCheck::~OptionCheck() = default;

std::vector<std::string> OptionCheck::cut(const std::string& text)
{
    std::vector<std::string> list;
    std::istringstream in(text);
    options->importOptions(in, list);
    return list;
}

void OptionCheck::check(const std::string& optionString, std::vector<std::string>& rejected)
{
    std::vector<std::string> one(1, optionString);
    options->parseOptions(one, g_checkHeader);
    std::string errors = options->getOptionErrors();
    // The error text only grows: the header line once, then one line per
    // rejected option. Take the lines added by this call.
    size_t from = errorLength;
    if (from == 0 && !errors.empty())
        from = errors.find('\n') + 1;
    while (from < errors.size())
    {
        size_t end = errors.find('\n', from);
        if (end == std::string::npos)
            end = errors.size();
        rejected.push_back(errors.substr(from, end - from));
        from = end + 1;
    }
    errorLength = errors.size();
}

}  // namespace cli
}  // namespace pelorn
