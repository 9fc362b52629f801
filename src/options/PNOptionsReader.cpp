// Reading the options text: cutting it into option strings, splitting short
// option clusters, the matching helpers of the catalogue and the error text.
#include "options/PNOptions.h"

#include <climits>
#include <cstring>
#include <iterator>
#include <limits>

namespace pelorn
{

namespace
{

bool isAsciiLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

}  // namespace

PNOptions::PNOptions(PNFormatter& formatter) : formatter(formatter) {}

void PNOptions::importOptions(std::istream& in, std::vector<std::string>& options)
{
    // The whole stream, then cut as a text; the stream ends as reading it to
    // the end with get() leaves it.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.setstate(std::ios_base::eofbit | std::ios_base::failbit);
    importOptions(text, options);
}

void PNOptions::importOptions(const std::string& text, std::vector<std::string>& options)
{
    // A space, tab, comma or LF ends an option; '#' starts a comment that runs
    // to the end of its line and ends the option like an LF. A CR is an
    // ordinary character.
    const size_t length = text.length();
    size_t start = 0;  // where the option being read began
    size_t i = 0;
    while (i < length)
    {
        const char c = text[i];
        if (c == '#' || c == ' ' || c == '\t' || c == ',' || c == '\n')
        {
            if (i > start)
                options.push_back(text.substr(start, i - start));
            if (c == '#')
            {
                const size_t lineEnd = text.find('\n', i + 1);
                i = lineEnd == std::string::npos ? length : lineEnd + 1;
            }
            else
            {
                ++i;
            }
            start = i;
        }
        else
        {
            ++i;
        }
    }
    if (length > start)
        options.push_back(text.substr(start, length - start));
}

bool PNOptions::parseOptions(std::vector<std::string>& options, const std::string& errorInfo)
{
    for (const std::string& arg : options)
    {
        if (arg.compare(0, 2, "--") == 0)
        {
            parseOption(arg.substr(2), errorInfo);
        }
        else if (!arg.empty() && arg[0] == '-')
        {
            // A cluster of short options: a letter starts a new option unless it
            // follows 'x'; digits stay with the letter before them.
            std::string subArg;
            for (size_t i = 1; i < arg.length(); ++i)
            {
                if (i > 1 && isAsciiLetter(arg[i]) && arg[i - 1] != 'x')
                {
                    parseOption(subArg, errorInfo);
                    subArg.clear();
                }
                subArg += arg[i];
            }
            parseOption(subArg, errorInfo);
        }
        else
        {
            parseOption(arg, errorInfo);
        }
    }
    return errors.empty();
}

std::string PNOptions::getOptionErrors() const
{
    return errors;
}

void PNOptions::isOptionError(const std::string& option, const std::string& errorInfo)
{
    if (errors.empty())
    {
        errors += errorInfo;
        errors += '\n';
    }
    errors += option;
    errors += '\n';
}

std::string PNOptions::getParam(const std::string& option, const char* name)
{
    return option.substr(std::strlen(name));
}

std::string PNOptions::getParam(const std::string& option, const char* shortName, const char* longName)
{
    return isParamOption(option, shortName) ? getParam(option, shortName) : getParam(option, longName);
}

int PNOptions::paramValue(const std::string& param, int defaultValue)
{
    if (param.empty())
        return defaultValue;
    // Read as atoi reads: leading white space, an optional sign, then digits up
    // to the first other character; no digits reads as 0. A number beyond the
    // int range saturates instead of overflowing, and every range check then
    // rejects it.
    size_t i = 0;
    while (i < param.length()
            && (param[i] == ' ' || param[i] == '\t' || param[i] == '\n'
                || param[i] == '\v' || param[i] == '\f' || param[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < param.length() && (param[i] == '+' || param[i] == '-'))
    {
        negative = param[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < param.length() && param[i] >= '0' && param[i] <= '9'; ++i)
    {
        value = value * 10 + (param[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace pelorn
