// The reference attack map: which pieces reach which squares, where each piece can move, and the two
// queries the castling test asks of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/movegen/attackMapReference.h"
#include "tests/movegen/movegenFixture.h"

namespace {

using namespace movegenTest;
using Squares = std::vector<int>;

const std::string INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// The squares of one list, up to its first -1.
Squares squaresOf(const int32_t* list, int capacity) {
    Squares squares;
    for (int i = 0; i < capacity && list[i] != -1; ++i) squares.push_back(list[i]);
    return squares;
}
Squares attackers(const RecordedMap& map, int square) {
    return squaresOf(attackersOf(map, square), ATTACKERS_PER_SQUARE);
}
Squares attacks(const RecordedMap& map, int origin) {
    return squaresOf(attacksFrom(map, origin), TARGETS_PER_ORIGIN);
}
Squares moves(const RecordedMap& map, int origin) {
    return squaresOf(movesFrom(map, origin), TARGETS_PER_ORIGIN);
}

class AttackMap : public MovegenTest {
protected:
    // The map of `placement` built from a source node, released when the test ends.
    const RecordedMap& mapOf(const std::string& placement) {
        const Tnode source = nodeFrom(placement);
        maps_.push_back(buildAttackMap(engine->generators, &source));
        return *maps_.back();
    }

private:
    std::vector<std::unique_ptr<RecordedMap>> maps_;
};

TEST_F(AttackMap, InitialPositionOfTheGameBoard) {
    ASSERT_TRUE(boardFromPlacement(INITIAL, gameBoard));
    const auto map = buildAttackMap(engine->generators, nullptr);
    // Origins are scanned a8..h1, so every attackersOf list is in increasing order.
    EXPECT_EQ(attackers(*map, 44), (Squares{51, 52, 53}));      // e3: d2, f2 by capture, e2 by its push
    EXPECT_EQ(attackers(*map, 36), (Squares{52}));              // e4: the double push of e2 alone
    EXPECT_EQ(attackers(*map, 51), (Squares{57, 58, 59, 60}));  // d2: knight, bishop, queen, king guard it
    EXPECT_EQ(attackers(*map, 45), (Squares{52, 53, 54, 62}));  // f3: e2, g2 capture; f2 push; knight g1
    // e2: double push, single push, then the captures f3 (-7) and d3 (-9).
    EXPECT_EQ(attacks(*map, 52), (Squares{36, 44, 45, 43}));
    EXPECT_EQ(moves(*map, 52), (Squares{36, 44}));
    // e7: e5, e6, then f6 (+9) and d6 (+7).
    EXPECT_EQ(attacks(*map, 12), (Squares{28, 20, 21, 19}));
    // Knight g1 reaches f3, e2, h3 in table order; knights never fill movesFrom.
    EXPECT_EQ(attacks(*map, 62), (Squares{45, 52, 47}));
    EXPECT_EQ(moves(*map, 62), Squares{});
    // Rook a1: N meets a2, E meets b1, both own pieces.
    EXPECT_EQ(attacks(*map, 56), (Squares{48, 57}));
    EXPECT_EQ(moves(*map, 56), Squares{});
    EXPECT_TRUE(reachedByColour(*map, 44, WHITE));
    EXPECT_FALSE(reachedByColour(*map, 44, BLACK));
    for (int s = 0; s < 64; ++s) EXPECT_EQ(map->board[s], gameBoard[s]);
}

TEST_F(AttackMap, SourceNodeRatherThanGameBoard) {
    const RecordedMap& map = mapOf("4k3/8/8/8/8/8/8/R3K3");  // gameBoard still holds the initial position
    EXPECT_EQ(map.board[48], EMPTY);
    EXPECT_EQ(attacks(map, 56), (Squares{48, 40, 32, 24, 16, 8, 0, 57, 58, 59, 60}));
}

// Rook a1, white king e1, black bishop a5 and whatever stands on a6 behind the bishop.
struct BehindCase {
    const char* name;
    std::string placement;
    Squares     attackersOfA6;
    Squares     attacksFromA1;
};
const BehindCase BEHIND_CASES[] = {
    {"Empty", "4k3/8/8/b7/8/8/8/R3K3", {}, {48, 40, 32, 24, 57, 58, 59, 60}},
    {"OwnKnight", "4k3/8/N7/b7/8/8/8/R3K3", {56}, {48, 40, 32, 24, 16, 57, 58, 59, 60}},
    {"EnemyKnight", "4k3/8/n7/b7/8/8/8/R3K3", {}, {48, 40, 32, 24, 57, 58, 59, 60}},
};

TEST_F(AttackMap, SliderStopsOneSquareBehindACapture) {
    for (const auto& c : BEHIND_CASES) {
        SCOPED_TRACE(c.name);
        const RecordedMap& map = mapOf(c.placement);
        EXPECT_EQ(attackers(map, 24), (Squares{56}));
        EXPECT_EQ(attackers(map, 16), c.attackersOfA6);
        EXPECT_EQ(attacks(map, 56), c.attacksFromA1);
        // a2..a5 then b1..d1: nothing past the bishop, and not the own king.
        EXPECT_EQ(moves(map, 56), (Squares{48, 40, 32, 24, 57, 58, 59}));
    }
}

// A white pawn on e2 and what stands in front of it.
struct PushCase {
    const char* name;
    std::string placement;
    Squares     attacksFromE2;
    Squares     movesFromE2;
    Squares     attackersOfE4;
};
const PushCase PUSH_CASES[] = {
    {"Free", "4k3/8/8/8/8/8/4P3/4K3", {36, 44, 45, 43}, {36, 44}, {52}},
    {"E3Occupied", "4k3/8/8/8/8/4n3/4P3/4K3", {44, 45, 43}, {}, {}},
    {"E4Occupied", "4k3/8/8/8/4n3/8/4P3/4K3", {36, 44, 45, 43}, {44}, {52}},
};

TEST_F(AttackMap, PawnPushesReachButMoveOnlyToEmptySquares) {
    for (const auto& c : PUSH_CASES) {
        SCOPED_TRACE(c.name);
        const RecordedMap& map = mapOf(c.placement);
        EXPECT_EQ(attacks(map, 52), c.attacksFromE2);
        EXPECT_EQ(moves(map, 52), c.movesFromE2);
        EXPECT_EQ(attackers(map, 44), (Squares{52}));  // the single push reaches e3 whatever holds it
        EXPECT_EQ(attackers(map, 36), c.attackersOfE4);
    }
}

// The king-in-check query leaves out an enemy pawn 8 or 16 squares straight ahead of the king, which
// reaches the king's square only by its push; reached-by-colour counts every origin.
struct CheckCase {
    const char* name;
    std::string placement;
    int32_t     kingColour;
    int         kingSquare;
    bool        inCheck;
    bool        reached;  // king's square reached by the other colour
};
const CheckCase CHECK_CASES[] = {
    {"BlackPawnInFrontOfWhiteKing", "4k3/8/8/8/8/8/4p3/4K3", WHITE, 60, false, true},
    {"BlackPawnDiagonalToWhiteKing", "4k3/8/8/8/8/8/3p4/4K3", WHITE, 60, true, true},
    {"BlackPawnTwoAheadOfWhiteKing", "4k3/4p3/8/4K3/8/8/8/8", WHITE, 28, false, true},
    {"WhitePawnInFrontOfBlackKing", "4k3/4P3/8/8/8/8/8/4K3", BLACK, 4, false, true},
    {"WhitePawnTwoAheadOfBlackKing", "8/8/8/8/4k3/8/4P3/4K3", BLACK, 36, false, true},
    {"WhitePawnDiagonalToBlackKing", "4k3/3P4/8/8/8/8/8/4K3", BLACK, 4, true, true},
    {"BlackRookInFrontOfWhiteKing", "4k3/8/8/8/8/8/4r3/4K3", WHITE, 60, true, true},
    {"OwnKnightReachesWhiteKing", "4k3/8/8/8/8/5N2/8/4K3", WHITE, 60, false, false},
};

TEST_F(AttackMap, KingInCheckLeavesOutPawnsStraightAhead) {
    for (const auto& c : CHECK_CASES) {
        SCOPED_TRACE(c.name);
        const RecordedMap& map = mapOf(c.placement);
        EXPECT_EQ(kingInCheckOnMap(map, c.kingColour), c.inCheck);
        EXPECT_EQ(reachedByColour(map, c.kingSquare, 1 - c.kingColour), c.reached);
    }
}

TEST_F(AttackMap, BoardWithoutTheKingIsNoCheck) {
    const RecordedMap& map = mapOf("4k3/8/8/8/8/8/3p4/8");
    EXPECT_TRUE(reachedByColour(map, 60, BLACK));  // the pawn's capture square, with no king on it
    EXPECT_FALSE(kingInCheckOnMap(map, WHITE));
}

// A build counts hits as any counting pass does: in the initial position only the knights and kings
// guard their own pieces.
TEST_F(AttackMap, BuildCountsHits) {
    engine->generators.clearHits();
    mapOf(INITIAL);
    EXPECT_EQ(nonZeroHits(BLACK), (Hits{{3, 1}, {5, 1}, {11, 2}, {12, 2}, {13, 1}}));
    EXPECT_EQ(nonZeroHits(WHITE), (Hits{{51, 2}, {52, 2}, {53, 1}, {59, 1}, {61, 1}}));
}

}  // namespace
