// The reach table against the move tables it is built from: a slider's meeting on a ray read from the
// sets must be the one found by walking the ray's targets, on random occupancies, and a table out of
// shape must be flagged and then met by walking.

#include "board/pieceReach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

class pieceReachTest : public ::testing::Test {
protected:
    void SetUp() override { buildBoardTables(); }
    void TearDown() override { loadMoveTables(); }  // the embedded tables again, for later tests
};

TEST_F(pieceReachTest, EmbeddedTablesKeepTheirShape) {
    EXPECT_TRUE(pieceReach.sound);
    for (const int kind : {KIND_ROOK, KIND_BISHOP, KIND_QUEEN})
        for (int s = 0; s < 64; ++s)
            for (int k = 0; k < pieceReach.sliders[kind][s].count; ++k)
                EXPECT_TRUE(pieceReach.sliders[kind][s].rays[k].inOrder) << kind << " " << s << " " << k;
    // A queen on d1 reaches 21 squares of an empty board; a knight on a1 two.
    EXPECT_EQ(squareCount(pieceReach.sliders[KIND_QUEEN][59].span), 21);
    EXPECT_EQ(pieceReach.targets[TABLE_KNIGHT][0][56].squares, squareBit(41) | squareBit(50));
}

// One diagonal of pawns at a time, never across the edge: White's from e4 and a4 toward file a (d5
// alone), toward file h (f5, b5); Black's from h5 and e5 toward file a (g4, d4), toward file h (f4
// alone); and the steps lead back to the pawns.
TEST_F(pieceReachTest, PawnCaptureSquaresStayOnTheBoard) {
    const SquareSet white = squareBit(36) | squareBit(32), black = squareBit(31) | squareBit(28);
    EXPECT_EQ(pawnCaptureSquares(WHITE, white, true), squareBit(27));
    EXPECT_EQ(pawnCaptureSquares(WHITE, white, false), squareBit(29) | squareBit(25));
    EXPECT_EQ(pawnCaptureSquares(BLACK, black, true), squareBit(35) | squareBit(38));
    EXPECT_EQ(pawnCaptureSquares(BLACK, black, false), squareBit(37));
    EXPECT_EQ(27 - pawnCaptureStep(WHITE, true), 36);
    EXPECT_EQ(37 - pawnCaptureStep(BLACK, false), 28);
}

void expectSameMeeting(const RayMeeting& sets, const RayMeeting& walk) {
    EXPECT_EQ(sets.reached, walk.reached);
    EXPECT_EQ(sets.nearest, walk.nearest);
    EXPECT_EQ(sets.behind, walk.behind);
}

// 64 random bits, the first draw high.
SquareSet randomSquares(std::mt19937& random) {
    const SquareSet high = random();
    return high << 32 | random();
}

// A random occupancy: a quarter of them about half full, the rest about a quarter full.
SquareSet randomOccupancy(std::mt19937& random) {
    const bool      dense   = random() % 4 == 0;
    const SquareSet squares = randomSquares(random);
    return dense ? squares : squares & randomSquares(random);
}

TEST_F(pieceReachTest, MeetingsAgreeWithTheWalksOnRandomOccupancies) {
    std::mt19937 random(515);
    for (int trial = 0; trial < 300; ++trial) {
        const SquareSet occupied = randomOccupancy(random);
        for (const int kind : {KIND_ROOK, KIND_BISHOP, KIND_QUEEN})
            for (int s = 0; s < 64; ++s)
                for (int k = 0; k < pieceReach.sliders[kind][s].count; ++k) {
                    const RaySet& ray = pieceReach.sliders[kind][s].rays[k];
                    expectSameMeeting(meetOnRay(ray, occupied), meetByWalk(*ray.ray, occupied));
                    EXPECT_EQ(nearestPiece(ray, occupied), meetByWalk(*ray.ray, occupied).nearest);
                    if (HasFailure()) FAIL() << "kind " << kind << " square " << s << " ray " << k;
                }
    }
}

#ifdef TARN_GATHER_BITS
// The looked-up reach of every slider half against its two lines found one by one.
TEST_F(pieceReachTest, LookedUpReachAgreesWithTheLinesOnRandomOccupancies) {
    if (!processorGathersBits()) GTEST_SKIP() << "the processor does not gather bits";
    ASSERT_TRUE(gatheredReach.ready);
    std::mt19937 random(517);
    for (int trial = 0; trial < 300; ++trial) {
        const SquareSet occupied = randomOccupancy(random);
        for (const int kind : {KIND_ROOK, KIND_BISHOP, KIND_QUEEN})
            for (int s = 0; s < 64; ++s)
                for (int half = kind == KIND_BISHOP ? 1 : 0; half < (kind == KIND_ROOK ? 1 : 2); ++half) {
                    const SquareSet*    line  = pieceReach.lines[kind][s] + 2 * half;
                    const GatheredHalf& entry = gatheredReach.halves[kind][s][half];
                    const SquareSet     lines = lineReach(line[0], line[UPWARD_DIRECTIONS], occupied) |
                                            lineReach(line[1], line[UPWARD_DIRECTIONS + 1], occupied);
                    ASSERT_EQ(entry.reach[gatherBits(occupied, entry.mask)], lines)
                        << "kind " << kind << " square " << s << " half " << half;
                }
    }
}
#endif

// The rook on a1's first ray (a2 .. a8) walked backwards: no longer a straight line outward.
TEST_F(pieceReachTest, RayOutOfShapeIsFlaggedAndWalked) {
    Ray& ray = moveTables->rays[TABLE_ROOK][0][56][0];
    ASSERT_EQ(ray.count, 7);
    std::reverse(ray.targets, ray.targets + ray.count);
    buildPieceReach();
    EXPECT_FALSE(pieceReach.sound);
    const RaySet& set = pieceReach.sliders[KIND_ROOK][56].rays[0];
    EXPECT_FALSE(set.inOrder);
    // a8 is met first now, a6 right behind it.
    const SquareSet  occupied = squareBit(0) | squareBit(16) | squareBit(40);
    const RayMeeting meeting  = meetOnRay(set, occupied);
    EXPECT_EQ(meeting.reached, squareBit(0));
    EXPECT_EQ(meeting.nearest, 0);
    EXPECT_EQ(meeting.behind, 8);
}

}  // namespace
