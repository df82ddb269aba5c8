// The square-set pawn structure used by the evaluation must agree with the four counts walked pawn by
// pawn, on any board: random placements of pawns (and a few other pieces) in every square.

#include <gtest/gtest.h>

#include <random>

#include "engine/evaluate.h"
#include "engine/pawnStructure.h"
#include "tests/engine/engineFixture.h"
#include "tests/engine/evaluateReference.h"

using onePassPawnStructure = EngineFixture;

TEST_F(onePassPawnStructure, AgreesWithTheSeparateCountsOnRandomBoards) {
    // Odd weights, so that a count mixed up with another shows.
    engine->doubledWeight  = -3;
    engine->backwardWeight = -7;
    engine->isolatedWeight = -11;
    engine->passedWeight   = 13;

    std::mt19937 random(20261213);
    int32_t      board[64];
    for (int trial = 0; trial < 2000; ++trial) {
        for (int32_t& square : board) {
            const unsigned roll = random() % 8;
            square              = roll < 2    ? static_cast<int32_t>(roll)
                                  : roll == 2 ? static_cast<int32_t>(random() % 12)
                                              : EMPTY;
        }
        int32_t black = 0, white = 0;
        pawnStructureBoth(boardSetsOf(board), black, white);
        ASSERT_EQ(black, reference::pawnStructure(BLACK, board)) << "trial " << trial;
        ASSERT_EQ(white, reference::pawnStructure(WHITE, board)) << "trial " << trial;
    }
}
