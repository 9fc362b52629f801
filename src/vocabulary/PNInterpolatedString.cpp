#include "vocabulary/PNInterpolatedString.h"

namespace pelorn {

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

void PNInterpolatedString::open(bool verbatim)
{
    levels.assign(1, Level{verbatim, false, false, 0});
    nested = 0;
}

void PNInterpolatedString::clear()
{
    levels.clear();
    nested = 0;
}

size_t PNInterpolatedString::findEnd(const std::string& line, size_t from)
{
    const size_t n = line.length();
    for (size_t i = from; i < n && !levels.empty(); i++)
    {
        const char ch = line[i];
        const char next = i + 1 < n ? line[i + 1] : '\0';
        if (nested != 0)
        {
            if (nested == '*')
            {
                if (ch == '*' && next == '/')
                {
                    nested = 0;
                    i++;
                }
            }
            else if (nested == '@')
            {
                if (ch == '"' && next == '"')
                    i++;
                else if (ch == '"')
                    nested = 0;
            }
            else if (ch == '\\')
                i++;
            else if (ch == nested)
                nested = 0;
            continue;
        }
        Level& level = levels.back();
        if (!level.inHole)
        {
            if (ch == '\\' && !level.verbatim)
                i++;
            else if (ch == '"')
            {
                if (level.verbatim && next == '"')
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
                if (next == '{')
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
        bool nestedVerbatim = false;
        if (ch == '"' && opensInterpolatedString(line, i, nestedVerbatim))
            levels.push_back(Level{nestedVerbatim, false, false, 0});
        else if (ch == '"')
            nested = i > 0 && line[i - 1] == '@' ? '@' : '"';
        else if (ch == '\'')
            nested = '\'';
        else if (ch == '/' && next == '*')
        {
            nested = '*';
            i++;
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
            if (next == ':')
                i++;    // global::
            else
                level.inFormat = true;
        }
    }
    return std::string::npos;
}

size_t findInterpolatedStringEnd(const std::string& line, size_t quote, bool verbatim)
{
    PNInterpolatedString literal;
    literal.open(verbatim);
    return literal.findEnd(line, quote + 1);
}

} // namespace pelorn
