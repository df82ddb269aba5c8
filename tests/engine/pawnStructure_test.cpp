#include "engine/pawnStructure.h"

#include <gtest/gtest.h>

#include "engine/evaluate.h"
#include "tests/engine/engineFixture.h"
#include "tests/engine/evaluateReference.h"

namespace {

using pawnStructureCounts = EngineFixture;

struct CountCase {
    const char* name;
    const char* placement;
    int32_t     colour;
    int32_t     doubled;
    int32_t     backward;
    int32_t     isolated;
    int32_t     passed;
};
const CountCase COUNT_CASES[] = {
    // a2 and a3: one pawn beyond the first on the a-file; neither has a pawn beside it or on b1/b2;
    // one isolated file; only a2 stands on the starting rank.
    {"A2A3", "8/8/8/8/8/P7/P7/8", WHITE, 1, 2, 1, 1},
    {"InitialBlack", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", BLACK, 0, 0, 0, 0},
    {"InitialWhite", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", WHITE, 0, 0, 0, 0},
    // h7's walk meets h3, whose left neighbour g3 holds a white pawn.
    {"H7AgainstG3", "8/7p/8/8/8/6P1/8/8", BLACK, 0, 1, 1, 0},
    {"H7AgainstF3", "8/7p/8/8/8/5P2/8/8", BLACK, 0, 1, 1, 1},
    {"D2E2", "8/8/8/8/8/8/3PP3/8", WHITE, 0, 0, 0, 2},
    // Toward rank 1 for both colours: e6 supports d7 from in front; d3 is supported by e2 behind it.
    {"D7E6", "8/3p4/4p3/8/8/8/8/8", BLACK, 0, 1, 0, 1},
    {"D3E2", "8/8/8/8/8/3P4/4P3/8", WHITE, 0, 1, 0, 1},
    {"RankOneNeverBackward", "8/8/8/8/8/8/8/P1P4P", WHITE, 0, 0, 3, 0},
    // White's walk ends on rank 7, so a black pawn on b8 is never looked at.
    {"WhiteWalkEndsOnRank7", "1p6/8/8/8/8/8/P7/8", WHITE, 0, 1, 1, 1},
    // Black's walk reaches rank 1: b1 stands beside a1.
    {"BlackWalkReachesRank1", "8/p7/8/8/8/8/8/1P6", BLACK, 0, 1, 1, 0},
    // Tripled c-pawns and e7: two extra pawns, all four backward, two isolated files, c7 and e7 passed.
    {"TripledAndTwoIsolatedFiles", "8/2p1p3/2p5/2p5/8/8/8/8", BLACK, 2, 4, 2, 2},
};

TEST_F(pawnStructureCounts, EachCountOnSmallBoards) {
    for (const auto& c : COUNT_CASES) {
        SCOPED_TRACE(c.name);
        Tnode node = nodeOf(c.placement);
        // Counted pawn by pawn.
        EXPECT_EQ(reference::doubledPawns(c.colour, node.board), c.doubled);
        EXPECT_EQ(reference::backwardPawns(c.colour, node.board), c.backward);
        EXPECT_EQ(reference::isolatedFiles(c.colour, node.board), c.isolated);
        EXPECT_EQ(reference::passedPawns(c.colour, node.board), c.passed);
        // The evaluation's square sets, one count at a time through a weight of 1.
        const BoardSets sets = boardSetsOf(node.board);
        const struct {
            WeightTexts weights;
            int32_t     expected;
        } counts[] = {
            {{.doubled = "1"}, c.doubled},
            {{.backward = "1"}, c.backward},
            {{.isolated = "1"}, c.isolated},
            {{.passed = "-1"}, c.passed},
        };
        for (const auto& count : counts) {
            useWeights(count.weights);
            const PawnStructure score = pawnStructureBoth(sets, engine->weights);
            EXPECT_EQ(c.colour == BLACK ? score.black : score.white, count.expected);
        }
    }
}

TEST_F(pawnStructureCounts, WeightsApplyToTheirCountsAndPassedIsSubtracted) {
    const BoardSets sets = boardSetsOf(nodeOf("8/8/8/8/8/P7/P7/8").board);
    // -3 x 1 - 3 x 2 - 3 x 1 - 5 x 1
    PawnStructure score = pawnStructureBoth(sets, engine->weights);
    EXPECT_EQ(score.white, -17);
    EXPECT_EQ(score.black, 0);
    // 1 x 1 + 10 x 2 + 100 x 1 - 1000 x 1
    useWeights({.doubled = "1", .isolated = "100", .backward = "10", .passed = "1000"});
    score = pawnStructureBoth(sets, engine->weights);
    EXPECT_EQ(score.white, -879);
}

}  // namespace
