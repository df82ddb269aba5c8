/*
 * Creates the pool's lists once, deletes them on destruction, and clears every acquired list at
 * once.
 */
#include "board/upoolList.h"

TpoolList::TpoolList() : inUseCount(0) {
    for (int i = 0; i < POOL_SIZE; ++i) lists[i] = new TlistMove();
    lists[POOL_SIZE] = nullptr;
}

TpoolList::~TpoolList() {
    for (int i = 0; i < POOL_SIZE; ++i) delete lists[i];
}

void TpoolList::releaseAll() {
    // Read once first, because each release lowers inUseCount.
    const int held = inUseCount;
    for (int i = 0; i < held; ++i) release(i);
}
