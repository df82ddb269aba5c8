// The evaluation's counting walks must give the generators' found, spaceSum and hitCount exactly, on
// any board: random placements, every piece of every square, compared counter by counter.

#include "movegen/countingWalks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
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

namespace {

// For each colour, on sound tables: whether its captures-only expansion has a child must be pawnsCapture;
// where it has none, both armies counted with that colour as the capturer must give the expansion's hits
// followed by both armies' counts, counter by counter.
void expectCapturerAgrees(GeneratorState& state, Tnode& node, int trial) {
    const BoardSets sets = boardSetsOf(node.board);
    auto            list = std::make_unique<TlistMove>();
    for (const int32_t side : {BLACK, WHITE}) {
        state.clearHits();
        list->clear();
        generateCapturesOnly(state, node, *list, side, sets);
        ASSERT_EQ(list->total != 0, pawnsCapture(sets, side)) << "trial " << trial << " side " << side;
        if (list->total != 0) continue;
        GenResult expectedBlack, expectedWhite;
        countArmies(state, node, sets, expectedBlack, expectedWhite);
        int32_t expectedHits[2][64];
        std::memcpy(expectedHits, state.hitCount, sizeof expectedHits);
        state.clearHits();
        GenResult black, white;
        countArmies(state, node, sets, black, white, side);
        ASSERT_EQ(black.found, expectedBlack.found) << "trial " << trial << " side " << side;
        ASSERT_EQ(black.spaceSum, expectedBlack.spaceSum) << "trial " << trial << " side " << side;
        ASSERT_EQ(white.found, expectedWhite.found) << "trial " << trial << " side " << side;
        ASSERT_EQ(white.spaceSum, expectedWhite.spaceSum) << "trial " << trial << " side " << side;
        ASSERT_EQ(std::memcmp(state.hitCount, expectedHits, sizeof expectedHits), 0)
            << "trial " << trial << " side " << side;
    }
}

// Both armies counted at once against the generators on random boards, counter by counter; one of
// `pieces` stands on `placeSquare` on every board, where the tables were bent.
void expectArmiesAgree(GeneratorState& state, unsigned seed, int trials, int placeSquare,
                       const int32_t* pieces) {
    std::mt19937 random(seed);
    Tnode        node{};
    for (int trial = 0; trial < trials; ++trial) {
        for (int32_t& square : node.board)
            square = random() % 3 == 0 ? static_cast<int32_t>(random() % 12) : EMPTY;
        node.board[placeSquare] = pieces[random() % 2];
        state.clearHits();
        const MobilitySpace expectedBlack = reference::generatorMobilitySpace(state, BLACK, node);
        const MobilitySpace expectedWhite = reference::generatorMobilitySpace(state, WHITE, node);
        int32_t             expectedHits[2][64];
        std::memcpy(expectedHits, state.hitCount, sizeof expectedHits);
        state.clearHits();
        GenResult black, white;
        countArmies(state, node, boardSetsOf(node.board), black, white);
        ASSERT_EQ(black.found, expectedBlack.mobility) << "trial " << trial;
        ASSERT_EQ(black.spaceSum, expectedBlack.space) << "trial " << trial;
        ASSERT_EQ(white.found, expectedWhite.mobility) << "trial " << trial;
        ASSERT_EQ(white.spaceSum, expectedWhite.space) << "trial " << trial;
        ASSERT_EQ(std::memcmp(state.hitCount, expectedHits, sizeof expectedHits), 0) << trial;
        if (pieceReach.sound) expectCapturerAgrees(state, node, trial);  // a capturer needs sound tables
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The rook's ray from `origin` that steps by `step` now runs over `targets`; a ray the square did not
// have is added after its last one.
void bendRookRay(int origin, int step, std::initializer_list<int> targets) {
    Ray* ray = moveTables->rays[TABLE_ROOK][0][origin];
    while (ray->count != 0 && ray->targets[0] != origin + step) ++ray;
    ray->count = 0;
    for (const int t : targets) ray->targets[ray->count++] = static_cast<uint8_t>(t);
}

}  // namespace

// Tables still in shape but bent: the rook's lines then differ from the queen's, and a rank ray run on
// past the board's edge gives a line more squares than a lookup may take.
TEST_F(countingWalks, ArmiesAgreeWithTheGeneratorsOnTablesInShape) {
    struct Bend {
        const char*                name;
        int                        origin, step;  // the rook ray bent
        std::initializer_list<int> targets;       // its squares now; none: the tables stay as embedded
        bool                       lookedUp;      // the slider reach is looked up, where the processor can
    };
    const Bend bends[] = {
        {"embedded tables", 56, -8, {}, true},
        {"a1's file cut after a4", 56, -8, {48, 40, 32}, true},
        {"d4's rank cut after f4", 35, 1, {36, 37}, true},
        {"h8's rank run on over a7 .. g7", 7, 1, {8, 9, 10, 11, 12, 13, 14}, false},
    };
    const int32_t pieces[2] = {WHITE_ROOK, WHITE_QUEEN};
    for (const Bend& bend : bends) {
        SCOPED_TRACE(bend.name);
        if (bend.targets.size() != 0) bendRookRay(bend.origin, bend.step, bend.targets);
        buildPieceReach();
        ASSERT_TRUE(pieceReach.sound);
#ifdef TARN_GATHER_BITS
        EXPECT_EQ(gatheredReach.ready, bend.lookedUp && processorGathersBits());
#endif
        expectArmiesAgree(engine->generators, 1214, 400, bend.origin, pieces);
        loadMoveTables();  // the embedded tables again
        if (HasFatalFailure()) return;
    }
}

// With a ray out of shape the sets cannot stand for the walks: the whole count falls to the generators,
// which walk the changed ray as it stands.
TEST_F(countingWalks, TablesOutOfShapeCountWithTheGenerators) {
    Ray& ray = moveTables->rays[TABLE_ROOK][0][56][0];  // a1's a2 .. a8, walked backwards
    std::reverse(ray.targets, ray.targets + ray.count);
    buildPieceReach();
    ASSERT_FALSE(pieceReach.sound);
    const int32_t pieces[2] = {WHITE_ROOK, WHITE_QUEEN};
    expectArmiesAgree(engine->generators, 1215, 300, 56, pieces);
    loadMoveTables();  // the embedded tables again
    // a8's rank run on to a7 and b7 crosses its file: a7 is reached by two rays.
    bendRookRay(0, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    buildPieceReach();
    ASSERT_FALSE(pieceReach.sound);
    expectArmiesAgree(engine->generators, 1216, 300, 0, pieces);
    loadMoveTables();
}
