#include "board/lista.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Nodes are told apart by a label in board[0]; the generators would write a whole board there.
Tnode* fillSlot(TlistMove& list, int square, char label, int32_t value) {
    Tnode* node    = list.slotFor(square);
    node->board[0] = label;
    node->from     = static_cast<uint8_t>(square);
    node->value    = value;
    return node;
}

void commitLabelled(TlistMove& list, int square, const std::string& labels, bool sortFirst) {
    for (const char label : labels) {
        fillSlot(list, square, label, NO_VALUE);
        list.commit(sortFirst, square);
    }
}

std::string bucketOrder(const TlistMove& list, int square) {
    std::string order;
    for (int k = 0; k < list.count[square]; ++k) order += static_cast<char>(list.buckets[square][k].board[0]);
    return order;
}

std::string walkOrder(TlistMove& list) {
    std::string order;
    for (int k = 0; k < list.total; ++k) order += static_cast<char>(list.nextNode()->board[0]);
    return order;
}

TEST(TlistMove, CreatedEmpty) {
    auto list = std::make_unique<TlistMove>();
    EXPECT_EQ(list->total, 0);
    EXPECT_EQ(list->cursorSquare, 0);
    EXPECT_EQ(list->cursorIndex, 0);
    for (int s = 0; s < 64; ++s) {
        EXPECT_EQ(list->count[s], 0);
        for (int k = 0; k < SLOTS_PER_SQUARE; ++k) {
            EXPECT_EQ(list->buckets[s][k].inUse, 0);
            EXPECT_EQ(list->buckets[s][k].ply, 0);
        }
    }
}

struct CommitCase {
    const char* name;
    bool        sortFirst;
    std::string order;
};
const CommitCase COMMIT_CASES[] = {{"SortEachTime", true, "cabd"}, {"NoSort", false, "abcd"}};

TEST(TlistMove, CommitOrderInOneBucket) {
    for (const auto& c : COMMIT_CASES) {
        SCOPED_TRACE(c.name);
        auto list = std::make_unique<TlistMove>();
        commitLabelled(*list, 12, "abcd", c.sortFirst);
        EXPECT_EQ(bucketOrder(*list, 12), c.order);
        EXPECT_EQ(list->count[12], 4);
        EXPECT_EQ(list->total, 4);
        EXPECT_EQ(walkOrder(*list), c.order);
    }
}

// Children that still carry their move are exchanged by the sort without their stale boards; walked
// to, they come out in the order written nodes take and with their own boards. Every third child is
// written at once, as a castling is.
TEST(TlistMove, PendingChildrenSortAndWalkOutLikeWrittenOnes) {
    Tnode parent{};
    for (int s = 0; s < 64; ++s) parent.board[s] = s % 13;
    for (int n = 2; n <= 14; ++n) {
        SCOPED_TRACE(n);
        auto written = std::make_unique<TlistMove>();
        auto pending = std::make_unique<TlistMove>();
        for (int i = 0; i < n; ++i) {
            Tnode* w = written->slotFor(40);
            w->to    = static_cast<uint8_t>(i + 1);
            w->value = NO_VALUE;
            written->commit(true, 40);
            Tnode* p    = pending->slotFor(40);
            p->from     = 0;
            p->to       = static_cast<uint8_t>(i + 1);
            p->value    = NO_VALUE;
            p->placed   = static_cast<uint8_t>(WHITE_QUEEN);
            p->pending  = i % 3 == 2 ? nullptr : &parent;
            p->board[0] = 100 + i;  // stale unless written at once
            pending->commit(true, 40);
        }
        for (int k = 0; k < n; ++k) {
            const Tnode* w = written->nextNode();
            const Tnode* p = pending->nextNode();
            ASSERT_EQ(p->to, w->to) << k;
            ASSERT_EQ(p->pending, nullptr);
            const int i = p->to - 1;
            if (i % 3 == 2) {
                EXPECT_EQ(p->board[0], 100 + i);
                continue;
            }
            for (int s = 1; s < 64; ++s)
                EXPECT_EQ(p->board[s], s == p->to ? WHITE_QUEEN : parent.board[s]) << "square " << s;
            EXPECT_EQ(p->board[0], EMPTY);
        }
    }
}

TEST(TlistMove, SlotHandedOutButNotCommittedIsHandedOutAgain) {
    auto   list  = std::make_unique<TlistMove>();
    Tnode* first = fillSlot(*list, 20, 'a', NO_VALUE);
    EXPECT_EQ(list->slotFor(20), first);
    EXPECT_EQ(list->total, 0);
    list->commit(false, 20);
    EXPECT_EQ(first->inUse, 1);
    EXPECT_EQ(list->slotFor(20), first + 1);
}

TEST(TlistMove, NextNodeWalksBucketsInSquareOrder) {
    auto list = std::make_unique<TlistMove>();
    commitLabelled(*list, 12, "x", false);
    commitLabelled(*list, 5, "p", false);
    commitLabelled(*list, 12, "y", false);
    commitLabelled(*list, 5, "q", false);
    commitLabelled(*list, 12, "z", false);
    ASSERT_EQ(list->total, 5);
    EXPECT_EQ(walkOrder(*list), "pqxyz");
}

TEST(TlistMove, NextNodeLeavesAFullBucket) {
    auto list = std::make_unique<TlistMove>();
    commitLabelled(*list, 3, std::string(SLOTS_PER_SQUARE, 'a'), false);
    commitLabelled(*list, 4, "z", false);
    EXPECT_EQ(walkOrder(*list), std::string(28, 'a') + "z");
}

TEST(TlistMove, SortBucketAscendingBySignedValueMovingWholeNodes) {
    auto list = std::make_unique<TlistMove>();
    const struct {
        char    label;
        int32_t value;
        int8_t  ply;
    } nodes[] = {{'a', 30, 1},          {'b', NO_VALUE, 2}, {'c', -5, 3},
                 {'d', -2147483000, 4}, {'e', 10, 5},       {'f', 0, 6}};
    for (const auto& n : nodes) {
        fillSlot(*list, 40, n.label, n.value)->ply = n.ply;
        list->commit(false, 40);
    }
    list->sortBucket(40, 0, 5);
    EXPECT_EQ(bucketOrder(*list, 40), "dcfeab");
    const int8_t plies[] = {4, 3, 6, 5, 1, 2};  // ply travels with its node
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(list->buckets[40][k].ply, plies[k]) << k;
        EXPECT_EQ(list->buckets[40][k].inUse, 1) << k;
    }
}

// sortBucket against the node-by-node quicksort, byte for byte, on buckets of every size: all pending
// children of one value (what the generators commit), and buckets with a written child or two values.
TEST(TlistMove, SortBucketLeavesTheBytesTheQuicksortLeaves) {
    Tnode parent{};
    for (int n = 1; n <= SLOTS_PER_SQUARE; ++n) {
        for (int variant = 0; variant < 3; ++variant) {
            SCOPED_TRACE(std::to_string(n) + " nodes, variant " + std::to_string(variant));
            auto fast    = std::make_unique<TlistMove>();
            auto literal = std::make_unique<TlistMove>();
            for (TlistMove* list : {fast.get(), literal.get()}) {
                for (int k = 0; k < n; ++k) {
                    Tnode& node   = list->buckets[9][k];
                    node.board[0] = 1000 + k;  // a stale board, told apart
                    node.from     = static_cast<uint8_t>(k);
                    node.to       = static_cast<uint8_t>(63 - k);
                    node.ply      = static_cast<int8_t>(k);
                    node.placed   = static_cast<uint8_t>(k % 12);
                    node.pending  = &parent;
                    node.value    = NO_VALUE;
                }
                if (variant == 1) list->buckets[9][n / 2].pending = nullptr;  // a castling, written
                if (variant == 2) list->buckets[9][n - 1].value = -5;
            }
            fast->sortBucket(9, 0, n - 1);
            literal->quicksortBucket(9, 0, n - 1);
            for (int k = 0; k < n; ++k)
                ASSERT_EQ(std::memcmp(&fast->buckets[9][k], &literal->buckets[9][k], sizeof(Tnode)), 0) << k;
        }
    }
}

// Sorting a bucket after its commits leaves the bytes that sorted commits leave, from the first sorted
// commit on (the slots before it came from elsewhere), stale boards and ply stamps included: pending
// children of one value, a written child among them, two values.
TEST(TlistMove, SortAsCommittedLeavesTheBytesOfSortedCommits) {
    Tnode parent{};
    for (int n = 1; n <= SLOTS_PER_SQUARE; ++n) {
        for (const int from : {0, 1, 2, 3}) {
            for (int variant = 0; variant < 3; ++variant) {
                SCOPED_TRACE(std::to_string(n) + " nodes from " + std::to_string(from) + ", variant " +
                             std::to_string(variant));
                auto deferred = std::make_unique<TlistMove>();
                auto literal  = std::make_unique<TlistMove>();
                for (TlistMove* list : {deferred.get(), literal.get()}) {
                    for (int k = 0; k < n; ++k) {
                        list->buckets[9][k].board[0] = 1000 + k;  // stale, told apart
                        list->buckets[9][k].ply      = static_cast<int8_t>(k);
                    }
                    for (int k = 0; k < n; ++k) {
                        Tnode* node   = list->slotFor(9);
                        node->from    = static_cast<uint8_t>(k);
                        node->to      = static_cast<uint8_t>(63 - k);
                        node->pending = variant == 1 && k == n / 2 ? nullptr : &parent;
                        node->value   = variant == 2 && k == n - 1 ? -5 : NO_VALUE;
                        list->commit(list == literal.get() && k >= from, 9);
                    }
                }
                deferred->sortAsCommitted(9, from);
                for (int k = 0; k < n; ++k)
                    ASSERT_EQ(std::memcmp(&deferred->buckets[9][k], &literal->buckets[9][k], sizeof(Tnode)),
                              0)
                        << k;
            }
        }
    }
}

// Clearing empties the buckets only: the slots keep what they hold until they are handed out again.
TEST(TlistMove, ClearEmptiesTheBucketsAndKeepsTheSlots) {
    auto   list         = std::make_unique<TlistMove>();
    Tnode* node         = fillSlot(*list, 61, 'k', 77);
    node->ply           = 3;
    node->blackCastling = CASTLE_NONE;
    node->whiteCastling = CASTLE_NO_KING_SIDE;
    list->commit(false, 61);
    commitLabelled(*list, 8, "ab", false);
    list->nextNode();

    list->clear();
    EXPECT_EQ(list->total, 0);
    EXPECT_EQ(list->count[61], 0);
    EXPECT_EQ(list->count[8], 0);
    EXPECT_EQ(list->cursorSquare, 0);
    EXPECT_EQ(list->cursorIndex, 0);
    EXPECT_EQ(list->occupied, 0u);
    EXPECT_EQ(node->blackCastling, CASTLE_NONE);
    EXPECT_EQ(node->whiteCastling, CASTLE_NO_KING_SIDE);
    EXPECT_EQ(node->ply, 3);
    EXPECT_EQ(node->board[0], 'k');
    EXPECT_EQ(node->value, 77);

    // The reused slot still carries the last occupant's ply.
    EXPECT_EQ(list->slotFor(61), node);
    commitLabelled(*list, 61, "n", false);
    EXPECT_EQ(node->ply, 3);
    EXPECT_EQ(walkOrder(*list), "n");
}

}  // namespace
