// expandNode: the children of a node for one side in walking order, the sort decision taken from the
// node's stamp, the captures-only expansion, and move counts from the initial position.

#include "movegen/expandNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/pieceReach.h"
#include "tests/movegen/movegenFixture.h"

namespace {

using namespace movegenTest;
using Moves = std::vector<std::string>;

const std::string INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

class ExpandNode : public MovegenTest {
protected:
    Moves childrenOf(const Tnode& node, int32_t side, bool capturesOnly) {
        std::memcpy(gameBoard, node.board, sizeof gameBoard);
        list_ = std::make_unique<TlistMove>();
        expandNode(engine->generators, node, *list_, side, capturesOnly);
        return walk(*list_, node);
    }

    std::unique_ptr<TlistMove> list_;
};

// Buckets by origin square: king e8 (d8, f8, f7, d7; e7 is its own pawn), pawn e7 (double push first),
// rook h3 (N to h8, S to the capture on h1, W to a3). No black rook stands on a8 or h8, so no castling.
TEST_F(ExpandNode, BlackChildrenByOriginSquare) {
    const Tnode node = nodeFrom("4k3/4p3/8/8/8/7r/8/4K2R");
    EXPECT_EQ(childrenOf(node, BLACK, false),
              (Moves{"e8d8", "e8f8", "e8f7",  "e8d7", "e7e5", "e7e6", "h3h4", "h3h5", "h3h6", "h3h7",
                     "h3h8", "h3h2", "h3h1x", "h3g3", "h3f3", "h3e3", "h3d3", "h3c3", "h3b3", "h3a3"}));
    // The rook back on h8 gives up O-O; taking White's rook on h1 changes no byte.
    EXPECT_EQ(childTo(*list_, 47, 7)->blackCastling, CASTLE_NO_KING_SIDE);
    EXPECT_EQ(childTo(*list_, 47, 63)->blackCastling, CASTLE_BOTH);
    EXPECT_EQ(childTo(*list_, 47, 63)->whiteCastling, CASTLE_BOTH);
}

// The king e1 alone makes d1, d2, e2, f2, f1 (a..e) into one bucket. Sorted before every commit from
// the third on, NO_VALUE nodes are exchanged in a fixed way: c: ba|c; d: (bac -> cab)|d;
// e: (cabd -> dbac -> bdac -> bdca)|e, so the bucket ends b d c a e.
struct SortCase {
    const char* name;
    bool        sortMoves;
    int8_t      ply;
    Moves       moves;
};
const Moves    UNSORTED     = {"e1d1", "e1d2", "e1e2", "e1f2", "e1f1"};
const Moves    SORTED       = {"e1d2", "e1f2", "e1e2", "e1d1", "e1f1"};
const SortCase SORT_CASES[] = {
    {"OnPly0", true, 0, SORTED},
    {"OnPlyMinus1", true, -1, SORTED},
    {"OnPly1", true, 1, UNSORTED},
    {"OffPly0", false, 0, UNSORTED},
};

TEST_F(ExpandNode, SortDecisionFromTheNodeStamp) {
    for (const auto& c : SORT_CASES) {
        SCOPED_TRACE(c.name);
        engine->generators.sortMoves = c.sortMoves;
        EXPECT_EQ(childrenOf(nodeFrom("4k3/8/8/8/8/8/8/4K3", 0, 0, c.ply), WHITE, false), c.moves);
    }
}

// Captures only: no castling, and only pawn captures become children. The rook a1 meets the pawn a3
// (a hit, then it returns); the knight b1 looks at a3 alone; the king looks at d1 alone; no attack map
// is built, so those are the only hits.
struct CapturesCase {
    const char* name;
    int32_t     side;
    Moves       moves;
    Hits        black;
};
const CapturesCase CAPTURES_CASES[] = {
    {"White", WHITE, {"e4d5x"}, {{40, 1}}},
    {"Black", BLACK, {"d5e4x"}, {}},
};

TEST_F(ExpandNode, CapturesOnlyKeepsPawnCaptures) {
    for (const auto& c : CAPTURES_CASES) {
        SCOPED_TRACE(c.name);
        engine->generators.clearHits();
        const Tnode node = nodeFrom("4k3/8/8/3p4/4P3/p7/8/RN2K2R");
        EXPECT_EQ(childrenOf(node, c.side, true), c.moves);
        EXPECT_EQ(nonZeroHits(BLACK), c.black);
        EXPECT_EQ(nonZeroHits(WHITE), Hits{});
    }
}

// A pawn's captures come in its table's order, whichever diagonal that lists first: e4's list is f5,
// d5; with the two swapped the table keeps its shape and the children swap too.
TEST_F(ExpandNode, PawnCapturesInTheTableOrder) {
    const Tnode node = nodeFrom("4k3/8/8/3p1p2/4P3/8/8/4K3");
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "swapped" : "as loaded");
        Ray& ray = moveTables->rays[TABLE_PAWN_CAPTURE][WHITE][36][0];
        ASSERT_EQ(ray.count, 2);
        if (swapped) std::swap(ray.targets[0], ray.targets[1]);
        buildPieceReach();
        EXPECT_TRUE(pieceReach.sound);
        EXPECT_EQ(childrenOf(node, WHITE, true),
                  swapped ? (Moves{"e4d5x", "e4f5x"}) : (Moves{"e4f5x", "e4d5x"}));
    }
    loadMoveTables();  // the embedded tables again
}

// A pawn capture table bent off the diagonals: e4's first target f5 made e5, straight ahead. The pawns'
// sets no longer stand for the table, so the expansion walks the table as it stands: e5, then d5.
TEST_F(ExpandNode, CapturesOnlyFollowsAPawnTableOffTheDiagonals) {
    Ray& ray = moveTables->rays[TABLE_PAWN_CAPTURE][WHITE][36][0];
    ASSERT_EQ(ray.targets[0], 29);  // f5
    ray.targets[0] = 28;
    buildPieceReach();
    EXPECT_FALSE(pieceReach.sound);
    engine->generators.clearHits();
    const Tnode node = nodeFrom("4k3/8/8/3pp3/4P3/8/8/4K3");
    EXPECT_EQ(childrenOf(node, WHITE, true), (Moves{"e4e5x", "e4d5x"}));
    loadMoveTables();  // the embedded tables again
}

// Leaves reached by expanding every child down to `depth`; lists[0] serves this level.
uint64_t countLeaves(const Tnode& node, int32_t side, int depth, TlistMove* const* lists) {
    if (depth == 0) return 1;
    TlistMove& list = *lists[0];
    list.clear();
    expandNode(engine->generators, node, list, side, false);
    uint64_t leaves = 0;
    for (int k = 0; k < list.total; ++k)
        leaves += countLeaves(*list.nextNode(), 1 - side, depth - 1, lists + 1);
    return leaves;
}

// Pseudo-legal moves equal legal ones this close to the initial position, so the published counts hold.
TEST_F(ExpandNode, MoveCountsFromTheInitialPosition) {
    constexpr int                           DEPTHS               = 3;
    const uint64_t                          EXPECTED[DEPTHS + 1] = {1, 20, 400, 8902};
    std::vector<std::unique_ptr<TlistMove>> owned;
    TlistMove*                              lists[DEPTHS];
    for (auto& list : lists) list = owned.emplace_back(std::make_unique<TlistMove>()).get();
    const Tnode root = nodeFrom(INITIAL);
    std::memcpy(gameBoard, root.board, sizeof gameBoard);

    for (int depth = 1; depth <= DEPTHS; ++depth) {
        SCOPED_TRACE(depth);
        TlistMove& rootList = *lists[0];
        rootList.clear();
        expandNode(engine->generators, root, rootList, WHITE, false);
        uint64_t           total = 0;
        std::ostringstream split;
        const int          n = rootList.total;
        for (int k = 0; k < n; ++k) {
            const Tnode&   child  = *rootList.nextNode();
            const uint64_t leaves = countLeaves(child, BLACK, depth - 1, lists + 1);
            split << describe(child, root) << ": " << leaves << "\n";
            total += leaves;
        }
        EXPECT_EQ(total, EXPECTED[depth]) << "per root move:\n" << split.str();
    }
}

}  // namespace
