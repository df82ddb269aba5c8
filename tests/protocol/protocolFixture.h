#pragma once
// A main window, an engine and the move tables for in-process tests of the protocol: boards are
// set from FEN placements and read back as pictures, sessions run the command loop on strings.
// gameBoard and the engine object are restored afterwards.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "board/moveTables.h"
#include "board/tnode.h"
#include "engine/uchessEngine.h"
#include "protocol/Uwinboard.h"
#include "protocol/moveInput.h"
#include "view/uchess.h"

namespace protocolTest {

inline const char* const LETTERS = "pPrRbBnNkKqQ";

// The board as eight ranks, rank 8 first, joined by '/'; '.' is EMPTY, '?' any other code.
inline std::string picture(const int32_t* board) {
    std::string text;
    for (int s = 0; s < 64; ++s) {
        if (s > 0 && s % 8 == 0) text += '/';
        text += board[s] == EMPTY ? '.' : board[s] >= 0 && board[s] < 12 ? LETTERS[board[s]] : '?';
    }
    return text;
}

inline std::string windowPicture(TForm1& form) {
    int32_t board[64];
    for (int s = 0; s < 64; ++s) board[s] = form.cell(s / 8 + 1, s % 8 + 1);
    return picture(board);
}

// A FEN piece placement into gameBoard.
inline void setPlacement(const std::string& placement) {
    int s = 0;
    for (const char c : placement) {
        if (c == '/') continue;
        if (c >= '1' && c <= '8') {
            for (int n = c - '0'; n > 0; --n) gameBoard[s++] = EMPTY;
        } else {
            gameBoard[s++] = pieceFromLetter(c);
        }
    }
}

inline const std::string INITIAL = "rnbqkbnr/pppppppp/......../......../......../......../PPPPPPPP/RNBQKBNR";

class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (moveTables == nullptr) buildBoardTables();
        std::memcpy(savedBoard_, gameBoard, sizeof gameBoard);
        savedEngine_ = engine;
        form         = std::make_unique<TForm1>();
        createEngine(false, form.get());
        setupInitialPosition();
        form->nodeToBoard();
        // Depth mode keeps every search short and its moves the same on every run.
        form->settings.ID            = false;
        form->settings.deep          = true;
        form->settings.maxProfondita = "2";
    }
    void TearDown() override {
        delete engine->pool;
        delete engine;
        engine = savedEngine_;
        std::memcpy(gameBoard, savedBoard_, sizeof gameBoard);
    }

    // The position in both boards.
    void place(const std::string& placement) {
        setPlacement(placement);
        form->nodeToBoard();
    }

    // Runs the command loop over `script`; what it wrote to standard output.
    std::string session(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        loop = std::make_unique<Twinboard>(form.get(), in, out);
        loop->Execute();
        return out.str();
    }

    std::unique_ptr<TForm1>    form;
    std::unique_ptr<Twinboard> loop;  // the last session's, for its flags

private:
    int32_t savedBoard_[64];
    eng*    savedEngine_;
};

}  // namespace protocolTest
