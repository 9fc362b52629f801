// Grouping a keyword table by first byte, and the cache of such groupings.
#include "vocabulary/PNKeywordIndex.h"

#include <mutex>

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
    {
        const size_t first = static_cast<unsigned char>((*entry)[0]);
        grouped[next[first]++] = entry;
        if (entry->length() == 1)
        {
            for (size_t second = 0; second < 256; ++second)
                pairs.set(first << 8 | second);
        }
        else
            pairs.set(first << 8 | static_cast<unsigned char>((*entry)[1]));
    }
}

namespace {

// The indexes of every table met so far, found again by the table's
// entries: an index depends on nothing else than their addresses and the
// bytes it groups them by (first byte, and the second or the end), so the
// engines of every text and every thread use the one made when a table was
// first met instead of grouping the same table again. A table whose strings
// were changed or freed and made again at the same addresses is told apart
// by those bytes. Entries are never removed; past MAX_SHARED tables an
// engine makes its own.
class SharedIndexes
{
public:
    const PNKeywordIndex* find(const PNKeywordIndex::Table& table)
    {
        const uint64_t key = hashOf(table);
        std::vector<uint32_t> shape = shapeOf(table);
        std::lock_guard<std::mutex> lock(mutex);
        for (const Entry& entry : entries)
        {
            if (entry.key == key && entry.table == table && entry.shape == shape)
                return entry.index.get();
        }
        if (entries.size() >= MAX_SHARED)
            return nullptr;
        entries.push_back(Entry{key, table, std::move(shape), std::make_unique<const PNKeywordIndex>(table)});
        return entries.back().index.get();
    }

private:
    static const size_t MAX_SHARED = 256;

    struct Entry
    {
        uint64_t key;
        PNKeywordIndex::Table table;
        std::vector<uint32_t> shape;
        std::unique_ptr<const PNKeywordIndex> index;
    };

    // Per entry the bytes its index reads: none for an empty entry, else the
    // first byte and the second (or the mark of a one-byte entry).
    static std::vector<uint32_t> shapeOf(const PNKeywordIndex::Table& table)
    {
        std::vector<uint32_t> shape;
        shape.reserve(table.size());
        for (const std::string* entry : table)
        {
            if (entry->empty())
                shape.push_back(UINT32_MAX);
            else
                shape.push_back(static_cast<uint32_t>(static_cast<unsigned char>((*entry)[0])) << 9
                                | (entry->length() == 1 ? 0x100u : static_cast<unsigned char>((*entry)[1])));
        }
        return shape;
    }

    static uint64_t hashOf(const PNKeywordIndex::Table& table)
    {
        uint64_t h = 0xcbf29ce484222325ull ^ table.size();
        for (const std::string* entry : table)
            h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(entry))) * 0x100000001b3ull;
        return h;
    }

    std::mutex mutex;
    std::vector<Entry> entries;
};

SharedIndexes& sharedIndexes()
{
    static SharedIndexes indexes;
    return indexes;
}

} // namespace

const PNKeywordIndex& PNKeywordIndexCache::add(const PNKeywordIndex::Table* table) const
{
    if (!slots)
        slots = std::make_shared<Slots>();
    Slots& s = *slots;
    const PNKeywordIndex* index = sharedIndexes().find(*table);
    if (index == nullptr)
    {
        s.owned.push_back(std::make_unique<const PNKeywordIndex>(*table));
        index = s.owned.back().get();
    }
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
