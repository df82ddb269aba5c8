/*
 * Checks kingPresent and the colour helpers on 64-square boards of piece codes, which readPicture
 * fills from eight-row pictures.
 */
#include "board/tnode.h"

#include <gtest/gtest.h>

namespace {

// An eight-line picture, rank 8 first; letters pPrRbBnNkKqQ are piece codes 0..11, '.' is EMPTY.
void readPicture(const char* const rows[8], int32_t* board) {
    const char* letters = "pPrRbBnNkKqQ";
    // Square s reads row s / 8 and column s % 8, so square 0 is the first character of the rank-8
    // row; a character matching none of the twelve letters, '.' included, leaves the square EMPTY.
    for (int s = 0; s < 64; ++s) {
        board[s] = EMPTY;
        // The letter's index is the stored code, so the order of letters fixes which code each
        // piece gets.
        for (int32_t code = 0; code < 12; ++code)
            if (rows[s / 8][s % 8] == letters[code]) board[s] = code;
    }
}

TEST(kingPresent, FindsEachKingUntilItIsCaptured) {
    const char* const initial[8] = {"rnbqkbnr", "pppppppp", "........", "........",
                                    "........", "........", "PPPPPPPP", "RNBQKBNR"};
    // The white queen has just taken the black king on e8.
    const char* const captured[8] = {"rnbqQbnr", "pppp.ppp", "........", "........",
                                     "........", "........", "PPPPPPPP", "RNB.KBNR"};
    int32_t           board[64];
    readPicture(initial, board);
    EXPECT_TRUE(kingPresent(BLACK_KING, board));
    EXPECT_TRUE(kingPresent(WHITE_KING, board));
    // The same array is refilled from the second picture, so the black king on e8 is overwritten
    // by the queen.
    readPicture(captured, board);
    EXPECT_FALSE(kingPresent(BLACK_KING, board));
    EXPECT_TRUE(kingPresent(WHITE_KING, board));
}

struct ColourCase {
    int32_t code;
    bool    white;
    bool    black;
};
const ColourCase COLOUR_CASES[] = {
    {WHITE_PAWN, true, false}, {BLACK_PAWN, false, true}, {WHITE_QUEEN, true, false},
    {BLACK_KING, false, true}, {EMPTY, false, false},  // EMPTY's colour bit reads black; the helpers exclude
                                                       // it
};

TEST(tnodeColour, HelpersExcludeEmpty) {
    for (const auto& c : COLOUR_CASES) {
        // Each failure is labelled with the piece code under test.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(isWhitePiece(c.code), c.white);
        EXPECT_EQ(isBlackPiece(c.code), c.black);
        // hasColour must give the same answers as the two helpers, EMPTY included, for both
        // colours.
        EXPECT_EQ(hasColour(c.code, WHITE), c.white);
        EXPECT_EQ(hasColour(c.code, BLACK), c.black);
    }
}

}  // namespace
