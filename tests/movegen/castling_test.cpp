// Castling: the status bytes, the pieces on the first rank, the check in the game position, the
// attacked squares from the rook's corner to the king, the child written and the bucket it goes into.

#include "movegen/castling.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "movegen/expandNode.h"
#include "tests/movegen/movegenFixture.h"

namespace {

using namespace movegenTest;
using Moves = std::vector<std::string>;

const std::string INITIAL     = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const std::string WHITE_READY = "4k3/8/8/8/8/8/8/R3K2R";  // nothing black reaches the first rank
const std::string BLACK_READY = "r3k2r/8/8/8/8/8/8/4K3";  // nothing white reaches the eighth rank

class Castling : public MovegenTest {
protected:
    // castleQueenSide then castleKingSide, as the expansion calls them; gameBoard is the node's board
    // unless the test has set one of its own.
    Moves castlings(const Tnode& node, int32_t colour, bool sameGameBoard = true) {
        if (sameGameBoard) std::memcpy(gameBoard, node.board, sizeof gameBoard);
        auto      list  = std::make_unique<TlistMove>();
        const int q     = castleQueenSide(engine->generators, node, colour, list.get());
        const int k     = castleKingSide(engine->generators, node, colour, list.get());
        Moves     moves = walk(*list, node);
        EXPECT_EQ(q + k, static_cast<int>(moves.size()));
        EXPECT_EQ(list->count[colour == WHITE ? 61 : 5], list->total);  // both go under f1 or f8
        return moves;
    }
};

TEST_F(Castling, NoneInTheInitialPosition) {
    const Tnode node = nodeFrom(INITIAL);
    EXPECT_EQ(castlings(node, WHITE), Moves{});
    EXPECT_EQ(castlings(node, BLACK), Moves{});
    // The squares between king and rook are occupied, so no attack map was built to count hits.
    EXPECT_EQ(nonZeroHits(BLACK), Hits{});
    EXPECT_EQ(nonZeroHits(WHITE), Hits{});
}

// 3 refuses O-O, 4 refuses O-O-O, 5 refuses both.
struct StatusCase {
    const char* name;
    std::string placement;
    int32_t     colour;
    uint8_t     status;
    Moves       moves;
};
const StatusCase STATUS_CASES[] = {
    {"White0", WHITE_READY, WHITE, 0, {"O-O-O", "O-O"}}, {"White3", WHITE_READY, WHITE, 3, {"O-O-O"}},
    {"White4", WHITE_READY, WHITE, 4, {"O-O"}},          {"White5", WHITE_READY, WHITE, 5, {}},
    {"Black0", BLACK_READY, BLACK, 0, {"O-O-O", "O-O"}}, {"Black3", BLACK_READY, BLACK, 3, {"O-O-O"}},
    {"Black4", BLACK_READY, BLACK, 4, {"O-O"}},          {"Black5", BLACK_READY, BLACK, 5, {}},
};

TEST_F(Castling, StatusByteRefuses) {
    for (const auto& c : STATUS_CASES) {
        SCOPED_TRACE(c.name);
        const Tnode node = nodeFrom(c.placement, c.colour == BLACK ? c.status : CASTLE_BOTH,
                                    c.colour == WHITE ? c.status : CASTLE_BOTH);
        EXPECT_EQ(castlings(node, c.colour), c.moves);
    }
}

// The king and the rook on their home squares, every square between them empty.
struct PiecesCase {
    const char* name;
    std::string placement;
    int32_t     colour;
    Moves       moves;
};
const PiecesCase PIECES_CASES[] = {
    {"WhiteKnightOnH1", "4k3/8/8/8/8/8/8/R3K2N", WHITE, {"O-O-O"}},
    {"WhiteKingOnD1", "4k3/8/8/8/8/8/8/R2K3R", WHITE, {}},
    {"WhiteB1Occupied", "4k3/8/8/8/8/8/8/RN2K2R", WHITE, {"O-O"}},
    {"WhiteG1Occupied", "4k3/8/8/8/8/8/8/R3K1NR", WHITE, {"O-O-O"}},
    {"BlackB8Occupied", "rn2k2r/8/8/8/8/8/8/4K3", BLACK, {"O-O"}},
    {"BlackG8Occupied", "r3k1nr/8/8/8/8/8/8/4K3", BLACK, {"O-O-O"}},
};

TEST_F(Castling, PiecesAndEmptySquaresRequired) {
    for (const auto& c : PIECES_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(castlings(nodeFrom(c.placement), c.colour), c.moves);
    }
}

// The four squares changed, the marker in from and to, the colour's byte written, the other colour's
// byte copied.
struct ChildCase {
    const char* name;
    std::string placement;
    int32_t     colour;
    int         side;
    std::string after;
    uint8_t     marker;
    uint8_t     black, white;  // castling bytes of the child; the parent has 0 for the mover, 3 for the other
    int         bucket;
};
const ChildCase CHILD_CASES[] = {
    {"WhiteQueenSide", WHITE_READY, WHITE, QUEEN_SIDE, "4k3/8/8/8/8/8/8/2KR3R", 245, 3, 4, 61},
    {"WhiteKingSide", WHITE_READY, WHITE, KING_SIDE, "4k3/8/8/8/8/8/8/R4RK1", 246, 3, 3, 61},
    {"BlackQueenSide", BLACK_READY, BLACK, QUEEN_SIDE, "2kr3r/8/8/8/8/8/8/4K3", 245, 4, 3, 5},
    {"BlackKingSide", BLACK_READY, BLACK, KING_SIDE, "r4rk1/8/8/8/8/8/8/4K3", 246, 3, 3, 5},
};

TEST_F(Castling, ChildOfEachCastling) {
    for (const auto& c : CHILD_CASES) {
        SCOPED_TRACE(c.name);
        const Tnode node = nodeFrom(c.placement, c.colour == BLACK ? 0 : 3, c.colour == WHITE ? 0 : 3);
        std::memcpy(gameBoard, node.board, sizeof gameBoard);
        auto list                      = std::make_unique<TlistMove>();
        list->buckets[c.bucket][0].ply = 9;  // left by an earlier occupant
        const int committed            = c.side == QUEEN_SIDE
                                             ? castleQueenSide(engine->generators, node, c.colour, list.get())
                                             : castleKingSide(engine->generators, node, c.colour, list.get());
        ASSERT_EQ(committed, 1);
        ASSERT_EQ(list->count[c.bucket], 1);
        const Tnode& child = list->buckets[c.bucket][0];
        EXPECT_EQ(placementOf(child.board), c.after);
        EXPECT_EQ(child.from, c.marker);
        EXPECT_EQ(child.to, c.marker);
        EXPECT_EQ(child.value, NO_VALUE);
        EXPECT_EQ(child.ply, 9);
        EXPECT_EQ(child.blackCastling, c.black);
        EXPECT_EQ(child.whiteCastling, c.white);
    }
}

// Every square from the rook's corner to the king's square is tested, whatever reaches it.
struct AttackCase {
    const char* name;
    std::string placement;
    int32_t     colour;
    Moves       moves;
};
const AttackCase ATTACK_CASES[] = {
    {"WhiteNothingAttacks", WHITE_READY, WHITE, {"O-O-O", "O-O"}},
    // Bishop a8's long diagonal ends on the rook h1.
    {"BishopReachesTheRookOnH1", "b3k3/8/8/8/8/8/8/R3K2R", WHITE, {"O-O-O"}},
    // Knight a3 reaches b5, c4, c2 and b1; b1 lies on the O-O-O path.
    {"KnightReachesB1Only", "4k3/8/8/8/8/n7/8/R3K2R", WHITE, {"O-O"}},
    // The pawn on e2 reaches e1 by its push and d1, f1 by its captures.
    {"BlackPawnOnE2", "4k3/8/8/8/8/8/4p3/R3K2R", WHITE, {}},
    // Bishop h1's long diagonal ends on the rook a8.
    {"BishopReachesTheRookOnA8", "r3k2r/8/8/8/8/8/8/4K2B", BLACK, {"O-O"}},
    // The rook e4 takes the bishop e2; the king behind it is not reached, so the path is free.
    {"KingBehindACapturedPiece", "4k3/8/8/8/4r3/8/4B3/R3K2R", WHITE, {"O-O-O", "O-O"}},
};

TEST_F(Castling, AttackedSquaresOnThePath) {
    for (const auto& c : ATTACK_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(castlings(nodeFrom(c.placement), c.colour), c.moves);
    }
}

TEST_F(Castling, PawnInFrontOfTheKingIsNoCheckButBlocksThePath) {
    const Tnode node = nodeFrom("4k3/8/8/8/8/8/4p3/R3K2R");
    std::memcpy(gameBoard, node.board, sizeof gameBoard);
    EXPECT_FALSE(kingInCheck(engine->generators, WHITE));
    EXPECT_TRUE(castlePathAttacked(engine->generators, node, WHITE, QUEEN_SIDE));
    EXPECT_TRUE(castlePathAttacked(engine->generators, node, WHITE, KING_SIDE));
}

// The check is looked up in gameBoard, not in the node: a node where the check is parried still gets
// no castling while the game position has the king in check.
TEST_F(Castling, CheckInTheGamePositionForbidsCastlingInEveryNode) {
    const Tnode parried = nodeFrom("4k3/8/8/8/4r3/8/4B3/R3K2R");
    ASSERT_TRUE(boardFromPlacement("4k3/8/8/8/4r3/8/8/R3K2R", gameBoard));
    EXPECT_TRUE(kingInCheck(engine->generators, WHITE));
    EXPECT_EQ(castlings(parried, WHITE, false), Moves{});
    ASSERT_TRUE(boardFromPlacement(WHITE_READY, gameBoard));
    EXPECT_EQ(castlings(parried, WHITE, false), (Moves{"O-O-O", "O-O"}));
}

// Both maps are built even when the first already forbids the castling. The game position's map
// counts the rook e4 hitting the king e1; the node's map counts the rook hitting the bishop e2 and the
// king behind it, and the king guarding its bishop.
TEST_F(Castling, BothTestsRunAndCountHits) {
    const Tnode parried = nodeFrom("4k3/8/8/8/4r3/8/4B3/R3K2R");
    ASSERT_TRUE(boardFromPlacement("4k3/8/8/8/4r3/8/8/R3K2R", gameBoard));
    auto list = std::make_unique<TlistMove>();
    EXPECT_EQ(castleKingSide(engine->generators, parried, WHITE, list.get()), 0);
    EXPECT_EQ(nonZeroHits(BLACK), Hits{});
    EXPECT_EQ(nonZeroHits(WHITE), (Hits{{52, 2}, {60, 2}}));
}

// The castlings go under f1 (f8): after the king's moves from e1 (e8), before the rook's from h1 (h8).
struct BucketCase {
    const char* name;
    std::string placement;
    int32_t     colour;
    Moves       moves;
};
const BucketCase BUCKET_CASES[] = {
    {"White", WHITE_READY, WHITE, {"a1a2", "a1a3", "a1a4", "a1a5", "a1a6", "a1a7", "a1a8",  "a1b1", "a1c1",
                                   "a1d1", "e1d1", "e1d2", "e1e2", "e1f2", "e1f1", "O-O-O", "O-O",  "h1h2",
                                   "h1h3", "h1h4", "h1h5", "h1h6", "h1h7", "h1h8", "h1g1",  "h1f1"}},
    {"Black", BLACK_READY, BLACK, {"a8a7", "a8a6", "a8a5", "a8a4", "a8a3", "a8a2", "a8a1",  "a8b8", "a8c8",
                                   "a8d8", "e8d8", "e8f8", "e8f7", "e8e7", "e8d7", "O-O-O", "O-O",  "h8h7",
                                   "h8h6", "h8h5", "h8h4", "h8h3", "h8h2", "h8h1", "h8g8",  "h8f8"}},
};

TEST_F(Castling, BucketOfTheCastlingsInTheExpansion) {
    for (const auto& c : BUCKET_CASES) {
        for (const bool lost : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (lost ? " castlingLost" : ""));
            engine->generators.castlingLost = lost;
            const Tnode node                = nodeFrom(c.placement);
            std::memcpy(gameBoard, node.board, sizeof gameBoard);
            auto list = std::make_unique<TlistMove>();
            expandNode(engine->generators, node, *list, c.colour, false);
            Moves expected = c.moves;
            if (lost) std::erase_if(expected, [](const std::string& m) { return m.starts_with("O-O"); });
            EXPECT_EQ(walk(*list, node), expected);
        }
    }
}

// O-O-O sorts its bucket before committing whatever the switch and the stamp; O-O follows the switch
// alone. Two NO_VALUE nodes a, b already in the bucket are exchanged by a sort.
struct SortCase {
    const char* name;
    int         side;
    bool        sortMoves;
    int8_t      ply;
    std::string order;
};
const SortCase SORT_CASES[] = {
    {"QueenSideSwitchOff", QUEEN_SIDE, false, 0, "baQ"},
    {"QueenSideSwitchOffPly1", QUEEN_SIDE, false, 1, "baQ"},
    {"KingSideSwitchOff", KING_SIDE, false, 0, "abK"},
    {"KingSideSwitchOnPly1", KING_SIDE, true, 1, "baK"},
    {"KingSideSwitchOnPly0", KING_SIDE, true, 0, "baK"},
};

TEST_F(Castling, SortBeforeCommit) {
    for (const auto& c : SORT_CASES) {
        SCOPED_TRACE(c.name);
        engine->generators.sortMoves = c.sortMoves;
        const Tnode node             = nodeFrom(WHITE_READY, 0, 0, c.ply);
        std::memcpy(gameBoard, node.board, sizeof gameBoard);
        auto list = std::make_unique<TlistMove>();
        for (const char label : {'a', 'b'}) {
            Tnode* slot = list->slotFor(61);
            slot->from  = static_cast<uint8_t>(label);
            slot->value = NO_VALUE;
            list->commit(false, 61);
        }
        if (c.side == QUEEN_SIDE)
            castleQueenSide(engine->generators, node, WHITE, list.get());
        else
            castleKingSide(engine->generators, node, WHITE, list.get());
        std::string order;
        for (int k = 0; k < list->count[61]; ++k) {
            const uint8_t from = list->buckets[61][k].from;
            order += from == QUEEN_SIDE_CASTLING  ? 'Q'
                     : from == KING_SIDE_CASTLING ? 'K'
                                                  : static_cast<char>(from);
        }
        EXPECT_EQ(order, c.order);
    }
}

}  // namespace
