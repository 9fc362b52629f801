// Grouping a keyword table by first byte, and the cache of such groupings.
#include "vocabulary/PNKeywordIndex.h"

namespace pelorn {

PNKeywordIndex::PNKeywordIndex(const Table& table)
    : noEmptyEntry(true), firstBytesAscending(true)
{
    // Counting sort on the first byte; stable, so each group keeps the
    // table's order.
    std::array<uint32_t, 257> count{};
    int previous = -1;
    for (const std::string* entry : table)
    {
        if (entry->empty())
        {
            noEmptyEntry = false;
            continue;
        }
        const int first = static_cast<unsigned char>((*entry)[0]);
        if (first < previous)
            firstBytesAscending = false;
        previous = first;
        ++count[static_cast<size_t>(first) + 1];
    }
    for (size_t c = 1; c < count.size(); ++c)
        count[c] += count[c - 1];
    groupStart = count;
    grouped.resize(count[256]);
    for (const std::string* entry : table)
    {
        if (!entry->empty())
            grouped[count[static_cast<unsigned char>((*entry)[0])]++] = entry;
    }
}

const PNKeywordIndex& PNKeywordIndexCache::add(const PNKeywordIndex::Table* table) const
{
    slots.push_back({table, std::make_shared<const PNKeywordIndex>(*table)});
    return *slots.back().index;
}

} // namespace pelorn
