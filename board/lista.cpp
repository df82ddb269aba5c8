#include "board/lista.h"

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

// All fields are zero bits: operator new gave zeroed memory.
TlistMove::TlistMove() = default;

void* TlistMove::operator new(std::size_t size) {
    void* memory = std::calloc(1, size);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

void TlistMove::operator delete(void* memory) {
    std::free(memory);
}

namespace {

// Exchanges two nodes. The board of a pending node is stale and will be written over, so two pending
// nodes exchange everything but their boards.
void exchange(Tnode& a, Tnode& b) {
    if (a.pending == nullptr || b.pending == nullptr) {
        std::swap(a, b);
        return;
    }
    constexpr size_t boardStart = offsetof(Tnode, board);
    constexpr size_t boardEnd   = boardStart + sizeof(Tnode::board);
    unsigned char    held[sizeof(Tnode) - sizeof(Tnode::board)];
    auto*            pa = reinterpret_cast<unsigned char*>(&a);
    auto*            pb = reinterpret_cast<unsigned char*>(&b);
    std::memcpy(held, pa, boardStart);
    std::memcpy(held + boardStart, pa + boardEnd, sizeof(Tnode) - boardEnd);
    std::memcpy(pa, pb, boardStart);
    std::memcpy(pa + boardEnd, pb + boardEnd, sizeof(Tnode) - boardEnd);
    std::memcpy(pb, held, boardStart);
    std::memcpy(pb + boardEnd, held + boardStart, sizeof(Tnode) - boardEnd);
}

}  // namespace

void TlistMove::quicksortBucket(int square, int lo, int hi) {
    Tnode*  b     = buckets[square];
    int32_t pivot = b[(lo + hi) / 2].value;  // read once, before any exchange
    int     i = lo, j = hi;
    if (j >= i) {
        do {
            while (b[i].value < pivot) ++i;
            while (b[j].value > pivot) --j;
            if (i <= j) {
                exchange(b[i], b[j]);  // whole nodes, equal values too
                ++i;
                --j;
            }
        } while (i <= j);
    }
    if (lo < j) quicksortBucket(square, lo, j);
    if (i < hi) quicksortBucket(square, i, hi);
}

namespace {

// The order the quicksort leaves n nodes of one value in: node order[n][k] of the n ends up k-th. With
// every value equal no scan moves, so each pass exchanges the ends inward and the halves recurse.
struct EqualOrder {
    uint8_t order[SLOTS_PER_SQUARE + 1][SLOTS_PER_SQUARE];
};

constexpr void equalQuicksort(uint8_t* slot, int lo, int hi) {
    int i = lo, j = hi;
    if (j >= i) {
        do {
            const uint8_t held = slot[i];
            slot[i]            = slot[j];
            slot[j]            = held;
            ++i;
            --j;
        } while (i <= j);
    }
    if (lo < j) equalQuicksort(slot, lo, j);
    if (i < hi) equalQuicksort(slot, i, hi);
}

constexpr EqualOrder makeEqualOrder() {
    EqualOrder t{};
    for (int n = 1; n <= SLOTS_PER_SQUARE; ++n) {
        for (int k = 0; k < n; ++k) t.order[n][k] = static_cast<uint8_t>(k);
        equalQuicksort(t.order[n], 0, n - 1);
    }
    return t;
}
constexpr EqualOrder EQUAL_ORDER = makeEqualOrder();

// The order that n pending nodes of one value end up in after n sorted commits, each sorting the slots
// before its own into EQUAL_ORDER: node order[n][k] of the n ends up k-th.
constexpr EqualOrder makeCommittedOrder() {
    EqualOrder t{};
    for (int n = 1; n <= SLOTS_PER_SQUARE; ++n) {
        for (int k = 0; k < n; ++k) t.order[n][k] = static_cast<uint8_t>(k);
        for (int j = 2; j < n; ++j) {
            uint8_t before[SLOTS_PER_SQUARE]{};
            for (int k = 0; k < j; ++k) before[k] = t.order[n][k];
            for (int k = 0; k < j; ++k) t.order[n][k] = before[EQUAL_ORDER.order[j][k]];
        }
    }
    return t;
}
constexpr EqualOrder COMMITTED_ORDER = makeCommittedOrder();

}  // namespace

void TlistMove::sortBucket(int square, int lo, int hi) {
    Tnode*    b = buckets[square];
    const int n = hi - lo + 1;
    // A bucket the generators fill holds pending children of one value (none has been searched yet).
    // Their exchanges leave the stale boards where they are, so the quicksort's work is to put the rest
    // of each node where EQUAL_ORDER says: the same bytes, with each node's rest copied twice.
    constexpr size_t restStart = offsetof(Tnode, board) + sizeof(Tnode::board);
    constexpr size_t restSize  = sizeof(Tnode) - restStart;
    static_assert(offsetof(Tnode, board) == 0);
    unsigned char held[SLOTS_PER_SQUARE][restSize];
    bool          equalPending = n >= 1 && n <= SLOTS_PER_SQUARE;
    for (int k = 0; equalPending && k < n; ++k) {
        const Tnode& node = b[lo + k];
        equalPending      = node.pending != nullptr && node.value == b[lo].value;
        std::memcpy(held[k], reinterpret_cast<const unsigned char*>(&node) + restStart, restSize);
    }
    if (!equalPending) {
        quicksortBucket(square, lo, hi);
        return;
    }
    const uint8_t* order = EQUAL_ORDER.order[n];
    for (int k = 0; k < n; ++k)
        std::memcpy(reinterpret_cast<unsigned char*>(&b[lo + k]) + restStart, held[order[k]], restSize);
}

void TlistMove::sortAsCommitted(int square, int from) {
    // A sorted commit of slot j sorts slots 0 .. j - 1 and then writes slot j; a sort touches no slot
    // from j on and a commit no slot before its own, so the sorts may all come after the writes, in
    // the commits' order. Where they all see pending nodes of one value, each puts the slots before
    // its own in EQUAL_ORDER, and the orders compose into one.
    const int n     = count[square];
    const int first = from > 2 ? from : 2;
    if (first >= n) return;
    Tnode* b            = buckets[square];
    bool   equalPending = n <= SLOTS_PER_SQUARE;
    for (int k = 0; equalPending && k < n; ++k)
        equalPending = b[k].pending != nullptr && b[k].value == b[0].value;
    if (!equalPending) {
        for (int j = first; j < n; ++j) sortBucket(square, 0, j - 1);
        return;
    }
    // slot[k]: the node written k-th that ends up in slot k. Sorts from slot 2 on, the expansion's, are
    // looked up; a later first sort composes them here.
    uint8_t slot[SLOTS_PER_SQUARE];
    if (first == 2) {
        std::memcpy(slot, COMMITTED_ORDER.order[n], SLOTS_PER_SQUARE);
    } else {
        for (int k = 0; k < n; ++k) slot[k] = static_cast<uint8_t>(k);
        for (int j = first; j < n; ++j) {
            uint8_t before[SLOTS_PER_SQUARE];
            std::memcpy(before, slot, static_cast<size_t>(j));
            for (int k = 0; k < j; ++k) slot[k] = before[EQUAL_ORDER.order[j][k]];
        }
    }
    constexpr size_t restStart = offsetof(Tnode, board) + sizeof(Tnode::board);
    constexpr size_t restSize  = sizeof(Tnode) - restStart;
    unsigned char    held[SLOTS_PER_SQUARE][restSize];
    for (int k = 0; k < n; ++k)
        std::memcpy(held[k], reinterpret_cast<const unsigned char*>(&b[k]) + restStart, restSize);
    for (int k = 0; k < n; ++k)
        std::memcpy(reinterpret_cast<unsigned char*>(&b[k]) + restStart, held[slot[k]], restSize);
}
