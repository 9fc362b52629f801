// A unified diff, and the runs of changed lines, from the shortest edit
// script between the two texts.
#include "PNCliDiff.h"

#include "PNCliEditScript.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pelorn
{
namespace cli
{

namespace
{

const int g_context = 3;

std::string range(size_t start, size_t count)
{
    // A range of no lines names the line before it.
    if (count == 0)
        return std::to_string(start) + ",0";
    if (count == 1)
        return std::to_string(start + 1);
    return std::to_string(start + 1) + "," + std::to_string(count);
}

void appendLine(std::string& out, char mark, std::string_view line)
{
    out += mark;
    out.append(line.data(), line.size());
    if (line.empty() || line.back() != '\n')
        out += "\n\\ No newline at end of file\n";
}

}  // namespace

std::string unifiedDiff(const std::string& label, const char* before, size_t beforeSize,
                        const char* after, size_t afterSize)
{
    if (beforeSize == afterSize && memcmp(before, after, beforeSize) == 0)
        return std::string();
    const std::vector<std::string_view> a = textLines(before, beforeSize);
    const std::vector<std::string_view> b = textLines(after, afterSize);
    const std::vector<char> ops = editScript(a, b);

    std::string out = "--- a/" + label + "\n+++ b/" + label + "\n";
    // Line positions in a and b at each op.
    std::vector<size_t> posA(ops.size() + 1), posB(ops.size() + 1);
    for (size_t i = 0; i < ops.size(); ++i)
    {
        posA[i + 1] = posA[i] + (ops[i] != '+' ? 1 : 0);
        posB[i + 1] = posB[i] + (ops[i] != '-' ? 1 : 0);
    }
    size_t i = 0;
    while (i < ops.size())
    {
        if (ops[i] == ' ')
        {
            ++i;
            continue;
        }
        // A hunk: from context lines before the change to context lines after
        // the last change that lies within twice the context of the one before.
        size_t start = i >= static_cast<size_t>(g_context) ? i - g_context : 0;
        size_t last = i;
        for (size_t j = i; j < ops.size(); ++j)
        {
            if (ops[j] != ' ')
                last = j;
            else if (j - last > static_cast<size_t>(2 * g_context))
                break;
        }
        size_t stop = std::min(ops.size(), last + 1 + g_context);
        out += "@@ -" + range(posA[start], posA[stop] - posA[start]) + " +"
               + range(posB[start], posB[stop] - posB[start]) + " @@\n";
        for (size_t k = start; k < stop; ++k)
        {
            if (ops[k] == '+')
                appendLine(out, '+', b[posB[k]]);
            else
                appendLine(out, ops[k], a[posA[k]]);
        }
        i = stop;
    }
    return out;
}

std::vector<LineChange> changedLines(const char* before, size_t beforeSize, const char* after,
                                     size_t afterSize)
{
    std::vector<LineChange> changes;
    if (beforeSize == afterSize && memcmp(before, after, beforeSize) == 0)
        return changes;
    const std::vector<std::string_view> a = textLines(before, beforeSize);
    const std::vector<std::string_view> b = textLines(after, afterSize);
    const std::vector<char> ops = editScript(a, b);
    // Byte offsets and line indexes in a and b as the steps are walked.
    size_t byteA = 0, byteB = 0, lineA = 0, lineB = 0;
    size_t i = 0;
    while (i < ops.size())
    {
        if (ops[i] == ' ')
        {
            byteA += a[lineA++].size();
            byteB += b[lineB++].size();
            ++i;
            continue;
        }
        LineChange change;
        change.beforeStart = byteA;
        change.afterStart = byteB;
        for (; i < ops.size() && ops[i] != ' '; ++i)
        {
            if (ops[i] == '-')
                byteA += a[lineA++].size();
            else
                byteB += b[lineB++].size();
        }
        change.beforeEnd = byteA;
        change.afterEnd = byteB;
        changes.push_back(change);
    }
    return changes;
}

}  // namespace cli
}  // namespace pelorn
