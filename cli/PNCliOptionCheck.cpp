// Option checking through the library's driver, which reports what the
// catalogue rejects.
#include "PNCliOptionCheck.h"

#include <sstream>

#include "interface/PNDriver.h"
#include "options/PNOptions.h"

namespace pelorn
{
namespace cli
{

namespace
{

class RejectionSink : public PNLineSink
{
public:
    void optionsRejected(const std::string& errorText) override { errors = errorText; }
    void appendLine(const std::string&) override {}
    void appendLineEnd(const char*) override {}

    std::string errors;
};

}  // namespace

std::vector<std::string> OptionCheck::cut(const std::string& text) const
{
    // Cut exactly as the library cuts an options text.
    std::vector<std::string> options;
    std::istringstream in(text);
    PNOptions::importOptions(in, options);
    return options;
}

void OptionCheck::check(const std::string& optionString, std::vector<std::string>& rejected) const
{
    RejectionSink sink;
    formatText("", 0, optionString, sink);
    // The header line, then one line per rejected option.
    size_t from = sink.errors.find('\n');
    if (from == std::string::npos)
        return;
    for (++from; from < sink.errors.size();)
    {
        size_t end = sink.errors.find('\n', from);
        if (end == std::string::npos)
            end = sink.errors.size();
        rejected.push_back(sink.errors.substr(from, end - from));
        from = end + 1;
    }
}

}  // namespace cli
}  // namespace pelorn
