// A set of input lines that formatting may change, numbered from 1. Line
// ranges asked for by a caller and the lines outside protected regions are
// both such sets; PNPartialFormat applies one to a formatted text.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace pelorn
{

class PNLineSet
{
public:
    // The last line of every text: a range may run to the end with it.
    static const size_t endOfText;

    // An empty set: no line may change.
    PNLineSet() = default;
    // Every line may change.
    static PNLineSet everyLine();

    // Adds or removes lines first to last, both included; first is at
    // least 1 and not above last, else the call changes nothing.
    void add(size_t first, size_t last);
    void remove(size_t first, size_t last);

    bool contains(size_t line) const;
    // True when every line from first to last is in the set (true when
    // first is above last: no line is asked for).
    bool containsAll(size_t first, size_t last) const;
    bool empty() const { return spans.empty(); }
    bool isEveryLine() const;

    // The set as sorted ranges (first, last), neither overlapping nor
    // touching one another.
    const std::vector<std::pair<size_t, size_t>>& ranges() const { return spans; }

    PNLineSet intersect(const PNLineSet& other) const;

private:
    std::vector<std::pair<size_t, size_t>> spans;
};

}  // namespace pelorn
