// kingInCheck keeps the game position's map between calls: a repeated call must answer as a fresh
// map does and add the same hits, and a changed gameBoard must not be answered from the old one.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "movegen/attackMap.h"
#include "movegen/castling.h"
#include "tests/engine/engineFixture.h"

using kingInCheckReplay = EngineFixture;

TEST_F(kingInCheckReplay, RepeatedCallsMatchAFreshMapOnRandomBoards) {
    std::mt19937 random(42);
    for (int trial = 0; trial < 400; ++trial) {
        for (int32_t& square : gameBoard)
            square = random() % 3 == 0 ? static_cast<int32_t>(random() % 12) : EMPTY;
        gameBoard[random() % 64] = WHITE_KING;
        gameBoard[random() % 64] = BLACK_KING;
        for (int32_t colour = BLACK; colour <= WHITE; ++colour) {
            // A fresh map of this board: its answer and the hits its scan adds.
            clearHits();
            Tnode*     map      = buildAttackMap(nullptr);
            const bool expected = kingInCheckOnMap(*map, colour);
            releaseAttackMap(map);
            int32_t freshHits[2][64];
            std::memcpy(freshHits, engine->hitCount, sizeof freshHits);
            // Called twice: the second call is answered from the kept map.
            for (int call = 0; call < 2; ++call) {
                clearHits();
                ASSERT_EQ(kingInCheck(colour), expected) << "trial " << trial << " call " << call;
                ASSERT_EQ(std::memcmp(engine->hitCount, freshHits, sizeof freshHits), 0)
                    << "trial " << trial << " call " << call;
            }
        }
    }
}
