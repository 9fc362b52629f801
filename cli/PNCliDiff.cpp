// Line diff by the greedy shortest-edit-script search, after the common
// leading and trailing lines are set aside. The search keeps every frontier
// it passes, which grows with the square of the edits; texts whose middles
// differ by more edits than g_maxEdits are shown as one replaced block,
// which bounds that memory (16 MB per file, and files are diffed on
// several threads at once).
#include "PNCliDiff.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pelorn
{
namespace cli
{

namespace
{

const int g_context = 3;
const long g_maxEdits = 2000;

struct Line
{
    const char* text;
    size_t size;  // with its "\n", when it has one
};

std::vector<Line> splitLines(const char* text, size_t size)
{
    std::vector<Line> lines;
    size_t start = 0;
    while (start < size)
    {
        const void* nl = memchr(text + start, '\n', size - start);
        size_t end = nl == nullptr ? size : static_cast<size_t>(static_cast<const char*>(nl) - text) + 1;
        lines.push_back({text + start, end - start});
        start = end;
    }
    return lines;
}

bool sameLine(const Line& a, const Line& b)
{
    return a.size == b.size && memcmp(a.text, b.text, a.size) == 0;
}

enum Op : char
{
    KEEP = ' ',
    DROP = '-',
    ADD = '+'
};

// The edit script turning a[lo1, hi1) into b[lo2, hi2), appended to ops.
void editScript(const std::vector<Line>& a, size_t lo1, size_t hi1, const std::vector<Line>& b,
                size_t lo2, size_t hi2, std::vector<Op>& ops)
{
    long n = static_cast<long>(hi1 - lo1);
    long m = static_cast<long>(hi2 - lo2);
    long maxD = std::min(n + m, g_maxEdits);
    long offset = maxD + 1;
    std::vector<long> v(static_cast<size_t>(2 * offset + 1), 0);
    // Line positions fit in 32 bits: a frontier is saved at half the width.
    std::vector<std::vector<int32_t>> trace;
    long found = -1;
    for (long d = 0; d <= maxD && found < 0; ++d)
    {
        trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
        for (long k = -d; k <= d; k += 2)
        {
            long x;
            if (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1]))
                x = v[offset + k + 1];
            else
                x = v[offset + k - 1] + 1;
            long y = x - k;
            while (x < n && y < m && sameLine(a[lo1 + x], b[lo2 + y]))
            {
                ++x;
                ++y;
            }
            v[offset + k] = x;
            if (x >= n && y >= m)
            {
                found = d;
                break;
            }
        }
    }
    if (found < 0)
    {
        ops.insert(ops.end(), static_cast<size_t>(n), DROP);
        ops.insert(ops.end(), static_cast<size_t>(m), ADD);
        return;
    }

    // Walk back from the end through the saved frontiers.
    std::vector<Op> reversed;
    long x = n;
    long y = m;
    for (long d = found; d > 0; --d)
    {
        const std::vector<int32_t>& prev = trace[static_cast<size_t>(d)];  // frontier before step d
        auto at = [&](long k) { return prev[static_cast<size_t>(k + d)]; };
        long k = x - y;
        long prevK;
        if (k == -d || (k != d && at(k - 1) < at(k + 1)))
            prevK = k + 1;
        else
            prevK = k - 1;
        long prevX = at(prevK);
        long prevY = prevX - prevK;
        while (x > prevX && y > prevY)
        {
            reversed.push_back(KEEP);
            --x;
            --y;
        }
        if (x == prevX)
            reversed.push_back(ADD);
        else
            reversed.push_back(DROP);
        x = prevX;
        y = prevY;
    }
    while (x > 0 && y > 0)
    {
        reversed.push_back(KEEP);
        --x;
        --y;
    }
    ops.insert(ops.end(), reversed.rbegin(), reversed.rend());
}

std::string range(size_t start, size_t count)
{
    // A range of no lines names the line before it.
    if (count == 0)
        return std::to_string(start) + ",0";
    if (count == 1)
        return std::to_string(start + 1);
    return std::to_string(start + 1) + "," + std::to_string(count);
}

void appendLine(std::string& out, char mark, const Line& line)
{
    out += mark;
    out.append(line.text, line.size);
    if (line.size == 0 || line.text[line.size - 1] != '\n')
        out += "\n\\ No newline at end of file\n";
}

// The edit script of the whole texts: the common head and tail kept, the
// search between them.
std::vector<Op> lineOps(const std::vector<Line>& a, const std::vector<Line>& b)
{
    size_t head = 0;
    while (head < a.size() && head < b.size() && sameLine(a[head], b[head]))
        ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head
           && sameLine(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
        ++tail;

    std::vector<Op> ops(head, KEEP);
    editScript(a, head, a.size() - tail, b, head, b.size() - tail, ops);
    ops.insert(ops.end(), tail, KEEP);
    return ops;
}

}  // namespace

std::vector<LineChange> changedLines(const char* before, size_t beforeSize, const char* after,
                                     size_t afterSize)
{
    std::vector<LineChange> changes;
    if (beforeSize == afterSize && memcmp(before, after, beforeSize) == 0)
        return changes;
    std::vector<Line> a = splitLines(before, beforeSize);
    std::vector<Line> b = splitLines(after, afterSize);
    std::vector<Op> ops = lineOps(a, b);
    // Byte offsets and line indexes in a and b as the ops are walked.
    size_t byteA = 0, byteB = 0, lineA = 0, lineB = 0;
    size_t i = 0;
    while (i < ops.size())
    {
        if (ops[i] == KEEP)
        {
            byteA += a[lineA++].size;
            byteB += b[lineB++].size;
            ++i;
            continue;
        }
        LineChange change;
        change.beforeStart = byteA;
        change.afterStart = byteB;
        for (; i < ops.size() && ops[i] != KEEP; ++i)
        {
            if (ops[i] == DROP)
                byteA += a[lineA++].size;
            else
                byteB += b[lineB++].size;
        }
        change.beforeEnd = byteA;
        change.afterEnd = byteB;
        changes.push_back(change);
    }
    return changes;
}

std::string unifiedDiff(const std::string& label, const char* before, size_t beforeSize,
                        const char* after, size_t afterSize)
{
    if (beforeSize == afterSize && memcmp(before, after, beforeSize) == 0)
        return std::string();
    std::vector<Line> a = splitLines(before, beforeSize);
    std::vector<Line> b = splitLines(after, afterSize);
    std::vector<Op> ops = lineOps(a, b);

    std::string out = "--- a/" + label + "\n+++ b/" + label + "\n";
    // Line positions in a and b at each op.
    std::vector<size_t> posA(ops.size() + 1), posB(ops.size() + 1);
    for (size_t i = 0; i < ops.size(); ++i)
    {
        posA[i + 1] = posA[i] + (ops[i] != ADD ? 1 : 0);
        posB[i + 1] = posB[i] + (ops[i] != DROP ? 1 : 0);
    }
    size_t i = 0;
    while (i < ops.size())
    {
        if (ops[i] == KEEP)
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
            if (ops[j] != KEEP)
                last = j;
            else if (j - last > static_cast<size_t>(2 * g_context))
                break;
        }
        size_t stop = std::min(ops.size(), last + 1 + g_context);
        out += "@@ -" + range(posA[start], posA[stop] - posA[start]) + " +"
               + range(posB[start], posB[stop] - posB[start]) + " @@\n";
        for (size_t k = start; k < stop; ++k)
        {
            if (ops[k] == ADD)
                appendLine(out, '+', b[posB[k]]);
            else
                appendLine(out, static_cast<char>(ops[k]), a[posA[k]]);
        }
        i = stop;
    }
    return out;
}

}  // namespace cli
}  // namespace pelorn
