#pragma once
// TpoolList: the engine's POOL_SIZE move lists, created once; the search holds one per expanded node.
// Lists are released in the reverse order of acquisition: release lowers the count whatever the index.

#include <cassert>
#include <cstdint>

#include "board/lista.h"

inline constexpr int POOL_SIZE = 20;

class TpoolList {
public:
    TpoolList();
    ~TpoolList();
    TpoolList(const TpoolList&)            = delete;
    TpoolList& operator=(const TpoolList&) = delete;

    int32_t    acquire() { return inUseCount++; }  // caller checks inUseCount < POOL_SIZE first
    TlistMove* listAt(int index) { return lists[index]; }
    void       release(int index) {  // inline: the search releases a list at every expanded node
        assert(index >= 0 && index < POOL_SIZE);
        lists[index]->clear();
        --inUseCount;
    }
    void releaseAll();

    TlistMove* lists[POOL_SIZE + 1];  // the last one stays null
    int32_t    inUseCount;
};
