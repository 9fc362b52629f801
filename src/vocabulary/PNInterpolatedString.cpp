#include "vocabulary/PNInterpolatedString.h"

#include <vector>

namespace pelorn {

namespace {

// One open interpolated string: the outermost, or one nested in a hole.
struct Level
{
    bool verbatim;
    bool inHole;
    bool inFormat;   // the format text after ':' in a hole
    int depth;       // parentheses, brackets and braces open in the hole
};

// The index of the quote or character-literal end after the plain literal
// opened by line[i], or npos when it does not end on the line.
size_t plainLiteralEnd(const std::string& line, size_t i, bool verbatim)
{
    const char quote = line[i];
    const size_t n = line.length();
    size_t k = i + 1;
    while (k < n)
    {
        if (verbatim && line[k] == '"')
        {
            if (k + 1 < n && line[k + 1] == '"')
            {
                k += 2;
                continue;
            }
            return k;
        }
        if (!verbatim && line[k] == '\\')
        {
            k += 2;
            continue;
        }
        if (!verbatim && line[k] == quote)
            return k;
        k++;
    }
    return std::string::npos;
}

} // namespace

bool opensInterpolatedString(const std::string& line, size_t quote, bool& verbatim)
{
    if (quote == 0 || quote >= line.length() || line[quote] != '"')
        return false;
    const char before = line[quote - 1];
    const char further = quote >= 2 ? line[quote - 2] : ' ';
    if (before == '$')
    {
        if (further == '$')
            return false;    // $$"...": only a raw string may have more dollars
        verbatim = further == '@';
        return true;
    }
    if (before == '@' && further == '$')
    {
        verbatim = true;
        return true;
    }
    return false;
}

size_t findInterpolatedStringEnd(const std::string& line, size_t quote, bool verbatim)
{
    const size_t n = line.length();
    std::vector<Level> levels{{verbatim, false, false, 0}};
    for (size_t i = quote + 1; i < n; i++)
    {
        const char ch = line[i];
        Level& level = levels.back();
        if (!level.inHole)
        {
            if (ch == '\\' && !level.verbatim)
                i++;
            else if (ch == '"')
            {
                if (level.verbatim && i + 1 < n && line[i + 1] == '"')
                    i++;
                else
                {
                    levels.pop_back();
                    if (levels.empty())
                        return i + 1;
                }
            }
            else if (ch == '{')
            {
                if (i + 1 < n && line[i + 1] == '{')
                    i++;
                else
                    level = Level{level.verbatim, true, false, 0};
            }
            continue;
        }
        if (level.inFormat)
        {
            if (ch == '}')
                level.inHole = false;
            continue;
        }
        if (ch == '"' || ch == '\'')
        {
            bool nestedVerbatim = false;
            if (ch == '"' && opensInterpolatedString(line, i, nestedVerbatim))
            {
                levels.push_back(Level{nestedVerbatim, false, false, 0});
                continue;
            }
            const size_t end = plainLiteralEnd(line, i, ch == '"' && line[i - 1] == '@');
            if (end == std::string::npos)
                return std::string::npos;
            i = end;
            continue;
        }
        if (ch == '/' && i + 1 < n && line[i + 1] == '*')
        {
            const size_t close = line.find("*/", i + 2);
            if (close == std::string::npos)
                return std::string::npos;
            i = close + 1;
        }
        else if (ch == '(' || ch == '[' || ch == '{')
            level.depth++;
        else if ((ch == ')' || ch == ']') && level.depth > 0)
            level.depth--;
        else if (ch == '}')
        {
            if (level.depth == 0)
                level.inHole = false;
            else
                level.depth--;
        }
        else if (ch == ':' && level.depth == 0)
        {
            if (i + 1 < n && line[i + 1] == ':')
                i++;    // global::
            else
                level.inFormat = true;
        }
    }
    return std::string::npos;
}

} // namespace pelorn
