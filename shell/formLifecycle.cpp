// The main window's life: creation with the command line, the start sequence one second later, and
// the close that ends the process.

#include <mutex>

#include "board/moveTables.h"
#include "board/tnode.h"
#include "engine/uchessEngine.h"
#include "protocol/Uwinboard.h"
#include "shell/commandLine.h"
#include "shell/console.h"
#include "view/debugView.h"
#include "view/uchess.h"

TForm1* Form1 = nullptr;

namespace {
constexpr int     START_DELAY_MS = 1000;  // itimer: the message loop runs before the engine starts
constexpr int     CLOSE_DELAY_MS = 500;   // endprocesstimer: "quit" to the end of the process
const char* const FIRST_CAPTION  = "Tarn";
const char* const STARTED        = "ok\r\n";  // completes the console line "init..."
}  // namespace

TForm1::TForm1() {
    caption.set(FIRST_CAPTION);
    itimer.intervalMs          = START_DELAY_MS;
    endprocesstimer.intervalMs = CLOSE_DELAY_MS;
}

void TForm1::FormCreate(int argumentCount, char** arguments) {
    argc          = argumentCount;
    argv          = arguments;
    settings.ID   = true;
    settings.deep = false;
    debugMode     = false;
    itimer.enable();
    parseCommandLine();
}

void TForm1::parseCommandLine() {
    writeConsole(commandLineText(*this, argc, argv));
}

void TForm1::itimerTimer() {
    itimer.disable();
    startEngine();
}

void TForm1::startEngine() {
    // 1. Move tables, and the initial position in gameBoard.
    buildBoardTables();
    // 2. The window's board starts empty.
    {
        std::lock_guard<std::mutex> lock(boardMutex);
        for (auto& row : windowBoard)
            for (auto& square : row) square = EMPTY;
    }
    // 3. The engine; debug runs keep a game log.
    createEngine(debugMode, this);
    // 4. The window shows the initial position.
    nodeToBoard();
    // 5. A FEN file named with -loadfen replaces the initial position.
    loadPositionFile(*this);
    // 6. "ok" completes the console line "init...". It goes out before the protocol thread starts, so
    //    that no reply can land between the two.
    writeConsole(STARTED);
    // 7. The protocol thread; it may read commands while the steps below run.
    startProtocolThread(this);
    // 8. The debug view's state, prepared in every run.
    loadFontList();
    pieceFontName = ComboFont.empty() ? std::string() : ComboFont.front();
    width         = VIEW_WIDTH;
    height        = VIEW_HEIGHT;
    {
        std::lock_guard<std::mutex> lock(boardMutex);
        lastMoveLine[0] = -1;
    }
    // 9. Only debug runs show the window.
    if (debugMode) showDebugView(this);
    // 10. A repaint shows all of it.
    invalidate();
}

void TForm1::endprocesstimerTimer() {
    endprocesstimer.disable();
    closed = true;
}

void TForm1::FormDestroy() {
    if (engine != nullptr) engine->thinking = false;
}
