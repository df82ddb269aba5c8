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
