// PNOptions: applies an options text to a formatter's settings.
//
// importOptions cuts the text into option strings; parseOptions classifies
// each one as a long option, a cluster of short options or a bare option and
// hands every single option to parseOption, the catalogue. Rejected options
// are collected as text: the header line given by the caller, then one line
// per rejected option, each ended by "\n".
#pragma once

#include <cstring>
#include <istream>
#include <string>
#include <vector>

namespace pelorn
{

class PNFormatter;

class PNOptions
{
public:
    explicit PNOptions(PNFormatter& formatter);

    // Appends the option strings found in the stream to options, in order.
    static void importOptions(std::istream& in, std::vector<std::string>& options);
    // The same for an options text held in a string.
    static void importOptions(const std::string& text, std::vector<std::string>& options);
    // Applies every option in order; true when the error text is empty.
    bool parseOptions(std::vector<std::string>& options, const std::string& errorInfo);
    // Applies one option, without its leading dashes, or records it as rejected.
    void parseOption(const std::string& option, const std::string& errorInfo);
    // A copy of the collected error text.
    std::string getOptionErrors() const;

private:
    void isOptionError(const std::string& option, const std::string& errorInfo);

    static bool isOption(const std::string& option, const char* name);
    static bool isOption(const std::string& option, const char* shortName, const char* longName);
    static bool isParamOption(const std::string& option, const char* name);
    static bool isParamOption(const std::string& option, const char* shortName, const char* longName);
    static std::string getParam(const std::string& option, const char* name);
    static std::string getParam(const std::string& option, const char* shortName, const char* longName);
    // The number an option carries, or defaultValue when it carries none.
    static int paramValue(const std::string& param, int defaultValue);

    PNFormatter& formatter;
    std::string errors;
};

// The catalogue tests every option against its rows in turn: the tests are
// inline there, so that the first byte settles most rows without a call
// (forced where the compiler allows: the catalogue is one long function).
#if defined(__GNUC__) || defined(__clang__)
#define PN_OPTION_TEST inline __attribute__((always_inline))
#else
#define PN_OPTION_TEST inline
#endif

PN_OPTION_TEST bool PNOptions::isOption(const std::string& option, const char* name)
{
    if (name[0] != '\0' && (option.empty() || option[0] != name[0]))
        return false;
    return option == name;
}

PN_OPTION_TEST bool PNOptions::isOption(const std::string& option, const char* shortName, const char* longName)
{
    return isOption(option, shortName) || isOption(option, longName);
}

PN_OPTION_TEST bool PNOptions::isParamOption(const std::string& option, const char* name)
{
    if (name[0] != '\0' && (option.empty() || option[0] != name[0]))
        return false;
    const size_t nameLength = std::strlen(name);
    if (option.compare(0, nameLength, name) != 0)
        return false;
    // A one-letter name takes only a number after it, so "s4" is "s" with 4
    // but "so" is not "s".
    if (nameLength == 1 && option.length() > 1)
        return option[1] >= '0' && option[1] <= '9';
    return true;
}

PN_OPTION_TEST bool PNOptions::isParamOption(const std::string& option, const char* shortName,
                                     const char* longName)
{
    return isParamOption(option, shortName) || isParamOption(option, longName);
}

#undef PN_OPTION_TEST

}  // namespace pelorn
