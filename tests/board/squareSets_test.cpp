// The board-to-set conversions against their literal forms, one square at a time, on random boards;
// the set helpers and masks on hand-picked sets.

#include "board/squareSets.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// About one square in three is EMPTY; the rest get piece codes 0..11, with the second draw made
// only for filled squares.
TEST(occupancyOf, MatchesASquareBySquareReading) {
    std::mt19937 random(77);
    int32_t      board[64];
    for (int trial = 0; trial < 500; ++trial) {
        for (int32_t& square : board)
            square = random() % 3 == 0 ? EMPTY : static_cast<int32_t>(random() % 12);
        uint64_t expected[2] = {0, 0};
        for (int s = 0; s < 64; ++s)
            if (board[s] != EMPTY) expected[board[s] & 1] |= uint64_t{1} << s;
        const Occupancy occupancy = occupancyOf(board);
        ASSERT_EQ(occupancy.byColour[BLACK], expected[BLACK]) << trial;
        ASSERT_EQ(occupancy.byColour[WHITE], expected[WHITE]) << trial;
    }
}

TEST(boardSetsOf, HoldEverySquareByColourAndKind) {
    std::mt19937 random(1214);
    int32_t      board[64];
    for (int trial = 0; trial < 500; ++trial) {
        for (int32_t& square : board) square = static_cast<int32_t>(random() % 13);  // EMPTY included
        const BoardSets sets = boardSetsOf(board);
        for (int s = 0; s < 64; ++s) {
            const uint64_t bit  = uint64_t{1} << s;
            const int32_t  code = board[s];
            // A square is in the empty set exactly when it holds EMPTY, and it belongs to each
            // colour exactly as hasColour says.
            ASSERT_EQ((sets.empty & bit) != 0, code == EMPTY) << "trial " << trial << " square " << s;
            for (int32_t colour : {BLACK, WHITE})
                ASSERT_EQ((sets.colour[colour] & bit) != 0, hasColour(code, colour))
                    << "trial " << trial << " square " << s;
            // EMPTY squares belong to no kind set, so kindOf is asked only about piece codes.
            for (int32_t kind = KIND_PAWN; kind <= KIND_QUEEN; ++kind)
                ASSERT_EQ((sets.kind[kind] & bit) != 0, code != EMPTY && kindOf(code) == kind)
                    << "trial " << trial << " square " << s;
        }
    }
}

TEST(squareSets, HelpersNameTheSquaresOfASet) {
    const SquareSet set = squareBit(3) | squareBit(40) | squareBit(63);
    EXPECT_EQ(lowestSquare(set), 3);
    EXPECT_EQ(highestSquare(set), 63);
    EXPECT_EQ(squareCount(set), 3);
    EXPECT_EQ(squareCount(0), 0);
    // Square 0 must come back as 0, not be confused with an empty set.
    EXPECT_EQ(lowestSquare(squareBit(0)), 0);
    EXPECT_EQ(highestSquare(squareBit(0)), 0);
    std::vector<int> visited;
    // forEachSquare visits squares from lowest to highest.
    forEachSquare(set, [&](int s) { visited.push_back(s); });
    EXPECT_EQ(visited, (std::vector<int>{3, 40, 63}));
}

// a8 is square 0 and h1 square 63.
TEST(squareSets, MasksByChessName) {
    // Because a8 is square 0, rank 8 is the lowest byte and rank 1 the highest.
    EXPECT_EQ(RANK_8, 0x00000000000000FFu);
    EXPECT_EQ(RANK_7, 0x000000000000FF00u);
    EXPECT_EQ(RANK_2, 0x00FF000000000000u);
    EXPECT_EQ(RANK_1, 0xFF00000000000000u);
    EXPECT_EQ(FILE_A, 0x0101010101010101u);
    EXPECT_EQ(FILE_H, 0x8080808080808080u);
    EXPECT_EQ(RANK_8 & FILE_A, squareBit(0));   // a8
    EXPECT_EQ(RANK_1 & FILE_H, squareBit(63));  // h1
    EXPECT_EQ(RANK_4 & FILE_E, squareBit(36));  // e4
    SquareSet ranks = 0, files = 0;
    // Adding instead of OR-ing gives the union only when the masks share no bit, so these sums
    // also test that the ranks, and the files, do not overlap.
    for (SquareSet r : {RANK_1, RANK_2, RANK_3, RANK_4, RANK_5, RANK_6, RANK_7, RANK_8}) ranks += r;
    for (SquareSet f : {FILE_A, FILE_B, FILE_C, FILE_D, FILE_E, FILE_F, FILE_G, FILE_H}) files += f;
    EXPECT_EQ(ranks, ~SquareSet{0});
    EXPECT_EQ(files, ~SquareSet{0});
}

}  // namespace
