// PNKeywordIndex: the entries of one keyword table grouped by their first
// byte, so that a lookup at a position only looks at the entries that can
// begin with the character found there. The groups keep the table's order and
// hold the table's own entries (addresses of the PNResource constants).
//
// PNKeywordIndexCache keeps the indexes of the tables an engine looks up in,
// found again by the table's address. Its owner clears it whenever the tables
// may have been rebuilt.
#ifndef PELORN_VOCABULARY_PNKEYWORDINDEX_H
#define PELORN_VOCABULARY_PNKEYWORDINDEX_H

#include <array>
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

    // No entry is empty, so an entry can only match where its first byte is.
    bool hasNoEmptyEntry() const { return noEmptyEntry; }
    // The first bytes never decrease along the table (as in a table sorted by
    // name): the entries of one first byte stand together, after every entry
    // with a smaller one and before every entry with a larger one.
    bool firstBytesAscend() const { return firstBytesAscending; }

private:
    std::vector<const std::string*> grouped;
    std::array<uint32_t, 257> groupStart;
    bool noEmptyEntry;
    bool firstBytesAscending;
};

class PNKeywordIndexCache
{
public:
    // The index of table, built on first use. The table must not change
    // until clear() is called.
    const PNKeywordIndex& get(const PNKeywordIndex::Table* table) const
    {
        for (const Slot& slot : slots)
        {
            if (slot.table == table)
                return *slot.index;
        }
        return add(table);
    }

    void clear() { slots.clear(); }

private:
    struct Slot
    {
        const PNKeywordIndex::Table* table;
        std::shared_ptr<const PNKeywordIndex> index;
    };

    const PNKeywordIndex& add(const PNKeywordIndex::Table* table) const;

    // Copies of an engine share the indexes of the tables they share.
    mutable std::vector<Slot> slots;
};

} // namespace pelorn

#endif
