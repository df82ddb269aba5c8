// The castling tests keep their last attack maps. A repeated kingInCheck must answer as a fresh map of
// the game position does and add the same hits; a changed gameBoard is never answered from the old one.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "movegen/attackMap.h"
#include "movegen/castling.h"
#include "tests/engine/engineFixture.h"
#include "tests/movegen/attackMapReference.h"

using attackMapReplay = EngineFixture;
using namespace movegenTest;

TEST_F(attackMapReplay, RepeatedCallsMatchAFreshMapOnRandomBoards) {
    std::mt19937 random(42);
    for (int trial = 0; trial < 400; ++trial) {
        for (int32_t& square : gameBoard)
            square = random() % 3 == 0 ? static_cast<int32_t>(random() % 12) : EMPTY;
        gameBoard[random() % 64] = WHITE_KING;
        gameBoard[random() % 64] = BLACK_KING;
        for (int32_t colour = BLACK; colour <= WHITE; ++colour) {
            // A fresh map of this board: its answer and the hits its scan adds.
            engine->generators.clearHits();
            const auto map      = buildAttackMap(engine->generators, nullptr);
            const bool expected = kingInCheckOnMap(*map, colour);
            int32_t    freshHits[2][64];
            std::memcpy(freshHits, engine->generators.hitCount, sizeof freshHits);
            // Called twice: the second call is answered from the kept map.
            for (int call = 0; call < 2; ++call) {
                engine->generators.clearHits();
                ASSERT_EQ(kingInCheck(engine->generators, colour), expected)
                    << "trial " << trial << " call " << call;
                ASSERT_EQ(std::memcmp(engine->generators.hitCount, freshHits, sizeof freshHits), 0)
                    << "trial " << trial << " call " << call;
            }
        }
    }
}

// castlePathAttacked keeps the last node's map for the other castling of the same node: every answer
// and every hit must be those of a fresh map, whatever the order of the questions.
TEST_F(attackMapReplay, PathQuestionsMatchAFreshMapOnRandomBoards) {
    static const int TESTED[2][2][5] = {{{0, 1, 2, 3, 4}, {4, 5, 6, 7, -1}},
                                        {{56, 57, 58, 59, 60}, {60, 61, 62, 63, -1}}};  // [colour][side]
    std::mt19937     random(7);
    Tnode            node{};
    for (int trial = 0; trial < 300; ++trial) {
        for (int32_t& square : node.board)
            square = random() % 3 == 0 ? static_cast<int32_t>(random() % 12) : EMPTY;
        for (int question = 0; question < 4; ++question) {
            const int32_t colour = static_cast<int32_t>(random() % 2);
            const int     side   = static_cast<int>(random() % 2);
            engine->generators.clearHits();
            const auto map      = buildAttackMap(engine->generators, &node);
            bool       expected = false;
            for (int square : TESTED[colour][side])
                if (square >= 0) expected = expected || reachedByColour(*map, square, 1 - colour);
            int32_t freshHits[2][64];
            std::memcpy(freshHits, engine->generators.hitCount, sizeof freshHits);
            engine->generators.clearHits();
            ASSERT_EQ(castlePathAttacked(engine->generators, node, colour, side), expected)
                << "trial " << trial;
            ASSERT_EQ(std::memcmp(engine->generators.hitCount, freshHits, sizeof freshHits), 0)
                << "trial " << trial;
        }
    }
}

// The summary the castling tests read instead of a map: every square and both kings as a built map of
// the same board answers them, with the same hits, from a node or from the game position.
TEST_F(attackMapReplay, SummaryMatchesABuiltMapOnRandomBoards) {
    std::mt19937 random(2024);
    Tnode        node{};
    for (int trial = 0; trial < 400; ++trial) {
        const unsigned density = 2 + random() % 4;
        for (int32_t& square : node.board)
            square = random() % density == 0 ? static_cast<int32_t>(random() % 12) : EMPTY;
        if (random() % 2 == 0) node.board[random() % 64] = WHITE_KING;
        if (random() % 2 == 0) node.board[random() % 64] = BLACK_KING;
        const bool   fromGameBoard = random() % 2 == 0;
        const Tnode* source        = fromGameBoard ? nullptr : &node;
        if (fromGameBoard) std::memcpy(gameBoard, node.board, sizeof gameBoard);

        engine->generators.clearHits();
        const auto map = buildAttackMap(engine->generators, source);
        int32_t    mapHits[2][64];
        std::memcpy(mapHits, engine->generators.hitCount, sizeof mapHits);
        engine->generators.clearHits();
        const AttackSummary summary = summarizeAttacks(engine->generators, source);
        for (int32_t colour = BLACK; colour <= WHITE; ++colour) {
            ASSERT_EQ(summary.inCheck[colour], kingInCheckOnMap(*map, colour)) << "trial " << trial;
            for (int s = 0; s < 64; ++s)
                ASSERT_EQ((summary.reached[colour] >> s & 1) != 0, reachedByColour(*map, s, colour))
                    << "trial " << trial << " square " << s << " colour " << colour;
        }
        ASSERT_EQ(std::memcmp(engine->generators.hitCount, mapHits, sizeof mapHits), 0) << "trial " << trial;
    }
}
