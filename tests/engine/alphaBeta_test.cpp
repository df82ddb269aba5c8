#include "engine/alphaBeta.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>

#include "board/pieceReach.h"
#include "engine/uchessEngine.h"
#include "tests/engine/engineFixture.h"

namespace {

// Boards with frozen corners keep trees small: a king in a corner walled in by its own pawns, where no
// pawn can push or capture (a pawn on the far rank has no move at all), makes no move.
const char* const CUT_OFF_TREE = "KP6/PP6/8/8/8/8/3R2pp/1n4pk";  // black knight b1 against white rook d2
const char* const ROOK_ON_D4   = "k7/8/8/8/3r4/8/8/7K";          // mobility 17 against 3

class alphaBetaSearch : public EngineFixture {
protected:
    Tnode* search(Tnode& root, int32_t depth, bool whiteToMove, int32_t maxDepth) {
        engine->maxDepth = maxDepth;
        engine->thinking = true;
        return alphaBeta(&root, nullptr, nullptr, depth, whiteToMove);
    }
};

TEST_F(alphaBetaSearch, TwoPlyTreeCutsOffAsTheBoundsSay) {
    // Material only: black 1006 (king, three pawns, knight), white 1008 (king, three pawns, rook): -2.
    // The knight's moves come in the order a3, c3, d2.
    // Na3: all 13 rook replies are searched; Rxg2 (the 10th) gives -3, so Na3 = -3 and alpha := Na3.
    // Nc3: the replies give -2 until Rxg2 gives -3, equal to alpha: cut-off after 10 replies.
    // Nxd2: the rook is gone and white has no move, so the node is evaluated: 1006 - 1003 = 3.
    // Calls: root 1 + Na3 (1 + 13) + Nc3 (1 + 10) + Nxd2 1 = 27.
    useWeights({.material = "1"});
    Tnode          root   = nodeOf(CUT_OFF_TREE);
    const uint64_t before = engine->nodeCount;
    Tnode*         result = search(root, 2, false, 2);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->from, 57);
    EXPECT_EQ(result->to, 51);
    EXPECT_EQ(result->value, 3);
    EXPECT_EQ(result->ply, 0);
    EXPECT_EQ(engine->nodeCount - before, 27u);
    EXPECT_EQ(root.value, 2147483647);  // a black root's running value never beats its start value
    EXPECT_EQ(engine->pool->inUseCount, 0);
}

TEST_F(alphaBetaSearch, KingCaptureScoresMatePlusRemainingDepth) {
    struct Case {
        const char* name;
        const char* placement;
        bool        whiteToMove;
        int32_t     depth;
        int         from, to;
        int32_t     value;
        int32_t     rootValue;
    };
    // Black rook a1 takes the white king on a4; white rook a8 takes the black king on a5.
    const Case cases[] = {
        {"BlackDepth1", "8/8/8/8/K7/8/6pp/r5pk", false, 1, 56, 32, 2147483627, 2147483647},
        {"BlackDepth2", "8/8/8/8/K7/8/6pp/r5pk", false, 2, 56, 32, 2147483628, 2147483647},
        {"BlackDepth3", "8/8/8/8/K7/8/6pp/r5pk", false, 3, 56, 32, 2147483629, 2147483647},
        {"WhiteDepth1", "R5PK/6PP/8/k7/8/8/8/8", true, 1, 0, 24, -2147483627, -2147483627},
        {"WhiteDepth2", "R5PK/6PP/8/k7/8/8/8/8", true, 2, 0, 24, -2147483628, -2147483628},
    };
    useWeights({.material = "1"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tnode  root   = nodeOf(c.placement);
        Tnode* result = search(root, c.depth, c.whiteToMove, c.depth);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->from, c.from);
        EXPECT_EQ(result->to, c.to);
        EXPECT_EQ(result->value, c.value);
        EXPECT_EQ(root.value, c.rootValue);
        EXPECT_EQ(engine->pool->inUseCount, 0);
    }
}

// With a second white king on h8, taking the one on a4 leaves White a king: the child is scored by
// material, not as a mate. Black 1000 + 3 pawns + rook 5 = 1008 against White's remaining 1000.
TEST_F(alphaBetaSearch, ASecondKingKeepsItsSideOnTheBoard) {
    useWeights({.material = "1"});
    Tnode  root   = nodeOf("7K/8/8/8/K7/8/6pp/r5pk");
    Tnode* result = search(root, 1, false, 1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->from, 56);
    EXPECT_EQ(result->to, 32);
    EXPECT_EQ(result->value, 8);
}

TEST_F(alphaBetaSearch, RootWithoutMovesIsEvaluatedWithMobilityAndReturned) {
    // White's king and pawns are frozen. 10 x (1000 - 1003) + 1 x (3 black king moves - 0) = -27.
    useWeights({.material = "10", .mobility = "1"});
    Tnode  root   = nodeOf("KP5k/PP6/8/8/8/8/8/8");
    Tnode* result = search(root, 2, true, 5);
    EXPECT_EQ(result, &root);
    EXPECT_EQ(root.value, -27);
    EXPECT_EQ(root.ply, 3);  // 5 - 2
    EXPECT_EQ(engine->pool->inUseCount, 0);
}

TEST_F(alphaBetaSearch, LeafAndQuiescenceRules) {
    // Mobility only: black king 3 + rook 14, white king 3, so 14 with mobility and 0 without.
    // No pawn can capture, so an expanded quiescence node has no children and is evaluated with mobility.
    struct Case {
        int32_t depth;
        bool    quiescence;
        int32_t value;
    };
    const Case cases[] = {
        {0, true, 14},     // expanded with pawn captures only: none
        {0, false, 14},    // a leaf
        {-18, true, 14},   // the deepest quiescence expansion
        {-19, true, 0},    // a leaf, evaluated without mobility
        {-20, true, 0},    // a leaf, evaluated without mobility
        {-20, false, 14},  // without quiescence every leaf counts mobility
    };
    useWeights({.mobility = "1"});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << (c.quiescence ? " quiescence" : ""));
        engine->quiescence = c.quiescence;
        Tnode  root        = nodeOf(ROOK_ON_D4);
        Tnode* result      = search(root, c.depth, false, 0);
        EXPECT_EQ(result, &root);
        EXPECT_EQ(root.value, c.value);
        EXPECT_EQ(root.ply, -c.depth);
        EXPECT_EQ(engine->pool->inUseCount, 0);
    }
}

TEST_F(alphaBetaSearch, QuiescenceAtDepthZeroMustTakeThePawnCapture) {
    // exd4, then cxd4 (white's only pawn capture), then black has none: that node is evaluated with
    // mobility. Black king a8 against white king h1 and pawn d4: 1000 x (1000 - 1001) + (3 - 4) = -1001.
    useWeights({.material = "1000", .mobility = "1"});
    engine->quiescence    = true;
    Tnode          root   = nodeOf("k7/8/8/4p3/3P4/2P5/8/7K");
    const uint64_t before = engine->nodeCount;
    Tnode*         result = search(root, 0, false, 3);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->from, 28);
    EXPECT_EQ(result->to, 35);
    EXPECT_EQ(result->value, -1001);
    EXPECT_EQ(result->ply, 3);
    EXPECT_EQ(engine->nodeCount - before, 3u);
}

TEST_F(alphaBetaSearch, KingCaptureAtDepthMinusOneReadsAsNoValue) {
    // Black's pawn captures: dxe4 takes the white king (2147483627 - 1 = NO_VALUE), gxh4 takes the
    // rook (material 1002 - 1000 = 2). A node that starts without a value treats the first score as
    // no value and takes the second child; a root holding 2147483647 keeps the king capture.
    struct Case {
        const char* name;
        int32_t     startValue;
        int         from, to;
        int32_t     value;
    };
    const Case cases[] = {
        {"GeneratedNode", NO_VALUE, 30, 39, 2},
        {"SearchRoot", ROOT_VALUE, 27, 36, 2147483626},
    };
    useWeights({.material = "1"});
    engine->quiescence = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tnode root    = nodeOf("k7/8/8/3p2p1/4K2R/8/8/8");
        root.value    = c.startValue;
        Tnode* result = search(root, 0, false, 0);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->from, c.from);
        EXPECT_EQ(result->to, c.to);
        EXPECT_EQ(result->value, c.value);
    }
}

TEST_F(alphaBetaSearch, PlyStampKeepsTheLowByte) {
    struct Case {
        int32_t maxDepth;
        int32_t depth;
        int8_t  ply;
    };
    const Case cases[] = {{3, 0, 3}, {200, 0, -56}, {300, 0, 44}, {100, -30, -126}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxDepth);
        Tnode root = nodeOf(ROOK_ON_D4);
        ASSERT_EQ(search(root, c.depth, false, c.maxDepth), &root);
        EXPECT_EQ(root.ply, c.ply);
    }
}

TEST_F(alphaBetaSearch, NodeWithoutAFreeListIsEvaluatedWithMobility) {
    useWeights({.mobility = "1"});
    for (int i = 0; i < POOL_SIZE; ++i) engine->pool->acquire();
    Tnode  root   = nodeOf(ROOK_ON_D4);
    Tnode* result = search(root, 1, false, 1);
    EXPECT_EQ(result, &root);
    EXPECT_EQ(root.value, 14);
    EXPECT_EQ(engine->pool->inUseCount, POOL_SIZE);
}

TEST_F(alphaBetaSearch, StoppedSearchReturnsNoneAndReleasesItsLists) {
    useWeights({.mobility = "1"});
    // Cleared before the call: nothing is touched.
    Tnode root       = nodeOf(ROOK_ON_D4);
    engine->thinking = false;
    EXPECT_EQ(alphaBeta(&root, nullptr, nullptr, 2, false), nullptr);
    EXPECT_EQ(root.value, 2147483647);

    // The root finds the time used up: it is evaluated; expanded, its first child returns none.
    struct Case {
        int32_t depth;
        bool    returnsRoot;
    };
    for (const Case c : {Case{2, false}, Case{0, true}}) {
        SCOPED_TRACE(c.depth);
        root                = nodeOf(ROOK_ON_D4);
        engine->timed       = true;
        engine->searchStart = std::chrono::steady_clock::now();
        engine->stopAtMs    = 0;
        Tnode* result       = search(root, c.depth, false, c.depth);
        EXPECT_EQ(result, c.returnsRoot ? &root : nullptr);
        EXPECT_EQ(root.value, 14);
        EXPECT_FALSE(engine->thinking);
        EXPECT_EQ(engine->pool->inUseCount, 0);
    }
}

}  // namespace

namespace {

// What a search leaves behind that a later move can see.
struct SearchTrace {
    uint8_t  from, to;
    int32_t  value;
    uint64_t nodes;
    int32_t  hits[2][64];
};

}  // namespace

TEST_F(alphaBetaSearch, SameSearchWithEveryChildWrittenOutAndExpandedByTheGenerators) {
    // Random boards with both kings, default weights, quiescence on: the search on carried square sets,
    // with children left pending below the last full depth, against the same search on tables taken as
    // out of shape, where every child is written out and the generators expand it from its board.
    std::mt19937 random(1213);
    engine->quiescence = true;
    int searched       = 0;
    for (int trial = 0; trial < 60; ++trial) {
        Tnode          root{};
        const unsigned density = 2 + random() % 4;
        for (int32_t& square : root.board)
            square = random() % density == 0 ? static_cast<int32_t>(random() % 12) : EMPTY;
        for (int32_t& square : root.board)
            if (square == BLACK_KING || square == WHITE_KING) square = EMPTY;
        root.board[random() % 64] = BLACK_KING;
        root.board[random() % 64] = WHITE_KING;
        root.from = root.to = NO_MOVE;
        root.blackCastling = root.whiteCastling = CASTLE_NONE;
        std::memcpy(gameBoard, root.board, sizeof gameBoard);
        const int32_t depth          = 1 + static_cast<int32_t>(random() % 3);
        const bool    white          = random() % 2 == 0;
        engine->generators.sortMoves = random() % 2 == 0;

        SearchTrace traces[2];
        for (const bool literal : {false, true}) {
            const bool sound = pieceReach.sound, lookedUp = gatheredReach.ready;
            if (literal) pieceReach.sound = gatheredReach.ready = false;
            freshSlotPlies();
            engine->generators.clearHits();
            Tnode          copy   = root;
            const uint64_t before = engine->nodeCount;
            const Tnode*   r      = search(copy, depth, white, depth);
            pieceReach.sound      = sound;
            gatheredReach.ready   = lookedUp;
            ASSERT_NE(r, nullptr) << "trial " << trial;
            SearchTrace& t = traces[literal];
            t              = {r->from, r->to, r->value, engine->nodeCount - before, {}};
            std::memcpy(t.hits, engine->generators.hitCount, sizeof t.hits);
        }
        ASSERT_EQ(traces[0].from, traces[1].from) << "trial " << trial;
        ASSERT_EQ(traces[0].to, traces[1].to) << "trial " << trial;
        ASSERT_EQ(traces[0].value, traces[1].value) << "trial " << trial;
        ASSERT_EQ(traces[0].nodes, traces[1].nodes) << "trial " << trial;
        ASSERT_EQ(std::memcmp(traces[0].hits, traces[1].hits, sizeof traces[0].hits), 0) << "trial " << trial;
        searched += static_cast<int>(traces[0].nodes);
    }
    EXPECT_GT(searched, 20000);  // deep enough for quiescence to matter
}
