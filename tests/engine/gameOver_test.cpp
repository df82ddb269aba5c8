#include "engine/gameOver.h"

#include <gtest/gtest.h>

#include "engine/uchessEngine.h"
#include "tests/engine/engineFixture.h"

namespace {

const char* const INITIAL    = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const char* const BACK_RANK  = "R6k/6pp/8/8/8/8/8/6K1";  // the rook a8 checks along rank 8
const char* const STALEMATE  = "k7/2Q5/8/8/8/8/8/6K1";   // the queen c7 covers b8, a7 and b7
const char* const PAWN_AHEAD = "4k3/4P3/8/8/8/8/8/4K3";

using gameEnd = EngineFixture;

// The colour passed is the one that moved last: the side tested is the other.
struct GameOverCase {
    const char* name;
    const char* placement;
    int32_t     colour;
    bool        over;
};
const GameOverCase GAME_OVER_CASES[] = {
    {"InitialWhiteSide", INITIAL, BLACK, false},
    {"InitialBlackSide", INITIAL, WHITE, false},
    {"Checkmate", BACK_RANK, WHITE, true},
    {"MatingSideCanMove", BACK_RANK, BLACK, false},
    {"Stalemate", STALEMATE, WHITE, true},
    {"NoPseudoLegalMove", "K7/8/8/8/8/8/6pp/6pk", WHITE, true},
    // Black's only move, gxf1, takes the white king. Any reply then stands on a board without it, so
    // the move loses; with no reply at all it is safe.
    {"KingCaptureWithoutReply", "8/8/8/8/8/8/6pp/5Kpk", WHITE, false},
    {"KingCaptureWithReply", "8/8/8/8/8/8/P5pp/5Kpk", WHITE, true},
};

TEST_F(gameEnd, GameOverWhenEveryMoveLosesAKing) {
    for (const auto& c : GAME_OVER_CASES) {
        SCOPED_TRACE(c.name);
        placeOnGameBoard(c.placement);
        EXPECT_EQ(gameOver(c.colour, gameBoard), c.over);
        EXPECT_EQ(engine->pool->inUseCount, 0);
    }
}

TEST_F(gameEnd, GameOverTakesTheOrderingSwitch) {
    placeOnGameBoard(INITIAL);
    settings().ordinamento = true;
    engine->generators.sortMoves      = false;
    gameOver(WHITE, gameBoard);
    EXPECT_TRUE(engine->generators.sortMoves);
}

struct AttackedCase {
    const char* name;
    const char* placement;
    int32_t     colour;
    bool        attacked;
};
const AttackedCase ATTACKED_CASES[] = {
    {"Initial", INITIAL, BLACK, false},
    {"Checkmate", BACK_RANK, BLACK, true},
    {"CheckingSide", BACK_RANK, WHITE, false},
    {"Stalemate", STALEMATE, BLACK, false},
    {"PawnStraightAhead", PAWN_AHEAD, BLACK, false},
    {"PawnDiagonal", "4k3/3P4/8/8/8/8/8/4K3", BLACK, true},
};

TEST_F(gameEnd, KingAttackedByAReplyCapture) {
    for (const auto& c : ATTACKED_CASES) {
        SCOPED_TRACE(c.name);
        placeOnGameBoard(c.placement);
        EXPECT_EQ(kingAttacked(c.colour, gameBoard), c.attacked);
        EXPECT_EQ(engine->pool->inUseCount, 0);
    }
}

}  // namespace
