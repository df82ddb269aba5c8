// The square-set pawn structure used by the evaluation must agree with the four counts walked pawn by
// pawn, on any board: random placements of pawns (and a few other pieces) in every square.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>

#include "engine/evaluate.h"
#include "engine/pawnStructure.h"
#include "tests/engine/engineFixture.h"
#include "tests/engine/evaluateReference.h"

using onePassPawnStructure = EngineFixture;

TEST_F(onePassPawnStructure, AgreesWithTheSeparateCountsOnRandomBoards) {
    // Odd weights, so that a count mixed up with another shows.
    Weights weights{};
    weights.doubled  = -3;
    weights.backward = -7;
    weights.isolated = -11;
    weights.passed   = 13;
    Weights huge{};
    huge.doubled  = 2147483647;
    huge.backward = -2147483647 - 1;
    huge.isolated = 1234567891;
    huge.passed   = -987654321;

    std::mt19937 random(20261213);
    int32_t      board[64];
    for (int trial = 0; trial < 2000; ++trial) {
        for (int32_t& square : board) {
            const unsigned roll = random() % 8;
            square              = roll < 2    ? static_cast<int32_t>(roll)
                                  : roll == 2 ? static_cast<int32_t>(random() % 12)
                                              : EMPTY;
        }
        const PawnStructure score = pawnStructureBoth(boardSetsOf(board), weights);
        ASSERT_EQ(score.black, reference::pawnStructure(BLACK, board, weights)) << "trial " << trial;
        ASSERT_EQ(score.white, reference::pawnStructure(WHITE, board, weights)) << "trial " << trial;
        // The difference from the counts' differences, also with weights whose products wrap.
        for (const Weights& w : {weights, huge}) {
            const int32_t expected =
                wrapSub(reference::pawnStructure(BLACK, board, w), reference::pawnStructure(WHITE, board, w));
            ASSERT_EQ(pawnStructureDifference(boardSetsOf(board), w), expected) << "trial " << trial;
        }
        // The differences are kept for the last pawn sets: a board whose white pawns alone differ, and
        // one whose other pieces alone do, must not be given the last board's.
        for (const int32_t taken : {WHITE_PAWN, WHITE_KNIGHT}) {
            int32_t* square = std::find(board, board + 64, taken);
            if (square == board + 64) continue;
            *square                = EMPTY;
            const int32_t expected = wrapSub(reference::pawnStructure(BLACK, board, weights),
                                             reference::pawnStructure(WHITE, board, weights));
            ASSERT_EQ(pawnStructureDifference(boardSetsOf(board), weights), expected) << "trial " << trial;
        }
    }
}
