// Command-line parsing. Short options are cut into pieces the way an options
// text cuts a cluster: a new piece starts at every letter from the second
// one on, unless it follows an 'x'; digits stay with the letter before them.
// The tool's letters (n, r, R, h, V) are taken before the catalogue's.
#include "PNCliArguments.h"

#include <cctype>
#include <cstdlib>

namespace pelorn
{
namespace cli
{

namespace
{

bool hasPrefix(const std::string& text, const char* prefix, std::string& rest)
{
    std::string p(prefix);
    if (text.compare(0, p.size(), p) != 0)
        return false;
    rest = text.substr(p.size());
    return true;
}

bool isAsciiLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// Separators of an options text cannot stand inside one catalogue option.
bool holdsSeparator(const std::string& text)
{
    return text.find_first_of(" \t,#\n") != std::string::npos;
}

// A positive decimal number, all of text.
bool parseLineNumber(const std::string& text, size_t& number)
{
    if (text.empty() || text.size() > 18)
        return false;
    number = 0;
    for (char ch : text)
    {
        if (!isdigit(static_cast<unsigned char>(ch)))
            return false;
        number = number * 10 + static_cast<size_t>(ch - '0');
    }
    return number > 0;
}

// "A:B": lines A to B, both included, A not above B.
bool parseLineRange(const std::string& text, size_t& first, size_t& last)
{
    size_t colon = text.find(':');
    return colon != std::string::npos && parseLineNumber(text.substr(0, colon), first)
           && parseLineNumber(text.substr(colon + 1), last) && first <= last;
}

std::vector<std::string> clusterPieces(const std::string& cluster)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t i = 1; i < cluster.size(); ++i)
    {
        char ch = cluster[i];
        if (i >= 2 && isAsciiLetter(ch) && cluster[i - 1] != 'x')
        {
            pieces.push_back(piece);
            piece.clear();
        }
        piece += ch;
    }
    pieces.push_back(piece);
    return pieces;
}

// The tool options that only the command line knows. Returns false when
// name is not one of them.
bool applyCommandOption(const std::string& name, CommandLine& line)
{
    std::string value;
    if (name == "recursive")
        line.recursive = true;
    else if (name == "dry-run")
        line.dryRun = true;
    else if (name == "check")
        line.check = true;
    else if (name == "diff")
        line.diff = true;
    else if (name == "no-verify")
        line.noVerify = true;
    else if (name == "help")
        line.help = true;
    else if (name == "version")
        line.version = true;
    else if (name == "lsp")
        line.lsp = true;
    else if (hasPrefix(name, "jobs=", value))
    {
        char* end = nullptr;
        long jobs = value.empty() || !isdigit(static_cast<unsigned char>(value[0]))
                        ? 0
                        : strtol(value.c_str(), &end, 10);
        if (jobs < 1 || jobs > 1024 || *end != '\0')
            line.rejected.push_back(name);
        else
            line.jobs = static_cast<unsigned>(jobs);
    }
    else if (name == "changed")
        line.changedSince = "HEAD";
    else if (hasPrefix(name, "changed=", value))
    {
        if (value.empty())
            line.rejected.push_back(name);
        else
            line.changedSince = value;
    }
    else if (name == "staged")
        line.staged = true;
    else if (name == "no-ignore")
        line.noIgnore = true;
    else if (name == "print-options")
        line.printOptions = true;
    else if (hasPrefix(name, "report=", value))
    {
        if (!parseReportFormat(value, line.report))
            line.rejected.push_back(name);
    }
    else if (hasPrefix(name, "color=", value))
    {
        if (!parseColorChoice(value, line.color))
            line.rejected.push_back(name);
    }
    else if (hasPrefix(name, "lines=", value))
    {
        size_t first = 0;
        size_t last = 0;
        if (parseLineRange(value, first, last))
            line.lineRanges.emplace_back(first, last);
        else
            line.rejected.push_back(name);
    }
    else if (hasPrefix(name, "options=", value))
    {
        if (value.empty())
            line.missingFilename = "--" + name;
        else
            line.optionsFile = value;
    }
    else if (hasPrefix(name, "assume-filename=", value))
    {
        if (value.empty())
            line.missingFilename = "--" + name;
        else
            line.assumeFilename = value;
    }
    else
        return false;
    return true;
}

void parseLongOption(const std::string& name, const OptionCheck& check, CommandLine& line)
{
    // The tool's own values are paths and names, which may hold spaces.
    if (applyCommandOption(name, line))
        return;
    switch (applyFileToolOption(name, line.tool))
    {
    case ToolOptionResult::Applied:
        return;
    case ToolOptionResult::BadValue:
        line.rejected.push_back(name);
        return;
    case ToolOptionResult::NotToolOption:
        break;
    }
    if (holdsSeparator(name))
    {
        line.rejected.push_back(name);
        return;
    }
    std::string option = "--" + name;
    check.check(option, line.rejected);
    line.formatOptions.push_back(option);
}

void parseCluster(const std::string& cluster, const OptionCheck& check, CommandLine& line)
{
    for (const std::string& piece : clusterPieces(cluster))
    {
        if (piece == "n")
            line.tool.suffix = "none";
        else if (piece == "r" || piece == "R")
            line.recursive = true;
        else if (piece == "h")
            line.help = true;
        else if (piece == "V")
            line.version = true;
        else
        {
            std::string option = "-" + piece;
            check.check(option, line.rejected);
            line.formatOptions.push_back(option);
        }
    }
}

}  // namespace

void parseCommandLine(int argc, const char* const* argv, const OptionCheck& check, CommandLine& line)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        if (optionsEnded || arg.empty() || arg[0] != '-')
        {
            line.files.push_back(arg);
        }
        else if (arg == "--")
        {
            optionsEnded = true;
        }
        else if (arg == "-")
        {
            line.standardInput = true;
        }
        else if (arg[1] == '-')
        {
            parseLongOption(arg.substr(2), check, line);
        }
        else if (holdsSeparator(arg))
        {
            line.rejected.push_back(arg.substr(1));
        }
        else
        {
            parseCluster(arg, check, line);
        }
    }
}

}  // namespace cli
}  // namespace pelorn
