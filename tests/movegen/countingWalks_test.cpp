// The evaluation's counting walks must give the generators' found, spaceSum and hitCount exactly, on
// any board: random placements, every piece of every square, compared counter by counter.

#include "movegen/countingWalks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "movegen/generators.h"
#include "tests/engine/engineFixture.h"
#include "tests/engine/evaluateReference.h"

using countingWalks = EngineFixture;

TEST_F(countingWalks, AgreeWithTheGeneratorsOnRandomBoards) {
    std::mt19937 random(1213);
    Tnode        node{};
    for (int trial = 0; trial < 3000; ++trial) {
        const unsigned density = 2 + random() % 6;  // from crowded to sparse boards
        for (int32_t& square : node.board)
            square = random() % density == 0 ? static_cast<int32_t>(random() % 12) : EMPTY;
        const BoardSets sets = boardSetsOf(node.board);
        for (int s = 0; s < 64; ++s) {
            const int32_t code = node.board[s];
            if (code == EMPTY) continue;
            const int32_t colour = code & 1;
            GenResult     expected{}, actual{};
            int32_t       expectedHits[2][64];
            engine->generators.clearHits();
            switch (kindOf(code)) {
                case KIND_PAWN:
                    generatePawnPushes(engine->generators, 0, code, expected, node, nullptr, s);
                    break;
                case KIND_ROOK:
                case KIND_BISHOP:
                case KIND_QUEEN:
                    generateSlider(engine->generators, 0, code, expected, node, nullptr, s,
                                   CaptureMode::ALL_MOVES, 1 - colour);
                    break;
                default:
                    generateLeaper(engine->generators, 0, code, expected, node, nullptr, s,
                                   CaptureMode::ALL_MOVES, colour);
                    break;
            }
            std::memcpy(expectedHits, engine->generators.hitCount, sizeof expectedHits);
            engine->generators.clearHits();
            switch (kindOf(code)) {
                case KIND_PAWN:
                    countPawnPushes(code, actual, sets, s);
                    break;
                case KIND_ROOK:
                case KIND_BISHOP:
                case KIND_QUEEN:
                    countSlider(engine->generators, code, actual, sets, s, 1 - colour);
                    break;
                default:
                    countLeaper(engine->generators, code, actual, sets, s, colour);
                    break;
            }
            ASSERT_EQ(actual.found, expected.found) << "trial " << trial << " square " << s;
            ASSERT_EQ(actual.spaceSum, expected.spaceSum) << "trial " << trial << " square " << s;
            ASSERT_EQ(std::memcmp(engine->generators.hitCount, expectedHits, sizeof expectedHits), 0)
                << "trial " << trial << " square " << s;
        }
    }
}

// With a ray out of shape the sets cannot stand for the walks: the whole count falls to the generators,
// which walk the changed ray as it stands.
TEST_F(countingWalks, TablesOutOfShapeCountWithTheGenerators) {
    Ray& ray = moveTables->rays[TABLE_ROOK][0][56][0];  // a1's a2 .. a8, walked backwards
    std::reverse(ray.targets, ray.targets + ray.count);
    buildPieceReach();
    ASSERT_FALSE(pieceReach.sound);
    std::mt19937 random(1215);
    Tnode        node{};
    for (int trial = 0; trial < 300; ++trial) {
        for (int32_t& square : node.board)
            square = random() % 3 == 0 ? static_cast<int32_t>(random() % 12) : EMPTY;
        node.board[56] = random() % 2 == 0 ? WHITE_ROOK : WHITE_QUEEN;
        engine->generators.clearHits();
        const MobilitySpace expectedBlack =
            reference::generatorMobilitySpace(engine->generators, BLACK, node);
        const MobilitySpace expectedWhite =
            reference::generatorMobilitySpace(engine->generators, WHITE, node);
        int32_t expectedHits[2][64];
        std::memcpy(expectedHits, engine->generators.hitCount, sizeof expectedHits);
        engine->generators.clearHits();
        GenResult black, white;
        countArmies(engine->generators, node, boardSetsOf(node.board), black, white);
        ASSERT_EQ(black.found, expectedBlack.mobility) << "trial " << trial;
        ASSERT_EQ(black.spaceSum, expectedBlack.space) << "trial " << trial;
        ASSERT_EQ(white.found, expectedWhite.mobility) << "trial " << trial;
        ASSERT_EQ(white.spaceSum, expectedWhite.space) << "trial " << trial;
        ASSERT_EQ(std::memcmp(engine->generators.hitCount, expectedHits, sizeof expectedHits), 0) << trial;
    }
    loadMoveTables();  // the embedded tables again
}
