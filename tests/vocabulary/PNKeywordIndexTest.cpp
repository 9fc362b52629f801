// Grouping keyword tables by first byte, and the caches of such groupings.
#include <gtest/gtest.h>

#include <string>

#include "vocabulary/PNKeywordIndex.h"

namespace pelorn {
namespace {

// Indexes are shared between caches through the table's entries. A table
// whose strings change where they stand (after clear(), as a cache asks) is
// grouped by its new bytes, not handed the index made for the old ones.
TEST(PNKeywordIndexCache, TableChangedInPlaceAfterClearIsGroupedAgain)
{
    std::string a = "alpha";
    std::string b = "beta";
    const PNKeywordIndex::Table table{&a, &b};
    PNKeywordIndexCache cache;
    const PNKeywordIndex& before = cache.get(&table);
    EXPECT_EQ(before.end('a') - before.begin('a'), 1);
    EXPECT_FALSE(before.mayMatch("gamma", 5));

    cache.clear();
    a = "gamma";
    b = "g";
    const PNKeywordIndex& after = PNKeywordIndexCache().get(&table);
    EXPECT_EQ(after.end('a') - after.begin('a'), 0);
    ASSERT_EQ(after.end('g') - after.begin('g'), 2);
    EXPECT_EQ(*after.begin('g'), &a);
    EXPECT_TRUE(after.mayMatch("gx", 2));   // "g" is a whole entry
    EXPECT_TRUE(cache.get(&table).mayMatch("ga", 2));
}

}  // namespace
}  // namespace pelorn
