// The UCI door's position by the full rules of chess: legal move counts against published perft
// figures (these positions follow the standard rules, en passant, under-promotion and castling through
// check included, unlike Tarn's own search), the moves it refuses, and what a move changes.

#include "protocol/uciPosition.h"

#include <gtest/gtest.h>

#include <string>

#include "board/moveTables.h"
#include "board/tnode.h"

namespace {

class UciPositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (moveTables == nullptr) buildBoardTables();  // the king-attack test reads the move tables
    }
    static UciPosition fen(const std::string& text) {
        UciPosition p{};
        std::string error;
        EXPECT_TRUE(parseFen(text, p, error)) << text << ": " << error;
        return p;
    }
    static uint64_t perft(const UciPosition& p, int depth) {
        if (depth == 0) return 1;
        uint64_t total = 0;
        for (const UciMove& m : legalMoves(p)) {
            UciPosition next = p;
            makeMove(next, m);
            total += perft(next, depth - 1);
        }
        return total;
    }
};

struct PerftCase {
    const char* name;
    const char* fen;
    int         depth;
    uint64_t    nodes;
};

// The published figures of the usual test positions.
const PerftCase PERFT_CASES[] = {
    {"Initial", START_FEN, 3, 8902},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2, 2039},
    {"EndgameEnPassant", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 3, 2812},
    {"Middlegame", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 2, 2079},
    {"Position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 2, 1486},
};

TEST_F(UciPositionTest, PerftFigures) {
    for (const auto& c : PERFT_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(perft(fen(c.fen), c.depth), c.nodes);
    }
}

struct MoveCase {
    const char* name;
    const char* fen;
    const char* move;
    const char* after;  // the FEN placement and side after it, or the error
};

const MoveCase MOVE_CASES[] = {
    {"EnPassantTakesThePawn", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "4k3/8/3P4/8/8/8/8/4K3 b"},
    {"KingSideCastling", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "4k3/8/8/8/8/8/8/5RK1 b"},
    {"QueenSideCastling", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8c8", "2kr4/8/8/8/8/8/8/4K3 w"},
    {"UnderPromotion", "8/4P3/8/8/8/8/8/k3K3 w - - 0 1", "e7e8n", "4N3/8/8/8/8/8/8/k3K3 b"},
    {"PromotionWithoutLetterIsAQueen", "8/4P3/8/8/8/8/8/k3K3 w - - 0 1", "e7e8", "4Q3/8/8/8/8/8/8/k3K3 b"},
    {"UpperCaseLetter", "8/8/8/8/8/8/4p3/K6k b - - 0 1", "e2e1R", "8/8/8/8/8/8/8/K3r2k w"},
    {"PinnedKnight", "4r1k1/5ppp/8/8/8/2q5/4N3/4K3 w - - 0 1", "e2c3", "the move e2c3 is not legal here"},
    {"KingIntoCheck", "4k3/8/8/8/8/8/3r4/4K3 w - - 0 1", "e1e2", "the move e1e2 is not legal here"},
    {"CastlingOutOfCheck", "4k3/4r3/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "the move e1g1 is not legal here"},
    {"CastlingThroughCheck", "4k3/5r2/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "the move e1g1 is not legal here"},
    {"CastlingBlocked", "4k3/8/8/8/8/8/8/R3KB1R w KQ - 0 1", "e1g1", "the move e1g1 is not legal here"},
    {"QueenSidePathMayBeAttackedOnB", "4k3/8/8/8/8/8/1r6/R3K3 w Q - 0 1", "e1c1", "4k3/8/8/8/8/8/1r6/2KR4 b"},
    {"NoRightNoCastling", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", "e1g1", "the move e1g1 is not legal here"},
    {"EnPassantOnlyRightAfter", "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "e5d6",
     "the move e5d6 is not legal here"},
    {"PromotionNeedsTheLastRank", "4k3/8/8/8/8/4P3/8/4K3 w - - 0 1", "e3e4q",
     "the move e3e4q is not legal here"},
    {"NoPieceToMove", START_FEN, "e3e4", "the move e3e4 is not legal here"},
    {"OpponentsPiece", START_FEN, "e7e5", "the move e7e5 is not legal here"},
    {"Nonsense", START_FEN, "e2", "the move e2 is no coordinate move"},
    {"OffTheBoard", START_FEN, "e2e9", "the move e2e9 is no coordinate move"},
};

// The placement and side of a position, as a FEN writes them.
std::string placementOf(const UciPosition& p) {
    std::string text;
    for (int row = 0; row < 8; ++row) {
        int empty = 0;
        for (int column = 0; column < 8; ++column) {
            const int32_t code = p.board[row * 8 + column];
            if (code == EMPTY) {
                ++empty;
                continue;
            }
            if (empty > 0) text += std::to_string(empty);
            empty = 0;
            text += PIECE_LETTERS[code];
        }
        if (empty > 0) text += std::to_string(empty);
        if (row < 7) text += '/';
    }
    return text + (p.sideToMove == WHITE ? " w" : " b");
}

TEST_F(UciPositionTest, Moves) {
    for (const auto& c : MOVE_CASES) {
        SCOPED_TRACE(c.name);
        UciPosition p = fen(c.fen);
        UciMove     move{};
        std::string error;
        if (parseMove(p, c.move, move, error)) {
            makeMove(p, move);
            EXPECT_EQ(placementOf(p), c.after);
        } else {
            EXPECT_EQ(error, c.after);
        }
    }
}

TEST_F(UciPositionTest, MoveTextCarriesThePromotionLetter) {
    UciPosition p = fen("8/4P3/8/8/8/8/8/k3K3 w - - 0 1");
    UciMove     move{};
    std::string error;
    ASSERT_TRUE(parseMove(p, "e7e8B", move, error));
    EXPECT_EQ(moveText(move), "e7e8b");
    ASSERT_TRUE(parseMove(p, "e1d2", move, error));
    EXPECT_EQ(moveText(move), "e1d2");
}

// Rights end when the king or a rook leaves home or a rook is taken; a double step leaves its square.
TEST_F(UciPositionTest, RightsAndEnPassantSquare) {
    UciPosition p = fen("r3k2r/8/8/8/8/8/4P3/R3K2R w KQkq - 0 1");
    UciMove     move{};
    std::string error;
    ASSERT_TRUE(parseMove(p, "a1a8", move, error));
    makeMove(p, move);
    EXPECT_EQ(p.castling, WHITE_KING_SIDE_RIGHT | BLACK_KING_SIDE_RIGHT);
    ASSERT_TRUE(parseMove(p, "e8e7", move, error));
    makeMove(p, move);
    EXPECT_EQ(p.castling, WHITE_KING_SIDE_RIGHT);
    ASSERT_TRUE(parseMove(p, "e2e4", move, error));
    makeMove(p, move);
    EXPECT_EQ(squareName(p.enPassant), "e3");
}

// A FEN right whose king or rook is not at home, or an en passant square without the pawn that passed
// it, is dropped rather than refused.
TEST_F(UciPositionTest, FenFieldsTheBoardDoesNotBackAreDropped) {
    const UciPosition p = fen("4k3/8/8/8/8/8/8/4K2R w KQkq e6 0 1");
    EXPECT_EQ(p.castling, WHITE_KING_SIDE_RIGHT);
    EXPECT_EQ(p.enPassant, -1);
    EXPECT_EQ(fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6").enPassant, 19);  // four fields: the counters may go
}

}  // namespace
