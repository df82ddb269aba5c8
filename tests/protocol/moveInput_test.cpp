// The opponent's move texts: what counts as a move, castling, promotion and en passant on both boards.

#include <string>

#include "tests/protocol/protocolFixture.h"

namespace protocolTest {
namespace {

// Any other character gives 99, including digits, spaces and '-'.
TEST(pieceFromLetter, UpperCaseWhiteLowerCaseBlack) {
    const std::string letters = "PpNnBbRrQqKk";
    const int32_t codes[] = {WHITE_PAWN, BLACK_PAWN, WHITE_KNIGHT, BLACK_KNIGHT, WHITE_BISHOP, BLACK_BISHOP,
                             WHITE_ROOK, BLACK_ROOK, WHITE_QUEEN,  BLACK_QUEEN,  WHITE_KING,   BLACK_KING};
    for (size_t i = 0; i < letters.size(); ++i)
        EXPECT_EQ(pieceFromLetter(letters[i]), codes[i]) << letters[i];
    // Iterating a std::string skips its terminating '\0', so only the six shown characters are
    // tried.
    for (const char other : std::string("xX1 -?")) EXPECT_EQ(pieceFromLetter(other), 99) << other;
}

// A move is four coordinate characters in either case, optionally followed by one promotion letter
// q, r, b or n in either case, or castling written with the letter O. The rejected cases show that
// a wrong length, a rank outside 1 to 8, a k or p promotion, extra text and the digit form 0-0 all
// fail.
TEST(isMoveText, CoordinateMovesAndCastlingOnly) {
    for (const char* move :
         {"e2e4", "E2E4", "a1h8", "e7e8q", "e7e8N", "b2b1r", "g2g1B", "O-O", "o-o", "O-O-O", "o-o-o"})
        EXPECT_TRUE(isMoveText(move)) << move;
    for (const char* text : {"", "e2e", "hint", "undo", "exit", "ping", "e7-e8", "i2i4", "e0e1", "e9e1",
                             "e7e8k", "e7e8p", "e7e8x", "e2e4qq", "O-O-O-O", "0-0"})
        EXPECT_FALSE(isMoveText(text)) << text;
}

// The engine side has no king, so the computer move ends at once ("-") and the boards show the
// opponent's move alone.
struct MoveCase {
    const char* name;
    const char* placement;
    bool        engineWhite;
    // Squares count from 0 on a8. For example 11 is d7, 27 is d5, 19 is d6, 52 is e2 and 36 is e4.
    int32_t     lastPawnFrom, lastPawnTo;  // the engine's last pawn move
    const char* move;
    std::string expected;
};

// En passant needs three things: the engine's last pawn move was a double step (11 to 27), the
// piece moving is a pawn, and it moves to the passed square. Only then is the pawn on d5 removed.
// A bishop, lastPawnFrom -1, or the single step 19 to 27 leave d5 standing. The king moving two
// squares from its home square also brings the rook across. With a rook on e1, "e1g1" is a plain
// rook move.
const MoveCase MOVE_CASES[] = {
    {"OrdinaryMove", "8/8/8/8/8/8/4P3/4K3", false, -1, 0, "e2e4",
     "......../......../......../......../....P.../......../......../....K..."},
    {"UpperCaseMove", "8/8/8/8/8/8/4P3/4K3", false, -1, 0, "E2E4",
     "......../......../......../......../....P.../......../......../....K..."},
    {"WhiteCastlesKingSide", "r6r/8/8/8/8/8/8/R3K2R", false, -1, 0, "e1g1",
     "r......r/......../......../......../......../......../......../R....RK."},
    {"WhiteCastlesQueenSide", "r6r/8/8/8/8/8/8/R3K2R", false, -1, 0, "e1c1",
     "r......r/......../......../......../......../......../......../..KR...R"},
    {"CastlingTextItself", "r6r/8/8/8/8/8/8/R3K2R", false, -1, 0, "O-O",
     "r......r/......../......../......../......../......../......../R....RK."},
    {"BlackCastlesKingSide", "r3k2r/8/8/8/8/8/8/R6R", true, -1, 0, "e8g8",
     "r....rk./......../......../......../......../......../......../R......R"},
    {"BlackCastlesQueenSide", "r3k2r/8/8/8/8/8/8/R6R", true, -1, 0, "e8c8",
     "..kr...r/......../......../......../......../......../......../R......R"},
    {"KingAwayFromHomeMovesPlainly", "8/8/8/8/8/8/8/4R2K", false, -1, 0, "e1g1",
     "......../......../......../......../......../......../......../......RK"},
    {"WhitePromotesToQueen", "8/4P3/8/8/8/8/8/4K3", false, -1, 0, "e7e8q",
     "....Q.../......../......../......../......../......../......../....K..."},
    {"WhiteUnderPromotesUpperCaseLetter", "8/4P3/8/8/8/8/8/4K3", false, -1, 0, "e7e8N",
     "....N.../......../......../......../......../......../......../....K..."},
    {"BlackPromotesToKnight", "4k3/8/8/8/8/8/4p3/8", true, -1, 0, "e2e1n",
     "....k.../......../......../......../......../......../......../....n..."},
    {"BlackUnderPromotesToRook", "4k3/8/8/8/8/8/4p3/8", true, -1, 0, "e2e1R",
     "....k.../......../......../......../......../......../......../....r..."},
    // The engine (Black) has just played d7d5; e5 takes en passant.
    {"EnPassantAfterTheDoubleStep", "8/8/8/3pP3/8/8/8/4K3", false, 11, 27, "e5d6",
     "......../......../...P..../......../......../......../......../....K..."},
    {"BishopToThePassedSquare", "8/8/8/3pB3/8/8/8/4K3", false, 11, 27, "e5d6",
     "......../......../...B..../...p..../......../......../......../....K..."},
    {"NoDoubleStepNoEnPassant", "8/8/8/3pP3/8/8/8/4K3", false, -1, 27, "e5d6",
     "......../......../...P..../...p..../......../......../......../....K..."},
    {"SingleStepNoEnPassant", "8/8/8/3pP3/8/8/8/4K3", false, 19, 27, "e5d6",
     "......../......../...P..../...p..../......../......../......../....K..."},
    // The engine (White) has just played e2e4; d4 takes en passant.
    {"BlackTakesEnPassant", "4k3/8/8/8/3pP3/8/8/8", true, 52, 36, "d4e3",
     "....k.../......../......../......../......../....p.../......../........"},
};

class answerMoveBoards : public ProtocolTest {};

TEST_F(answerMoveBoards, OpponentMoveOnBothBoards) {
    for (const auto& c : MOVE_CASES) {
        SCOPED_TRACE(c.name);
        place(c.placement);
        // Exactly one side box is checked, and it chooses the engine's colour. That colour decides
        // which side "O-O" and the en passant capture belong to.
        form->settings.white_checked = c.engineWhite;
        form->settings.black_checked = !c.engineWhite;
        engine->lastPawnFrom         = c.lastPawnFrom;
        engine->lastPawnTo           = c.lastPawnTo;
        EXPECT_EQ(answerMove(*form, c.move), "-");
        // The move must appear on both the window board and gameBoard, so both are compared.
        EXPECT_EQ(windowPicture(*form), c.expected);
        EXPECT_EQ(picture(gameBoard), c.expected);
    }
}

TEST_F(answerMoveBoards, EmptyTextLeavesTheBoard) {
    place("8/8/8/8/8/8/4P3/4K3");
    form->settings.black_checked = true;
    // An empty text still returns "-".
    EXPECT_EQ(answerMove(*form, ""), "-");
    // gameBoard keeps the position that was placed.
    EXPECT_EQ(picture(gameBoard), "......../......../......../......../......../......../....P.../....K...");
}

}  // namespace
}  // namespace protocolTest
