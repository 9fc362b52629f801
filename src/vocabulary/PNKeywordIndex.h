// PNKeywordIndex: the entries of one keyword table grouped by their first
// byte, so that a lookup at a position only looks at the entries that can
// begin with the character found there. The groups keep the table's order and
// hold the table's own entries (addresses of the PNResource constants).
//
// PNKeywordIndexCache keeps the indexes of the tables an engine looks up in,
// found again by the table's address. Its owner clears it whenever the tables
// may have been rebuilt. The indexes themselves are made once per process for
// each distinct table (same entries in the same order) and shared by the
// engines of every thread.
#ifndef PELORN_VOCABULARY_PNKEYWORDINDEX_H
#define PELORN_VOCABULARY_PNKEYWORDINDEX_H

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelorn {

class PNKeywordIndex
{
public:
    using Table = std::vector<const std::string*>;

    explicit PNKeywordIndex(const Table& table);

    // The entries whose first byte is ch, in table order.
    const std::string* const* begin(char ch) const
    {
        return grouped.data() + groupStart[static_cast<unsigned char>(ch)];
    }
    const std::string* const* end(char ch) const
    {
        return grouped.data() + groupStart[static_cast<unsigned char>(ch) + 1u];
    }

    // False when no entry can match the text that begins at text, of which
    // available (at least 1) bytes remain: none begins with its first byte,
    // or none of those is one byte long or goes on with its second byte.
    // Always true for a table the groups cannot stand for.
    bool mayMatch(const char* text, size_t available) const
    {
        if (!usable)
            return true;
        const unsigned char first = static_cast<unsigned char>(text[0]);
        if (groupStart[first] == groupStart[first + 1u])
            return false;
        return available < 2 || pairs[static_cast<size_t>(first) << 8 | static_cast<unsigned char>(text[1])];
    }

    // The groups may stand for the table: no entry is empty (so an entry can
    // only match where its first byte is) and the table is small enough for
    // the compact group offsets.
    bool isUsable() const { return usable; }
    // The first bytes never decrease along the table (as in a table sorted by
    // name): the entries of one first byte stand together, after every entry
    // with a smaller one and before every entry with a larger one.
    bool firstBytesAscend() const { return firstBytesAscending; }

private:
    // Offsets into grouped; one byte each keeps the index of a table within
    // a few cache lines.
    std::array<uint8_t, 257> groupStart;
    bool usable;
    bool firstBytesAscending;
    std::vector<const std::string*> grouped;
    // The first two bytes of each entry; a one-byte entry marks its byte
    // with every second byte.
    std::bitset<65536> pairs;
};

class PNKeywordIndexCache
{
public:
    // The index of table, built on first use. The table must not change
    // until clear() is called.
    const PNKeywordIndex& get(const PNKeywordIndex::Table* table) const
    {
        if (const Slots* s = slots.get())
        {
            size_t slot = slotOf(table);
            for (size_t n = 0; n < SLOTS; ++n, slot = (slot + 1) % SLOTS)
            {
                if (s->tables[slot] == table)
                    return *s->indexes[slot];
                if (s->tables[slot] == nullptr)
                    break;
            }
        }
        return add(table);
    }

    // Forgets every index; copies made before keep theirs.
    void clear() { slots.reset(); }

private:
    static const size_t SLOTS = 32;

    // Open addressing on the table's address; a table met when every slot is
    // taken is found again by its entries (in the process-wide indexes) at
    // each look-up. owned keeps the indexes made for this cache alone.
    struct Slots
    {
        std::array<const PNKeywordIndex::Table*, SLOTS> tables{};
        std::array<const PNKeywordIndex*, SLOTS> indexes{};
        std::vector<std::unique_ptr<const PNKeywordIndex>> owned;
    };

    static size_t slotOf(const PNKeywordIndex::Table* table)
    {
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(table));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 59) % SLOTS;
    }

    const PNKeywordIndex& add(const PNKeywordIndex::Table* table) const;

    // Shared by the copies of an engine (which share its tables), so that
    // copying an engine copies one pointer.
    mutable std::shared_ptr<Slots> slots;
};

} // namespace pelorn

#endif
