// Reading git's patch text and where the work tree is.
#include "PNCliChangedLines.h"

#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

#include <set>

#include "PNCliGit.h"
#include "PNCliMessages.h"

namespace pelorn
{
namespace cli
{

namespace
{

bool startsWith(const std::string& text, size_t at, const char* prefix)
{
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

// "START,COUNT" or "START" (a count of one) after the sign at p.
bool parseRange(const char* p, size_t& start, size_t& count)
{
    char* end = nullptr;
    start = strtoul(p, &end, 10);
    if (end == p)
        return false;
    count = 1;
    if (*end == ',')
    {
        const char* q = end + 1;
        count = strtoul(q, &end, 10);
        if (end == q)
            return false;
    }
    return true;
}

// "@@ -OLD +NEW @@": the ranges of a hunk.
bool parseHunkHeader(const std::string& header, size_t& oldCount, size_t& newStart, size_t& newCount)
{
    size_t minus = header.find(" -");
    size_t plus = header.find(" +");
    size_t oldStart = 0;
    return minus != std::string::npos && plus != std::string::npos
           && parseRange(header.c_str() + minus + 2, oldStart, oldCount)
           && parseRange(header.c_str() + plus + 2, newStart, newCount);
}

}  // namespace

std::string unquoteGitPath(const std::string& text)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return text;
    std::string out;
    const size_t last = text.size() - 1;  // the closing quote
    for (size_t i = 1; i < last; ++i)
    {
        if (text[i] != '\\' || i + 1 >= last)
        {
            out += text[i];
            continue;
        }
        char next = text[++i];
        const char* named = "abfnrtv";
        const char* values = "\a\b\f\n\r\t\v";
        const char* found = strchr(named, next);
        if (found != nullptr && next != '\0')
        {
            out += values[found - named];
        }
        else if (next >= '0' && next <= '7')
        {
            // Up to three octal digits: one byte of a name outside ASCII.
            int value = 0;
            size_t digits = 0;
            while (digits < 3 && i < last && text[i] >= '0' && text[i] <= '7')
            {
                value = value * 8 + (text[i] - '0');
                ++i;
                ++digits;
            }
            --i;
            out += static_cast<char>(value);
        }
        else
        {
            out += next;
        }
    }
    return out;
}

std::vector<ChangedFile> parseChangedLines(const std::string& patch)
{
    std::vector<ChangedFile> files;
    bool inFile = false;   // the lines of a file not deleted follow
    size_t hunkLines = 0;  // the lines of the current hunk still to pass
    size_t at = 0;
    while (at < patch.size())
    {
        size_t end = patch.find('\n', at);
        if (end == std::string::npos)
            end = patch.size();
        std::string line = patch.substr(at, end - at);
        at = end + 1;
        if (hunkLines > 0)
        {
            // A hunk's lines are text, whatever they look like.
            if (line.compare(0, 1, "\\") != 0)
                --hunkLines;
            continue;
        }
        if (startsWith(line, 0, "diff --git "))
        {
            inFile = false;
        }
        else if (startsWith(line, 0, "+++ "))
        {
            std::string name = line.substr(4);
            // git ends a name that holds a space with a tab.
            if (!name.empty() && name.back() == '\t')
                name.pop_back();
            name = unquoteGitPath(name);
            inFile = name.compare(0, 2, "b/") == 0;  // else /dev/null: deleted
            if (inFile)
                files.push_back({name.substr(2), PNLineSet()});
        }
        else if (startsWith(line, 0, "@@ "))
        {
            size_t oldCount = 0;
            size_t newStart = 0;
            size_t newCount = 0;
            if (!parseHunkHeader(line, oldCount, newStart, newCount))
                continue;
            hunkLines = oldCount + newCount;
            if (inFile && newCount > 0)
                files.back().lines.add(newStart, newStart + newCount - 1);
        }
    }
    std::vector<ChangedFile> kept;
    for (ChangedFile& file : files)
    {
        if (!file.lines.empty())
            kept.push_back(std::move(file));
    }
    return kept;
}

bool findWorkTree(WorkTree& tree)
{
    GitRun top = runGit({"rev-parse", "--show-toplevel", "--show-prefix"}, std::string(), true);
    if (!top.started || top.status != 0)
        return false;
    size_t newline = top.out.find('\n');
    if (newline == std::string::npos || newline == 0)
        return false;
    tree.top = top.out.substr(0, newline);
    std::string rest = top.out.substr(newline + 1);
    if (!rest.empty() && rest.back() == '\n')
        rest.pop_back();
    tree.prefix = rest;
    return true;
}

std::string pathFromHere(const WorkTree& tree, const std::string& path)
{
    if (path.compare(0, tree.prefix.size(), tree.prefix) == 0)
        return path.substr(tree.prefix.size());
    std::string up;
    for (char ch : tree.prefix)
    {
        if (ch == '/')
            up += "../";
    }
    return up + path;
}

bool collectChanged(const WorkTree& tree, const std::string& since, bool staged, bool indexText,
                    const std::vector<std::string>& pathspecs, ChangedRun& run, std::string& fatal)
{
    std::vector<std::string> args = plainDiffArgs();
    if (staged)
        args.push_back("--cached");
    else
        args.push_back(since);
    args.push_back("--");
    args.insert(args.end(), pathspecs.begin(), pathspecs.end());
    GitRun diff = runGit(args);
    if (!diff.started || diff.status != 0)
    {
        fatal = message("Cannot list the changes with git") + "\n";
        return false;
    }
    std::set<std::string> unstaged;
    if (staged && !indexText)
    {
        std::vector<std::string> worktree = {"--no-pager", "-c", "core.quotePath=true", "diff",
                                             "--no-ext-diff", "--no-textconv", "--no-relative",
                                             "--name-only", "--"};
        worktree.insert(worktree.end(), pathspecs.begin(), pathspecs.end());
        GitRun names = runGit(worktree);
        if (!names.started || names.status != 0)
        {
            fatal = message("Cannot list the changes with git") + "\n";
            return false;
        }
        for (size_t at = 0, end; at < names.out.size(); at = end + 1)
        {
            end = names.out.find('\n', at);
            if (end == std::string::npos)
                end = names.out.size();
            unstaged.insert(unquoteGitPath(names.out.substr(at, end - at)));
        }
    }
    for (ChangedFile& file : parseChangedLines(diff.out))
    {
        size_t slash = file.path.find_last_of('/');
        if (!isSourceName(file.path.c_str() + (slash == std::string::npos ? 0 : slash + 1)))
            continue;
        std::string shown = pathFromHere(tree, file.path);
        if (unstaged.count(file.path) != 0)
        {
            run.refused.push_back(shown);
            continue;
        }
        FoundFile found;
        found.path = shown;
        found.target = tree.top + "/" + file.path;
        if (staged && indexText)
        {
            GitRun blob = runGit({"-C", tree.top, "cat-file", "blob", ":" + file.path});
            if (!blob.started || blob.status != 0)
            {
                fatal = message("Cannot read  %s\n", {shown});
                return false;
            }
            run.texts.push_back(std::move(blob.out));
            found.size = run.texts.back().size();
        }
        else
        {
            struct stat info;
            if (stat(found.target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                continue;
            found.size = static_cast<size_t>(info.st_size);
        }
        run.files.push_back(std::move(found));
        run.lines.push_back(std::move(file.lines));
    }
    return true;
}

}  // namespace cli
}  // namespace pelorn
