/*
 * Tests the pool of move lists: that it creates twenty distinct lists, that acquire hands out
 * indices from the lowest free one while inUseCount follows them, and that release and releaseAll
 * hand held lists back empty; fillOne and isEmpty put one entry into a list and check that it
 * holds none.
 */
#include "board/upoolList.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

void fillOne(TlistMove& list, int square) {
    // Writes one entry for the square and commits it, so the list is no longer empty; the
    // releaseAll test reads its total as 1 afterwards.
    list.slotFor(square)->value = NO_VALUE;
    list.commit(false, square);
}

bool isEmpty(const TlistMove& list) {
    // A list counts as empty only when total, occupied and all 64 per-square counters are zero.
    if (list.total != 0 || list.occupied != 0) return false;
    for (int s = 0; s < 64; ++s)
        if (list.count[s] != 0) return false;
    return true;
}

TEST(TpoolList, CreatesTwentyDistinctListsAndNoMore) {
    auto pool = std::make_unique<TpoolList>();
    EXPECT_EQ(pool->inUseCount, 0);
    std::set<TlistMove*> distinct;
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(pool->listAt(i), nullptr);
        distinct.insert(pool->listAt(i));
    }
    EXPECT_EQ(distinct.size(), 20u);
    // The entry after the twentieth is null, so the pool creates no more than twenty lists.
    EXPECT_EQ(pool->lists[20], nullptr);
}

TEST(TpoolList, ReleaseInReverseOrderEmptiesBothLists) {
    auto      pool  = std::make_unique<TpoolList>();
    const int outer = pool->acquire();
    const int inner = pool->acquire();
    EXPECT_EQ(outer, 0);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(pool->inUseCount, 2);
    fillOne(*pool->listAt(outer), 12);
    fillOne(*pool->listAt(inner), 52);

    // Lists are released innermost first, the reverse of acquiring them.
    pool->release(inner);
    EXPECT_EQ(pool->inUseCount, 1);
    pool->release(outer);
    EXPECT_EQ(pool->inUseCount, 0);
    EXPECT_TRUE(isEmpty(*pool->listAt(0)));
    EXPECT_TRUE(isEmpty(*pool->listAt(1)));
    // With both released, index 0 is the lowest free one again.
    EXPECT_EQ(pool->acquire(), 0);  // handed out again from the bottom
}

TEST(TpoolList, ReleaseAllClearsEveryHeldList) {
    auto pool = std::make_unique<TpoolList>();
    for (int i = 0; i < 3; ++i) fillOne(*pool->listAt(pool->acquire()), 10 + i);
    // List 3 is filled without acquire, so releaseAll must leave it alone; its total is checked
    // below.
    fillOne(*pool->listAt(3), 20);  // not held: left as it is

    pool->releaseAll();
    EXPECT_EQ(pool->inUseCount, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(isEmpty(*pool->listAt(i))) << i;
    EXPECT_EQ(pool->listAt(3)->total, 1);
}

}  // namespace
