#pragma once
// TlistMove: the children of one expanded node, one bucket per origin square.
// Created once by the pool and reused all run, so filling and walking it never allocates. Made with
// new only (see operator new).

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "board/squareSets.h"
#include "board/tnode.h"

inline constexpr int SLOTS_PER_SQUARE = 28;

class TlistMove {
public:
    TlistMove();  // zero-filled
    // Lists live on the heap only: their memory comes zeroed from the allocator, which is the empty
    // state, so a new list costs no pass over its half megabyte.
    static void* operator new(std::size_t size);
    static void  operator delete(void* memory);

    Tnode* slotFor(int square) { return &buckets[square][count[square]]; }  // first free slot
    void   commit(bool sortFirst, int square);                              // the slot just filled now counts
    Tnode* nextNode();  // buckets 0..63, slots upward, written out; caller stops after `total`
    // The same walk with a pending child left pending: for a caller that reads only its move and
    // castling bytes, and keeps its square sets itself (childSetsOf). Its board stays stale, and so do
    // the boards of any children it gets.
    Tnode* nextMove();
    void   clear();                                 // empties the buckets; the slots keep what they hold
    void   sortBucket(int square, int lo, int hi);  // quicksort by value, ascending, equal values swapped
    // The sorts that sorted commits of slots `from` .. count - 1 would have made, for a bucket filled
    // by unsorted commits: the same bytes, in one pass where the nodes are pending and of one value.
    void sortAsCommitted(int square, int from);
    // The quicksort itself, node exchange by node exchange: sortBucket leaves the same bytes in the
    // bucket, faster when every value is equal.
    void quicksortBucket(int square, int lo, int hi);

    int32_t  count[64];
    Tnode    buckets[64][SLOTS_PER_SQUARE];
    int32_t  total;
    int32_t  cursorSquare;
    int32_t  cursorIndex;
    uint64_t occupied;  // bit s set while bucket s holds a committed node; spares walks over empty buckets
};

// Run once per child or per expanded node: kept here so that the generators and the search inline them.

inline void TlistMove::commit(bool sortFirst, int square) {
    assert(square >= 0 && square < 64);
    assert(count[square] < SLOTS_PER_SQUARE);
    // The node being committed is not part of the sort: it always ends up last.
    if (sortFirst && count[square] > 1) sortBucket(square, 0, count[square] - 1);
    buckets[square][count[square]].inUse = 1;
    ++count[square];
    ++total;
    occupied |= uint64_t{1} << square;
}

inline Tnode* TlistMove::nextMove() {
    // Committed slots are exactly slots 0 .. count - 1 of a bucket, so the cursor moves on to the next
    // occupied bucket without reading the nodes of empty ones; a full bucket is left the same way.
    if (cursorIndex >= count[cursorSquare]) {
        // The buckets above the cursor's: shifting 2 by 63 leaves no bit, so none after bucket 63.
        const uint64_t later = occupied & ~((uint64_t{2} << cursorSquare) - 1);
        assert(later != 0);
        cursorSquare = lowestSquare(later);
        cursorIndex  = 0;
    }
    Tnode* node = &buckets[cursorSquare][cursorIndex++];
    assert(node->inUse == 1);
    return node;
}

inline Tnode* TlistMove::nextNode() {
    Tnode* node = nextMove();
    writeOut(*node);
    return node;
}

inline void TlistMove::clear() {
    // Only the counts: a slot is read only once committed again, and handing it out writes every field
    // a reader takes from it (move, value, castling bytes, pending board) except the ply stamp, which
    // stays on purpose.
    for (uint64_t left = occupied; left != 0; left &= left - 1) count[lowestSquare(left)] = 0;
    occupied     = 0;
    total        = 0;
    cursorSquare = 0;
    cursorIndex  = 0;
}
