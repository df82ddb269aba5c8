// The two copies of the position (gameBoard and the window's board) and clear board / new game.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "board/moveTables.h"
#include "board/tnode.h"
#include "engine/uchessEngine.h"
#include "view/uchess.h"

namespace {

// A piece code is the index of its letter here: picture prints LETTERS[code] and readPicture
// stores the letter's offset, so the two directions agree only while this order matches the
// board's codes.
const char* const LETTERS = "pPrRbBnNkKqQ";

// The board as eight ranks, rank 8 first, joined by '/'; '.' is EMPTY, '?' any other code.
std::string picture(const int32_t* board) {
    std::string text;
    for (int s = 0; s < 64; ++s) {
        if (s > 0 && s % 8 == 0) text += '/';
        // Any code that is neither EMPTY nor in 0..11 prints as '?', so a stray high byte shows up
        // instead of being read as a piece.
        text += board[s] == EMPTY ? '.' : board[s] >= 0 && board[s] < 12 ? LETTERS[board[s]] : '?';
    }
    return text;
}

std::string windowPicture(TForm1& form) {
    int32_t board[64];
    // Square s goes to row s / 8 and column s % 8: d5, square 27, lands in row 3, column 3, which
    // cell() reaches as (4, 4).
    for (int s = 0; s < 64; ++s) board[s] = form.windowBoard[s / 8][s % 8];
    return picture(board);
}

void readPicture(const std::string& text, int32_t* board) {
    int s = 0;
    for (char c : text) {
        if (c == '/') continue;
        const char* letter = std::strchr(LETTERS, c);
        // Every character that is not '/' fills one square, and '.' or any other unknown letter
        // becomes EMPTY; the text must hold exactly 64 squares, since s is not bounded.
        board[s++]         = letter != nullptr ? static_cast<int32_t>(letter - LETTERS) : EMPTY;
    }
}

const std::string INITIAL = "rnbqkbnr/pppppppp/......../......../......../......../PPPPPPPP/RNBQKBNR";
const std::string ENDGAME = "....k.../......../......../...Pp.../......../......../......../R...K..R";

class BoardOps : public ::testing::Test {
protected:
    void SetUp() override {
        // gameBoard and the engine are globals, so each test saves them here and TearDown puts
        // them back for the tests that follow.
        std::memcpy(savedBoard_, gameBoard, sizeof gameBoard);
        savedEngine_ = engine;
        form_        = std::make_unique<TForm1>();
        // createEngine replaces the global engine with one linked to this test's form; TearDown
        // deletes that engine and its pool.
        createEngine(false, form_.get());
    }
    void TearDown() override {
        delete engine->pool;
        delete engine;
        engine = savedEngine_;
        std::memcpy(gameBoard, savedBoard_, sizeof gameBoard);
    }

    std::unique_ptr<TForm1> form_;

private:
    int32_t savedBoard_[64];
    eng*    savedEngine_;
};

TEST_F(BoardOps, CopiesMapSquaresToRowsAndColumns) {
    readPicture(ENDGAME, gameBoard);
    form_->nodeToBoard();
    // cell() counts rows and columns from 1: row 1, column 5 is square (1 - 1) * 8 + (5 - 1) = 4.
    EXPECT_EQ(form_->cell(1, 5), BLACK_KING);  // e8, square 4
    EXPECT_EQ(form_->cell(8, 1), WHITE_ROOK);  // a1, square 56
    EXPECT_EQ(form_->cell(4, 4), WHITE_PAWN);  // d5, square 27
    EXPECT_EQ(windowPicture(*form_), ENDGAME);

    form_->cell(8, 8) = EMPTY;       // h1
    form_->cell(1, 1) = BLACK_ROOK;  // a8
    form_->boardToNode();
    EXPECT_EQ(picture(gameBoard), "r...k.../......../......../...Pp.../......../......../......../R...K...");
}

TEST_F(BoardOps, RoundTripKeepsTheWindowBoard) {
    readPicture(ENDGAME, gameBoard);
    form_->nodeToBoard();
    form_->boardToNode();
    form_->nodeToBoard();
    EXPECT_EQ(windowPicture(*form_), ENDGAME);
}

TEST_F(BoardOps, WindowBoardKeepsTheLowByte) {
    readPicture(ENDGAME, gameBoard);
    // Bits above the low byte are set on h1 to show that the window copy keeps only the piece
    // code.
    gameBoard[63] = 0x100 + WHITE_ROOK;
    form_->nodeToBoard();
    EXPECT_EQ(form_->cell(8, 8), WHITE_ROOK);
}

TEST_F(BoardOps, ClearBoardEmptiesBothAndKeepsTheRestOfTheGame) {
    readPicture(INITIAL, gameBoard);
    form_->nodeToBoard();
    engine->moveCount               = 7;
    engine->generators.castlingLost = true;
    engine->lastPawnFrom            = 12;
    form_->ToolButton14Click();
    const std::string empty = "......../......../......../......../......../......../......../........";
    EXPECT_EQ(picture(gameBoard), empty);
    EXPECT_EQ(windowPicture(*form_), empty);
    EXPECT_EQ(engine->moveCount, 0);
    EXPECT_TRUE(engine->generators.castlingLost);
    EXPECT_EQ(engine->lastPawnFrom, 12);
}

TEST_F(BoardOps, NewGameRestoresInitialPositionAndGameState) {
    readPicture(ENDGAME, gameBoard);
    form_->nodeToBoard();
    // The fields are set to values New2Click should reset or keep, so each assertion below proves
    // which of them a new game touches.
    form_->lastMoveLine[0]          = 150;
    engine->moveCount               = 9;
    engine->generators.castlingLost = true;
    engine->lastPawnFrom            = 12;
    engine->thinking                = true;
    engine->repetitionCount         = 3;
    engine->replyCount              = 4;
    engine->lastReplyText           = "E7E5";
    form_->New2Click();
    EXPECT_EQ(picture(gameBoard), INITIAL);
    EXPECT_EQ(windowPicture(*form_), INITIAL);
    EXPECT_EQ(form_->lastMoveLine[0], -1);
    EXPECT_EQ(engine->moveCount, 0);
    EXPECT_FALSE(engine->generators.castlingLost);
    EXPECT_EQ(engine->lastPawnFrom, -1);
    EXPECT_FALSE(engine->thinking);
    EXPECT_EQ(engine->repetitionCount, 3);  // repetitions outlive a game
    EXPECT_EQ(engine->replyCount, 4);
    EXPECT_EQ(engine->lastReplyText, "E7E5");
}

}  // namespace
