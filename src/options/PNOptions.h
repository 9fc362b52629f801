// PNOptions: applies an options text to a formatter's settings.
//
// importOptions cuts the text into option strings; parseOptions classifies
// each one as a long option, a cluster of short options or a bare option and
// hands every single option to parseOption, the catalogue. Rejected options
// are collected as text: the header line given by the caller, then one line
// per rejected option, each ended by "\n".
#pragma once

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

}  // namespace pelorn
