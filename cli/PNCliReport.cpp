// The report formats for people, editors and CI.
#include "PNCliReport.h"

#include <unistd.h>

#include <cstdlib>

#include "PNCliMessages.h"

namespace pelorn
{
namespace cli
{

namespace
{

// A GitHub workflow command's property value: '%', CR, LF, ':' and ','
// are written as %XX; the message escapes the first three only.
std::string githubEscape(const std::string& text, bool property)
{
    std::string out;
    for (char ch : text)
    {
        if (ch == '%')
            out += "%25";
        else if (ch == '\r')
            out += "%0D";
        else if (ch == '\n')
            out += "%0A";
        else if (property && ch == ':')
            out += "%3A";
        else if (property && ch == ',')
            out += "%2C";
        else
            out += ch;
    }
    return out;
}

}  // namespace

bool parseReportFormat(const std::string& value, ReportFormat& format)
{
    if (value == "files")
        format = ReportFormat::Files;
    else if (value == "lines")
        format = ReportFormat::Lines;
    else if (value == "github")
        format = ReportFormat::Github;
    else
        return false;
    return true;
}

bool parseColorChoice(const std::string& value, ColorChoice& choice)
{
    if (value == "auto")
        choice = ColorChoice::Auto;
    else if (value == "always")
        choice = ColorChoice::Always;
    else if (value == "never")
        choice = ColorChoice::Never;
    else
        return false;
    return true;
}

bool colorWanted(ColorChoice choice)
{
    if (choice != ColorChoice::Auto)
        return choice == ColorChoice::Always;
    const char* noColor = getenv("NO_COLOR");
    if (noColor != nullptr && noColor[0] != '\0')
        return false;
    return isatty(STDOUT_FILENO) == 1;
}

std::string changeReport(const std::string& path, const std::vector<size_t>& lines, ReportFormat format)
{
    std::string out;
    const std::string what = message("would be reformatted");
    for (size_t line : lines)
    {
        if (format == ReportFormat::Github)
            out += "::warning file=" + githubEscape(path, true) + ",line=" + std::to_string(line)
                   + "::" + githubEscape(what, false) + "\n";
        else
            out += path + ":" + std::to_string(line) + ": " + what + "\n";
    }
    return out;
}

std::string colorDiff(const std::string& diff)
{
    static const char* const bold = "\033[1m";
    static const char* const cyan = "\033[36m";
    static const char* const red = "\033[31m";
    static const char* const green = "\033[32m";
    static const char* const reset = "\033[m";
    std::string out;
    out.reserve(diff.size() + diff.size() / 4);
    size_t start = 0;
    while (start < diff.size())
    {
        size_t end = diff.find('\n', start);
        end = end == std::string::npos ? diff.size() : end;
        const char* colour = nullptr;
        if (diff.compare(start, 4, "--- ") == 0 || diff.compare(start, 4, "+++ ") == 0)
            colour = bold;
        else if (diff.compare(start, 3, "@@ ") == 0)
            colour = cyan;
        else if (diff[start] == '-')
            colour = red;
        else if (diff[start] == '+')
            colour = green;
        if (colour != nullptr)
        {
            // The colour ends before a carriage return, so a CR LF line
            // still shows its line end to the terminal as it is.
            size_t body = end > start && diff[end - 1] == '\r' ? end - 1 : end;
            out += colour;
            out.append(diff, start, body - start);
            out += reset;
            out.append(diff, body, end - body);
        }
        else
        {
            out.append(diff, start, end - start);
        }
        if (end < diff.size())
            out += '\n';
        start = end + 1;
    }
    return out;
}

std::string wouldFormatSummary(size_t files)
{
    if (files == 1)
        return message("1 file would be formatted\n");
    return message("%s files would be formatted\n", {groupThousands(files)});
}

}  // namespace cli
}  // namespace pelorn
