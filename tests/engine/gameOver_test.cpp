#include "engine/gameOver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/searchDriver.h"
#include "engine/uchessEngine.h"
#include "movegen/expandNode.h"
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

// Black's b7-b5 checks the white king on c4, which has no square: only c5xb6 en passant answers it.
const char* const EN_PASSANT_ANSWERS = "7k/8/2b5/1pP5/2K5/4q3/n7/8";
const char* const ROOK_CHECKS_TOO =
    "7k/8/2b5/1pP5/2K4r/4q3/n7/8";  // after the capture the rook h4 still checks

struct EnPassantCase {
    const char* name;
    const char* placement;
    int32_t     lastPawnFrom;  // the engine's last pawn move, b7 (9) or b6 (17) to b5 (25); -1: none
    bool        over;
};
const EnPassantCase EN_PASSANT_CASES[] = {
    {"DoubleStepTakenEnPassant", EN_PASSANT_ANSWERS, 9, false},
    {"SingleStepCannotBeTaken", EN_PASSANT_ANSWERS, 17, true},
    {"NoPawnMove", EN_PASSANT_ANSWERS, -1, true},
    {"CaptureLeavesTheKingInCheck", ROOK_CHECKS_TOO, 9, true},
};

TEST_F(gameEnd, AnEnPassantCaptureCanAnswerTheEnginesDoubleStep) {
    for (const auto& c : EN_PASSANT_CASES) {
        SCOPED_TRACE(c.name);
        placeOnGameBoard(c.placement);
        engine->lastPawnFrom = c.lastPawnFrom;
        engine->lastPawnTo   = 25;
        EXPECT_EQ(gameOver(BLACK, gameBoard), c.over);
        EXPECT_EQ(engine->pool->inUseCount, 0);
    }
    engine->lastPawnFrom = -1;
}

TEST_F(gameEnd, GameOverTakesTheOrderingSwitch) {
    placeOnGameBoard(INITIAL);
    settings().ordinamento       = true;
    engine->generators.sortMoves = false;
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
    {"BlackPawnCapturesDown", "8/8/8/8/8/8/3p4/4K2k", WHITE, true},
    {"WhitePawnCapturesUpOnly", "8/8/8/8/8/8/4P3/3k3K", BLACK, false},
    {"PawnPromotesTakingTheKing", "8/8/8/8/8/8/5p2/4K2k", WHITE, true},
    {"KnightOverPieces", "4k3/3pp3/3p1N2/8/8/8/8/4K3", BLACK, true},
    {"RookBlocked", "4k3/8/4p3/8/8/8/8/4R1K1", BLACK, false},
    {"BishopAcrossTheBoard", "7k/8/8/8/8/8/8/B5K1", BLACK, true},
    {"QueenBlockedByItsOwnKing", "4k3/8/8/8/8/8/4K3/4Q3", BLACK, false},
    {"KingNextToKing", "8/8/8/3kK3/8/8/8/8", WHITE, true},
    {"NoKingOfTheColour", "8/8/8/8/8/8/8/4K3", BLACK, true},        // it has been taken
    {"TwoKingsOneAttacked", "k7/8/8/8/8/8/8/R3K2k", BLACK, false},  // a capture leaves the other
};

TEST_F(gameEnd, KingAttackedByAReplyCapture) {
    for (const auto& c : ATTACKED_CASES) {
        SCOPED_TRACE(c.name);
        placeOnGameBoard(c.placement);
        EXPECT_EQ(kingAttacked(c.colour, gameBoard), c.attacked);
        EXPECT_EQ(engine->pool->inUseCount, 0);
    }
}

// What kingAttacked answered as a search step: expand the other colour's moves into a list of the
// pool and look for a reply board without the king. The attack test must give the same answers.
bool kingAttackedByReplies(int32_t colour, const int32_t* position) {
    Tnode node;
    scratchNode(node, position);
    TpoolList& pool    = *engine->pool;
    const int  k       = pool.acquire();
    TlistMove& replies = *pool.listAt(k);
    expandNode(engine->generators, node, replies, 1 - colour, false);
    bool attacked = false;
    for (int32_t j = 0; j < replies.total && !attacked; ++j)
        attacked = !kingPresent(BLACK_KING + colour, replies.nextNode()->board);
    pool.release(k);
    return attacked;
}

// A random position with one king of each colour and up to 20 other pieces, pawns off the first and
// last ranks, kings on any square (castling squares included).
void randomPosition(std::mt19937& random, int32_t* board) {
    for (int s = 0; s < 64; ++s) board[s] = EMPTY;
    std::uniform_int_distribution<int> square(0, 63), others(0, 20), code(BLACK_PAWN, WHITE_QUEEN);
    auto                               place = [&](int32_t piece) {
        for (;;) {
            const int s = square(random);
            if (board[s] != EMPTY) continue;
            if (kindOf(piece) == KIND_PAWN && (s < 8 || s > 55)) continue;
            board[s] = piece;
            return;
        }
    };
    place(BLACK_KING);
    place(WHITE_KING);
    for (int n = others(random); n > 0; --n) {
        const int32_t piece = code(random);
        if (kindOf(piece) != KIND_KING) place(piece);
    }
}

TEST_F(gameEnd, KingAttackedAgreesWithTheRepliesOnRandomPositions) {
    std::mt19937 random(20261213);
    int          attacked = 0;
    for (int i = 0; i < 4000; ++i) {
        randomPosition(random, gameBoard);
        for (int32_t colour : {BLACK, WHITE}) {
            SCOPED_TRACE(testing::Message() << placementOf(gameBoard) << " colour " << colour);
            const bool expected = kingAttackedByReplies(colour, gameBoard);
            ASSERT_EQ(kingAttacked(colour, gameBoard), expected);
            attacked += expected ? 1 : 0;
        }
    }
    // Both answers are frequent, so the agreement says something about each.
    EXPECT_GT(attacked, 800);
    EXPECT_LT(attacked, 7200);
}

// The stamps every list slot of the pool carries, then both colours' hit counts.
std::vector<int32_t> searchTraces() {
    std::vector<int32_t> traces;
    for (int i = 0; i < POOL_SIZE; ++i)
        for (const auto& bucket : engine->pool->listAt(i)->buckets)
            for (const Tnode& slot : bucket) traces.push_back(slot.ply);
    for (const auto& colour : engine->generators.hitCount) traces.insert(traces.end(), colour, colour + 64);
    return traces;
}

void restoreStamps(const std::vector<int32_t>& traces) {
    size_t at = 0;
    for (int i = 0; i < POOL_SIZE; ++i)
        for (auto& bucket : engine->pool->listAt(i)->buckets)
            for (Tnode& slot : bucket) slot.ply = static_cast<int8_t>(traces[at++]);
}

// The computer move of an engine playing White that stalemates Black, after a search by time (whose
// iterations leave varied stamps in the root's list), then the search of the next game by depth.
class gameEndBetweenSearches : public gameEnd {
protected:
    void SetUp() override {
        gameEnd::SetUp();
        settings().white_checked = true;
        settings().black_checked = false;
        settings().idtime        = "1";
        search("k7/2Q5/8/8/8/8/8/7K");  // the move before: Kh1-g1
        afterTimedSearch_        = searchTraces();
        settings().ID            = false;
        settings().deep          = true;
        settings().maxProfondita = "3";
    }

    struct Run {
        std::vector<int32_t> afterGameEnd;
        std::vector<int32_t> afterNextSearch;
        uint8_t              from, to;
    };

    // `tellApart` runs where the computer move tells a mate from a stalemate (nothing: a run without).
    Run play(bool (*tellApart)(int32_t colour, const int32_t* position)) {
        restoreStamps(afterTimedSearch_);
        engine->generators.clearHits();
        placeOnGameBoard(STALEMATE);
        EXPECT_TRUE(gameOver(WHITE, gameBoard));
        if (tellApart != nullptr) {
            EXPECT_FALSE(tellApart(BLACK, gameBoard));
        }
        Run run{};
        run.afterGameEnd = searchTraces();
        resetEngine(&engineTestForm());
        const Tnode next    = search("1k6/8/2Q5/8/8/8/8/6K1");
        run.from            = next.from;
        run.to              = next.to;
        run.afterNextSearch = searchTraces();
        return run;
    }

    Tnode search(const char* placement) {
        placeOnGameBoard(placement);
        engine->thinking   = true;
        const Tnode result = thinkMove(WHITE, gameBoard);
        engine->thinking   = false;
        return result;
    }

    std::vector<int32_t> afterTimedSearch_;
};

TEST_F(gameEndBetweenSearches, TellingMateFromStalemateLeavesNoTrace) {
    const Run without = play(nullptr);
    const Run with    = play(&kingAttacked);
    EXPECT_TRUE(with.afterGameEnd == without.afterGameEnd);
    EXPECT_TRUE(with.afterNextSearch == without.afterNextSearch);
    EXPECT_EQ(with.from, without.from);
    EXPECT_EQ(with.to, without.to);
    // The scenario shows the fault: expanding the replies in the pool re-sorts the root list's slots.
    const Run byReplies = play(&kingAttackedByReplies);
    EXPECT_FALSE(byReplies.afterGameEnd == without.afterGameEnd);
    EXPECT_FALSE(byReplies.afterNextSearch == without.afterNextSearch);
}

}  // namespace
