// The square-set expansion against the literal one on random boards: the same children in the same
// slots with the same contents, the same hit counters, for both sides, both modes, sorted or not.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "board/pieceReach.h"
#include "movegen/expandNode.h"
#include "tests/movegen/literalExpansion.h"
#include "tests/movegen/movegenFixture.h"

namespace {

using namespace movegenTest;

using ExpandNodeAgreement = MovegenTest;

// Random codes on a random share of the squares; now and then a back rank as at the start, so that
// castlings come into play, and now and then crowded pawns.
Tnode randomNode(std::mt19937& random) {
    Tnode          node{};
    const unsigned density = 2 + random() % 6;
    for (int32_t& square : node.board)
        square = random() % density == 0 ? static_cast<int32_t>(random() % 12) : EMPTY;
    if (random() % 3 == 0) {
        const int32_t colour  = static_cast<int32_t>(random() % 2);
        const int     first   = colour == BLACK ? 0 : 56;
        node.board[first]     = BLACK_ROOK + colour;
        node.board[first + 4] = BLACK_KING + colour;
        node.board[first + 7] = BLACK_ROOK + colour;
        for (const int s : {1, 2, 3, 5, 6})
            if (random() % 2 == 0) node.board[first + s] = EMPTY;
    }
    // Now and then crowded pawns in the middle, so that two pawns often guard one square.
    if (random() % 4 == 0)
        for (int s = 16; s < 48; ++s)
            if (random() % 2 == 0) node.board[s] = static_cast<int32_t>(random() % 2);
    const uint8_t statuses[] = {CASTLE_BOTH, CASTLE_NO_KING_SIDE, CASTLE_NO_QUEEN_SIDE, CASTLE_NONE};
    node.blackCastling       = statuses[random() % 4];
    node.whiteCastling       = statuses[random() % 4];
    node.ply                 = static_cast<int8_t>(static_cast<int>(random() % 4) - 1);
    node.from                = NO_MOVE;
    node.to                  = NO_MOVE;
    node.value               = ROOT_VALUE;
    return node;
}

std::string slotDifference(const Tnode& expected, const Tnode& actual) {
    if (std::memcmp(expected.board, actual.board, sizeof expected.board) != 0) return "board";
    if (expected.from != actual.from || expected.to != actual.to) return "move";
    if (expected.value != actual.value) return "value";
    if (expected.blackCastling != actual.blackCastling || expected.whiteCastling != actual.whiteCastling)
        return "castling";
    if (expected.ply != actual.ply || expected.inUse != actual.inUse) return "ply or inUse";
    if (expected.pending != actual.pending ||
        (expected.pending != nullptr && expected.placed != actual.placed))
        return "pending move";
    return "";
}

// Expands `trials` random nodes both ways and compares slots and hits; counts the children and hits seen.
void expectAgreement(GeneratorState& generators, unsigned seed, int trials, int& children, int& hits) {
    std::mt19937 random(seed);
    auto         literal = std::make_unique<TlistMove>();
    auto         fast    = std::make_unique<TlistMove>();
    for (int trial = 0; trial < trials; ++trial) {
        const Tnode   node         = randomNode(random);
        const int32_t side         = static_cast<int32_t>(random() % 2);
        const bool    capturesOnly = random() % 2 == 0;
        generators.sortMoves       = random() % 2 == 0;
        generators.castlingLost    = random() % 4 == 0;
        std::memcpy(gameBoard, node.board, sizeof gameBoard);

        generators.clearHits();
        expandNodeLiteral(generators, node, *literal, side, capturesOnly);
        int32_t expectedHits[2][64];
        std::memcpy(expectedHits, generators.hitCount, sizeof expectedHits);
        generators.clearHits();
        const BoardSets sets = boardSetsOf(node.board);
        expandNode(generators, node, *fast, side, capturesOnly, sets);

        const std::string where = "trial " + std::to_string(trial);
        ASSERT_EQ(std::memcmp(generators.hitCount, expectedHits, sizeof expectedHits), 0) << where;
        ASSERT_EQ(fast->total, literal->total) << where;
        ASSERT_EQ(fast->occupied, literal->occupied) << where;
        for (int s = 0; s < 64; ++s) {
            ASSERT_EQ(fast->count[s], literal->count[s]) << where << " bucket " << s;
            for (int k = 0; k < literal->count[s]; ++k)
                ASSERT_EQ(slotDifference(literal->buckets[s][k], fast->buckets[s][k]), "")
                    << where << " bucket " << s << " slot " << k;
        }
        // Walked to, every child is written out the same way, and the sets the search carries to it from
        // its parent's are those of its board.
        for (int k = 0; k < literal->total; ++k) {
            const Tnode* expected = literal->nextNode();
            const Tnode* actual   = fast->nextNode();
            ASSERT_EQ(actual->pending, nullptr) << where;
            ASSERT_EQ(slotDifference(*expected, *actual), "") << where << " child " << k;
            const BoardSets carried = childSetsOf(sets, *actual), read = boardSetsOf(actual->board);
            ASSERT_EQ(std::memcmp(&carried, &read, sizeof read), 0) << where << " child " << k;
        }
        children += literal->total;
        for (const auto& colour : expectedHits)
            for (const int32_t h : colour) hits += h;
        literal->clear();
        fast->clear();
    }
}

TEST_F(ExpandNodeAgreement, SameChildrenAndHitsAsTheLiteralWalks) {
    int children = 0, hits = 0;
    // Half the trials with the slider reach looked up (where the processor can), half with it found
    // ray by ray.
    const bool lookedUp = gatheredReach.ready;
    expectAgreement(engine->generators, 4096, 1500, children, hits);
    gatheredReach.ready = false;
    expectAgreement(engine->generators, 4097, 1500, children, hits);
    gatheredReach.ready = lookedUp;
    // The boards are varied enough to exercise both children and hits.
    EXPECT_GT(children, 5000);
    EXPECT_GT(hits, 5000);
}

// A rook ray cut short keeps the tables in shape, so the sets walk it; walked backwards it puts them out
// of shape, and the generators walk it as it stands.
TEST_F(ExpandNodeAgreement, SameChildrenOnBentTables) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "a1's file walked backwards" : "a1's file cut after a4");
        Ray& ray = moveTables->rays[TABLE_ROOK][0][56][0];  // a1's a2 .. a8
        ASSERT_EQ(ray.targets[0], 48);
        if (reversed)
            std::reverse(ray.targets, ray.targets + ray.count);
        else
            ray.count = 3;
        buildPieceReach();
        EXPECT_EQ(pieceReach.sound, !reversed);
        int children = 0, hits = 0;
        expectAgreement(engine->generators, 4097, 600, children, hits);
        EXPECT_GT(children, 2000);
        loadMoveTables();  // the embedded tables again
        if (HasFatalFailure()) return;
    }
}

}  // namespace
