// The tool options shared by options files and the command line.
#include "PNCliSettings.h"

namespace pelorn
{
namespace cli
{

namespace
{

bool startsWith(const std::string& text, const char* prefix, std::string& rest)
{
    std::string p(prefix);
    if (text.compare(0, p.size(), p) != 0)
        return false;
    rest = text.substr(p.size());
    return true;
}

}  // namespace

OutputSettings layerSettings(std::initializer_list<const FileToolSettings*> layers)
{
    OutputSettings out;
    for (const FileToolSettings* layer : layers)
    {
        if (layer == nullptr)
            continue;
        if (layer->suffix)
            out.backupSuffix = *layer->suffix == "none" ? std::string() : *layer->suffix;
        if (layer->preserveDate)
            out.preserveDate = *layer->preserveDate;
        if (layer->lineEnd)
            out.lineEnd = *layer->lineEnd;
        if (layer->formattedOnly)
            out.formattedOnly = *layer->formattedOnly;
        if (layer->quiet)
            out.quiet = *layer->quiet;
    }
    return out;
}

ToolOptionResult applyFileToolOption(const std::string& option, FileToolSettings& settings)
{
    // An options file with CR LF line ends leaves a CR on each option. The
    // catalogue rejects such a flag; the tool's own options are rejected
    // the same way rather than taken with a CR in a suffix or a name.
    size_t cr = option.find('\r');
    if (cr != std::string::npos)
    {
        FileToolSettings scratch;
        std::string bare = option.substr(0, cr) + option.substr(cr + 1);
        if (bare.find('\r') == std::string::npos
            && applyFileToolOption(bare, scratch) == ToolOptionResult::NotToolOption)
            return ToolOptionResult::NotToolOption;
        return ToolOptionResult::BadValue;
    }
    std::string value;
    if (startsWith(option, "suffix=", value))
    {
        if (value.empty() || value.find('/') != std::string::npos)
            return ToolOptionResult::BadValue;
        settings.suffix = value;
    }
    else if (option == "preserve-date")
    {
        settings.preserveDate = true;
    }
    else if (startsWith(option, "lineend=", value))
    {
        if (value == "windows")
            settings.lineEnd = LineEndChoice::Windows;
        else if (value == "linux")
            settings.lineEnd = LineEndChoice::Linux;
        else if (value == "macold")
            settings.lineEnd = LineEndChoice::MacOld;
        else
            return ToolOptionResult::BadValue;
    }
    else if (startsWith(option, "exclude=", value))
    {
        // Paths are compared as found: "./src/gen/" names src/gen.
        while (value.size() > 1 && value.back() == '/')
            value.pop_back();
        while (value.compare(0, 2, "./") == 0)
            value.erase(0, 2);
        if (value.empty())
            return ToolOptionResult::BadValue;
        settings.excludes.push_back(value);
    }
    else if (option == "ignore-exclude-errors")
    {
        settings.ignoreExcludeErrors = true;
    }
    else if (option == "formatted")
    {
        settings.formattedOnly = true;
    }
    else if (option == "quiet")
    {
        settings.quiet = true;
    }
    else
    {
        return ToolOptionResult::NotToolOption;
    }
    return ToolOptionResult::Applied;
}

const char* lineEndText(LineEndChoice choice)
{
    switch (choice)
    {
    case LineEndChoice::Windows:
        return "\r\n";
    case LineEndChoice::Linux:
        return "\n";
    case LineEndChoice::MacOld:
        return "\r";
    case LineEndChoice::Keep:
        break;
    }
    return nullptr;
}

}  // namespace cli
}  // namespace pelorn
