// Advice for rejected options. The known long options are those the help
// text lists, so a new option is suggested as soon as it is documented.
#include "PNCliOptionAdvice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "PNCliHelp.h"
#include "PNCliMessages.h"

namespace pelorn
{
namespace cli
{

namespace
{

const char* const g_styles = "allman, java, kr, stroustrup, whitesmith, banner, gnu, linux, horstmann, 1tbs, pico, lisp";

bool isNameChar(char ch)
{
    return islower(static_cast<unsigned char>(ch)) || isdigit(static_cast<unsigned char>(ch)) || ch == '-'
           || ch == '=' || ch == '&' || ch == '/' || ch == '|';
}

// Every "--name" the help text shows, "=N" and "=..." values cut off.
std::vector<std::string> knownLongOptions()
{
    std::vector<std::string> names;
    const std::string help = helpText();
    for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2))
    {
        size_t end = at + 2;
        while (end < help.size() && isNameChar(help[end]))
            ++end;
        std::string name = help.substr(at + 2, end - at - 2);
        if (name.empty() || !islower(static_cast<unsigned char>(name[0])))
            continue;
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

size_t editDistance(const std::string& a, const std::string& b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
    {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
        {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A number from 2 to 20 after prefix, or false with number set to what
// stands there.
bool indentOutOfRange(const std::string& option, const std::string& prefix)
{
    if (option.compare(0, prefix.size(), prefix) != 0 || option.size() == prefix.size())
        return false;
    std::string digits = option.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    long value = atol(digits.c_str());
    return value < 2 || value > 20;
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

std::string optionAdvice(const std::string& rejected)
{
    if (startsWith(rejected, "style="))
        return "--" + rejected + ": " + message("unknown style (%s)", {g_styles});
    for (const char* prefix : {"indent=spaces=", "indent=tab=", "indent=force-tab=", "indent=force-tab-x="})
    {
        if (indentOutOfRange(rejected, prefix))
            return "--" + rejected + ": " + message("indent must be 2 to 20");
    }
    for (const char* prefix : {"s", "t", "T"})
    {
        if (indentOutOfRange(rejected, prefix))
            return "-" + rejected + ": " + message("indent must be 2 to 20");
    }
    if (startsWith(rejected, "jobs="))
    {
        std::string value = rejected.substr(5);
        bool number = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        if (number && atol(value.c_str()) > 1024)
            return "--" + rejected + ": " + message("jobs must be at most 1024");
        return "--" + rejected + ": " + message("jobs must be at least 1");
    }
    // A long option the tool does not know: the nearest one, if it is near;
    // a known one with a value it does not take: the values it takes.
    if (rejected.size() < 4 || !islower(static_cast<unsigned char>(rejected[0])))
        return rejected;
    const size_t equals = rejected.find('=');
    const std::string name = rejected.substr(0, equals);
    std::vector<std::string> values;
    bool anyValue = false;  // a placeholder such as N or FILE: no list to give
    std::string best;
    size_t bestDistance = std::max<size_t>(2, name.size() / 4) + 1;
    for (const std::string& known : knownLongOptions())
    {
        size_t knownEquals = known.find('=');
        std::string knownName = known.substr(0, knownEquals);
        if (knownName == name)
        {
            // "lineend=windows|linux|macold" holds three values.
            std::string list = knownEquals == std::string::npos ? std::string() : known.substr(knownEquals + 1);
            anyValue = anyValue || (knownEquals != std::string::npos && list.empty());
            for (size_t at = 0; !list.empty() && at <= list.size();)
            {
                size_t bar = std::min(list.find('|', at), list.size());
                std::string value = list.substr(at, bar - at);
                // A value that names a further option ("spaces=") takes a number.
                anyValue = anyValue || value.find('=') != std::string::npos;
                if (!value.empty() && std::find(values.begin(), values.end(), value) == values.end())
                    values.push_back(value);
                at = bar + 1;
            }
            continue;
        }
        size_t distance = editDistance(name, knownName);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = known;
        }
    }
    if (equals != std::string::npos && !values.empty() && !anyValue)
    {
        std::string list;
        for (const std::string& value : values)
            list += (list.empty() ? "" : ", ") + value;
        return "--" + rejected + ": " + message("unknown value (%s)", {list});
    }
    if (best.empty() || !values.empty() || anyValue)
        return rejected;
    return "--" + rejected + ": " + message("unknown option, did you mean %s?", {"--" + best});
}

}  // namespace cli
}  // namespace pelorn
