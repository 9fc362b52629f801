// Myers' difference algorithm in its linear-space form: the middle snake of
// the forward and backward searches splits the problem in two, each solved
// the same way. Lines that occur only in one text can match nothing; they
// are set aside first (which keeps the script shortest), so a text whose
// every line was re-indented costs next to nothing.
#include "PNCliEditScript.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace pelorn
{
namespace cli
{

namespace
{

class Bisection
{
public:
    Bisection(const std::vector<uint32_t>& aArg, const std::vector<uint32_t>& bArg) : a(aArg), b(bArg) {}

    // The pairs of matched positions, in order.
    std::vector<std::pair<size_t, size_t>> matches;

    void run() { solve(0, a.size(), 0, b.size()); }

private:
    const std::vector<uint32_t>& a;
    const std::vector<uint32_t>& b;
    std::vector<long> forward;
    std::vector<long> backward;

    void solve(size_t aLo, size_t aHi, size_t bLo, size_t bHi)
    {
        while (aLo < aHi && bLo < bHi && a[aLo] == b[bLo])
            matches.emplace_back(aLo++, bLo++);
        size_t tail = 0;
        while (aLo < aHi - tail && bLo < bHi - tail && a[aHi - 1 - tail] == b[bHi - 1 - tail])
            ++tail;
        aHi -= tail;
        bHi -= tail;
        if (aLo < aHi && bLo < bHi)
        {
            size_t x = 0;
            size_t y = 0;
            if (middle(aLo, aHi, bLo, bHi, x, y))
            {
                solve(aLo, aLo + x, bLo, bLo + y);
                solve(aLo + x, aHi, bLo + y, bHi);
            }
        }
        for (size_t i = 0; i < tail; ++i)
            matches.emplace_back(aHi + i, bHi + i);
    }

    // Where a shortest path from (aLo, bLo) to (aHi, bHi) crosses the
    // middle, relative to (aLo, bLo). False when nothing matches.
    bool middle(size_t aLo, size_t aHi, size_t bLo, size_t bHi, size_t& splitX, size_t& splitY)
    {
        const long n = static_cast<long>(aHi - aLo);
        const long m = static_cast<long>(bHi - bLo);
        const long maxD = (n + m + 1) / 2;
        const long offset = maxD;
        const size_t width = static_cast<size_t>(2 * maxD + 2);
        forward.assign(width, -1);
        backward.assign(width, -1);
        forward[static_cast<size_t>(offset + 1)] = 0;
        backward[static_cast<size_t>(offset + 1)] = 0;
        const long delta = n - m;
        const bool odd = (delta & 1) != 0;
        long k1start = 0, k1end = 0, k2start = 0, k2end = 0;
        auto fv = [&](long k) -> long& { return forward[static_cast<size_t>(offset + k)]; };
        auto bv = [&](long k) -> long& { return backward[static_cast<size_t>(offset + k)]; };
        auto inRange = [&](long k) { return offset + k >= 0 && offset + k < static_cast<long>(width); };
        for (long d = 0; d < maxD; ++d)
        {
            for (long k1 = -d + k1start; k1 <= d - k1end; k1 += 2)
            {
                long x1 = (k1 == -d || (k1 != d && fv(k1 - 1) < fv(k1 + 1))) ? fv(k1 + 1) : fv(k1 - 1) + 1;
                long y1 = x1 - k1;
                while (x1 < n && y1 < m && a[aLo + static_cast<size_t>(x1)] == b[bLo + static_cast<size_t>(y1)])
                {
                    ++x1;
                    ++y1;
                }
                fv(k1) = x1;
                if (x1 > n)
                {
                    k1end += 2;
                }
                else if (y1 > m)
                {
                    k1start += 2;
                }
                else if (odd)
                {
                    long k2 = delta - k1;
                    if (inRange(k2) && bv(k2) != -1 && x1 >= n - bv(k2))
                    {
                        splitX = static_cast<size_t>(x1);
                        splitY = static_cast<size_t>(y1);
                        return true;
                    }
                }
            }
            for (long k2 = -d + k2start; k2 <= d - k2end; k2 += 2)
            {
                long x2 = (k2 == -d || (k2 != d && bv(k2 - 1) < bv(k2 + 1))) ? bv(k2 + 1) : bv(k2 - 1) + 1;
                long y2 = x2 - k2;
                while (x2 < n && y2 < m
                       && a[aHi - 1 - static_cast<size_t>(x2)] == b[bHi - 1 - static_cast<size_t>(y2)])
                {
                    ++x2;
                    ++y2;
                }
                bv(k2) = x2;
                if (x2 > n)
                {
                    k2end += 2;
                }
                else if (y2 > m)
                {
                    k2start += 2;
                }
                else if (!odd)
                {
                    long k1 = delta - k2;
                    if (inRange(k1) && fv(k1) != -1)
                    {
                        long x1 = fv(k1);
                        long y1 = x1 - k1;
                        if (x1 >= n - x2)
                        {
                            splitX = static_cast<size_t>(x1);
                            splitY = static_cast<size_t>(y1);
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }
};

}  // namespace

std::vector<std::string_view> textLines(const char* text, size_t size)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < size)
    {
        const void* nl = memchr(text + start, '\n', size - start);
        size_t end = nl == nullptr ? size : static_cast<size_t>(static_cast<const char*>(nl) - text) + 1;
        lines.emplace_back(text + start, end - start);
        start = end;
    }
    return lines;
}

std::vector<char> editScript(const std::vector<std::string_view>& a,
                             const std::vector<std::string_view>& b)
{
    // Every distinct line gets a number, and a count per text.
    std::unordered_map<std::string_view, uint32_t> ids;
    ids.reserve(a.size() + b.size());
    std::vector<std::pair<size_t, size_t>> counts;
    auto idOf = [&](std::string_view line) {
        auto found = ids.emplace(line, static_cast<uint32_t>(counts.size()));
        if (found.second)
            counts.emplace_back(0, 0);
        return found.first->second;
    };
    std::vector<uint32_t> aIds, bIds;
    aIds.reserve(a.size());
    bIds.reserve(b.size());
    for (std::string_view line : a)
    {
        aIds.push_back(idOf(line));
        ++counts[aIds.back()].first;
    }
    for (std::string_view line : b)
    {
        bIds.push_back(idOf(line));
        ++counts[bIds.back()].second;
    }
    // Only lines the other text holds as well take part in the search.
    std::vector<uint32_t> aKept, bKept;
    std::vector<size_t> aAt, bAt;
    for (size_t i = 0; i < aIds.size(); ++i)
    {
        if (counts[aIds[i]].second > 0)
        {
            aKept.push_back(aIds[i]);
            aAt.push_back(i);
        }
    }
    for (size_t j = 0; j < bIds.size(); ++j)
    {
        if (counts[bIds[j]].first > 0)
        {
            bKept.push_back(bIds[j]);
            bAt.push_back(j);
        }
    }
    Bisection search(aKept, bKept);
    search.run();

    std::vector<char> script;
    script.reserve(a.size() + b.size());
    size_t i = 0;
    size_t j = 0;
    auto upTo = [&](size_t ai, size_t bj) {
        script.insert(script.end(), ai - i, '-');
        script.insert(script.end(), bj - j, '+');
        i = ai;
        j = bj;
    };
    for (const auto& match : search.matches)
    {
        upTo(aAt[match.first], bAt[match.second]);
        script.push_back(' ');
        ++i;
        ++j;
    }
    upTo(a.size(), b.size());
    return script;
}

std::vector<size_t> changeStarts(const char* before, size_t beforeSize, const char* after,
                                 size_t afterSize)
{
    std::vector<std::string_view> a = textLines(before, beforeSize);
    std::vector<size_t> starts;
    size_t line = 0;  // lines of a passed
    bool inChange = false;
    for (char step : editScript(a, textLines(after, afterSize)))
    {
        if (step == ' ')
        {
            inChange = false;
            ++line;
            continue;
        }
        if (!inChange)
            starts.push_back(std::min(line + 1, std::max<size_t>(a.size(), 1)));
        inChange = true;
        if (step == '-')
            ++line;
    }
    return starts;
}

}  // namespace cli
}  // namespace pelorn
