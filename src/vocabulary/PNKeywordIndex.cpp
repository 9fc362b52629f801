// Grouping a keyword table by first byte, and the cache of such groupings.
#include "vocabulary/PNKeywordIndex.h"

namespace pelorn {

PNKeywordIndex::PNKeywordIndex(const Table& table)
    : groupStart{}, usable(table.size() < 256), firstBytesAscending(true)
{
    if (!usable)
        return;
    // Counting sort on the first byte; stable, so each group keeps the
    // table's order. The counts fit the one-byte offsets, as the table has
    // fewer than 256 entries.
    int previous = -1;
    for (const std::string* entry : table)
    {
        if (entry->empty())
        {
            usable = false;
            return;
        }
        const int first = static_cast<unsigned char>((*entry)[0]);
        if (first < previous)
            firstBytesAscending = false;
        previous = first;
        ++groupStart[static_cast<size_t>(first) + 1];
    }
    for (size_t c = 1; c < groupStart.size(); ++c)
        groupStart[c] = static_cast<uint8_t>(groupStart[c] + groupStart[c - 1]);
    std::array<uint8_t, 257> next = groupStart;
    grouped.resize(table.size());
    for (const std::string* entry : table)
        grouped[next[static_cast<unsigned char>((*entry)[0])]++] = entry;
}

const PNKeywordIndex& PNKeywordIndexCache::add(const PNKeywordIndex::Table* table) const
{
    if (!slots)
        slots = std::make_shared<Slots>();
    Slots& s = *slots;
    s.owned.push_back(std::make_unique<const PNKeywordIndex>(*table));
    const PNKeywordIndex* index = s.owned.back().get();
    size_t slot = slotOf(table);
    for (size_t n = 0; n < SLOTS; ++n, slot = (slot + 1) % SLOTS)
    {
        if (s.tables[slot] == nullptr)
        {
            s.tables[slot] = table;
            s.indexes[slot] = index;
            break;
        }
    }
    return *index;
}

} // namespace pelorn
