#pragma once
// TForm1: the main window. It exists in every run and holds the settings, windowBoard, the board
// operations and the computer move; only debug runs show it, as a passive view.
// The protocol thread writes its state; the view reads it on the main thread under `boardMutex`
// (windowBoard, lastMoveLine) or through SharedText (the memos, the status line, the caption).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "view/formLink.h"
#include "view/uchessView.h"

// A window timer: armed by any thread, fired on the main thread by whichever loop runs there.
struct WindowTimer {
    std::atomic<bool>                     enabled{false};
    int                                   intervalMs = 0;
    std::chrono::steady_clock::time_point armedAt{};
    std::mutex                            mutex;

    void enable() {
        std::lock_guard<std::mutex> lock(mutex);
        armedAt = std::chrono::steady_clock::now();
        enabled = true;
    }
    void disable() { enabled = false; }
    bool due() {
        std::lock_guard<std::mutex> lock(mutex);
        return enabled && std::chrono::steady_clock::now() - armedAt >= std::chrono::milliseconds(intervalMs);
    }
};

class TForm1 : public TformLink {
public:
    TForm1();

    // Start-up and shutdown (shell/).
    void FormCreate(int argc, char** argv);
    void parseCommandLine();
    void itimerTimer();
    void startEngine();
    void endprocesstimerTimer();
    void FormDestroy();

    // Board operations (protocol/boardOps.cpp).
    void boardToNode();        // windowBoard -> gameBoard
    void nodeToBoard();        // gameBoard -> windowBoard
    void ToolButton14Click();  // clear board
    void New2Click();          // new game

    // Computer move (protocol/computerMove.cpp): the reply text for the opponent's converted move.
    std::string computerMove(const std::string& opponentText);

    // Debug view (view/).
    void recordLastMove(int8_t from, int8_t to);
    void FormResize();
    void loadFontList();
    void invalidate() { repaintRequested = true; }

    uint8_t& cell(int row, int column) { return windowBoard[row - 1][column - 1]; }  // rows/columns 1..8

    int                      argc      = 0;
    char**                   argv      = nullptr;
    bool                     debugMode = false;
    std::string              fenFileName;
    uint8_t                  windowBoard[8][8]{};  // [row - 1][column - 1]; row 1 is rank 8
    SharedText               Memo1;                // protocol trace
    SharedText               caption;
    std::vector<std::string> ComboFont;  // font names from the fonts list
    std::string              pieceFontName;
    int32_t                  halfSquare      = 25;
    int32_t                  lastMoveLine[4] = {-1, 0, 0, 0};  // fromX, fromY, toX, toY; fromX -1: none
    int                      width = VIEW_WIDTH, height = VIEW_HEIGHT;  // outer size in pixels
    std::atomic<bool>        repaintRequested{false};
    std::atomic<bool>        closed{false};  // the window closed: the process ends
    WindowTimer              itimer;
    WindowTimer              endprocesstimer;
};

extern TForm1* Form1;  // the one main window
