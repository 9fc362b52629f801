// The line set as sorted, disjoint ranges.
#include "interface/PNLineSet.h"

#include <algorithm>
#include <cstdint>

namespace pelorn
{

const size_t PNLineSet::endOfText = SIZE_MAX;

PNLineSet PNLineSet::everyLine()
{
    PNLineSet set;
    set.add(1, endOfText);
    return set;
}

void PNLineSet::add(size_t first, size_t last)
{
    if (first == 0 || first > last)
        return;
    std::vector<std::pair<size_t, size_t>> merged;
    merged.reserve(spans.size() + 1);
    bool placed = false;
    for (const auto& span : spans)
    {
        // Ranges that overlap or touch the new one are taken into it.
        bool before = span.second < first - 1;
        bool after = last != endOfText && span.first > last + 1;
        if (before)
        {
            merged.push_back(span);
        }
        else if (after)
        {
            if (!placed)
            {
                merged.emplace_back(first, last);
                placed = true;
            }
            merged.push_back(span);
        }
        else
        {
            first = std::min(first, span.first);
            last = std::max(last, span.second);
        }
    }
    if (!placed)
        merged.emplace_back(first, last);
    spans.swap(merged);
}

void PNLineSet::remove(size_t first, size_t last)
{
    if (first == 0 || first > last)
        return;
    std::vector<std::pair<size_t, size_t>> kept;
    kept.reserve(spans.size() + 1);
    for (const auto& span : spans)
    {
        if (span.second < first || span.first > last)
        {
            kept.push_back(span);
            continue;
        }
        if (span.first < first)
            kept.emplace_back(span.first, first - 1);
        if (span.second > last)
            kept.emplace_back(last + 1, span.second);
    }
    spans.swap(kept);
}

bool PNLineSet::contains(size_t line) const
{
    return containsAll(line, line);
}

bool PNLineSet::containsAll(size_t first, size_t last) const
{
    if (first > last)
        return true;
    auto span = std::upper_bound(spans.begin(), spans.end(), first,
                                 [](size_t line, const std::pair<size_t, size_t>& s) {
                                     return line < s.first;
                                 });
    if (span == spans.begin())
        return false;
    --span;
    return span->first <= first && last <= span->second;
}

bool PNLineSet::isEveryLine() const
{
    return spans.size() == 1 && spans[0].first == 1 && spans[0].second == endOfText;
}

PNLineSet PNLineSet::intersect(const PNLineSet& other) const
{
    PNLineSet result;
    size_t i = 0;
    size_t j = 0;
    while (i < spans.size() && j < other.spans.size())
    {
        size_t first = std::max(spans[i].first, other.spans[j].first);
        size_t last = std::min(spans[i].second, other.spans[j].second);
        if (first <= last)
            result.spans.emplace_back(first, last);
        if (spans[i].second < other.spans[j].second)
            ++i;
        else
            ++j;
    }
    return result;
}

}  // namespace pelorn
