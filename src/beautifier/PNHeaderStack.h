// The beautifier's open headers: the header keywords and PN_OPEN_BRACKET
// entries of the structure around the current line, innermost at the back.
// The stack changes only at its back; it counts how many entries at its
// bottom are unchanged since the last time a reader marked it read, so that
// what a reader derives from the entries (the indentation they add) needs
// recomputing only for the entries above them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace pelorn {

class PNHeaderStack
{
public:
    using Entry = const std::string*;

    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    Entry operator[](size_t i) const { return entries[i]; }
    Entry back() const { return entries.back(); }
    const Entry* data() const { return entries.data(); }

    void push_back(Entry entry) { entries.push_back(entry); }
    void pop_back()
    {
        entries.pop_back();
        unchanged = std::min(unchanged, entries.size());
    }
    void replaceBack(Entry entry)
    {
        entries.back() = entry;
        unchanged = std::min(unchanged, entries.size() - 1);
    }
    // Removes the entries from index on.
    void eraseFrom(size_t index)
    {
        entries.resize(std::min(index, entries.size()));
        unchanged = std::min(unchanged, entries.size());
    }
    // The index of the innermost entry equal to entry, or npos.
    size_t findLast(Entry entry) const
    {
        for (size_t i = entries.size(); i > 0; i--)
            if (entries[i - 1] == entry)
                return i - 1;
        return std::string::npos;
    }
    void clear()
    {
        entries.clear();
        unchanged = 0;
    }

    // The number of bottom entries unchanged since markRead.
    size_t unchangedCount() const { return unchanged; }
    void markRead() { unchanged = entries.size(); }

private:
    std::vector<Entry> entries;
    size_t unchanged = 0;
};

} // namespace pelorn
