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

void TlistMove::clear() {
    for (uint64_t left = occupied; left != 0; left &= left - 1) {
        const int     s    = lowestSquare(left);
        const int32_t used = count[s];  // the occupied slots: 0 .. count - 1
        count[s]           = 0;
        for (int k = 0; k < used; ++k) {
            assert(buckets[s][k].inUse == 1);
            buckets[s][k].inUse         = 0;
            buckets[s][k].blackCastling = 0;
            buckets[s][k].whiteCastling = 0;
        }
    }
    occupied     = 0;
    total        = 0;
    cursorSquare = 0;
    cursorIndex  = 0;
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

void TlistMove::sortBucket(int square, int lo, int hi) {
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
    if (lo < j) sortBucket(square, lo, j);
    if (i < hi) sortBucket(square, i, hi);
}
