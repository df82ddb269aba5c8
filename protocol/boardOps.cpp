// The two copies of the game position, gameBoard (searched by the engine) and windowBoard (painted by
// the debug view), and the whole-board operations of the protocol. windowBoard and lastMoveLine are
// written under boardMutex because the view reads them on the main thread.

#include <mutex>

#include "board/moveTables.h"
#include "board/tnode.h"
#include "engine/uchessEngine.h"
#include "view/uchess.h"

void TForm1::boardToNode() {
    std::lock_guard<std::mutex> lock(boardMutex);
    for (int s = 0; s < 64; ++s) gameBoard[s] = windowBoard[s / 8][s % 8];
}

void TForm1::nodeToBoard() {
    std::lock_guard<std::mutex> lock(boardMutex);
    for (int s = 0; s < 64; ++s) windowBoard[s / 8][s % 8] = static_cast<uint8_t>(gameBoard[s] & 0xFF);
}

void TForm1::ToolButton14Click() {
    {
        std::lock_guard<std::mutex> lock(boardMutex);
        for (auto& row : windowBoard)
            for (auto& square : row) square = EMPTY;
    }
    boardToNode();
    engine->moveCount = 0;  // the rest of the game state stays
}

void TForm1::New2Click() {
    // 1. Stop any search.
    engine->thinking = false;
    // 2. No last-move line.
    {
        std::lock_guard<std::mutex> lock(boardMutex);
        lastMoveLine[0] = -1;
    }
    // 3. The initial position on gameBoard.
    {
        std::lock_guard<std::mutex> lock(boardMutex);
        setupInitialPosition();
    }
    // 4. The window shows it.
    nodeToBoard();
    // 5. A new game starts in the opening.
    engine->moveCount = 0;
    // 6. The engine's game state starts afresh.
    resetEngine(this);
}
