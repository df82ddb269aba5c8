#pragma once
// What the libFuzzer targets share: one main window and one engine for the whole run, a fresh game
// before every input (so an input's outcome does not depend on the ones before it), a time budget for
// the searches of one input, the board check that every target ends with, and the split of an input
// into lines.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "board/moveTables.h"
#include "board/tnode.h"
#include "engine/timeBudget.h"
#include "engine/uchessEngine.h"
#include "protocol/Uwinboard.h"
#include "view/uchess.h"

namespace fuzz {

// The window and the engine, made once. Messages for the user ("bad .fen format") are dropped: a run
// makes millions of them, and the sanitizers write to the file descriptor, not to std::cerr.
inline TForm1& window() {
    static TForm1* form = [] {
        std::cerr.rdbuf(nullptr);
        buildBoardTables();
        auto* f = new TForm1();
        createEngine(false, f);
        return f;
    }();
    return *form;
}

// Past this time within one input, searches are stopped as closing the window stops them: a fixed
// depth has no clock, and quiescence in a crowded position set up in edit mode runs for seconds.
inline constexpr std::chrono::milliseconds SEARCH_BUDGET{2000};

inline std::atomic<int64_t>& inputStartMs() {
    static std::atomic<int64_t> start{0};  // 0 between inputs
    return start;
}

inline int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

inline bool overBudget() {
    const int64_t start = inputStartMs();
    return start != 0 && nowMs() - start > SEARCH_BUDGET.count();
}

// Opens the budget of one input; the watchdog thread starts with the first input.
inline void startInput() {
    static const bool watching = [] {
        std::thread([] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (overBudget()) engine->thinking = false;
            }
        }).detach();
        return true;
    }();
    (void)watching;
    inputStartMs() = nowMs();
}

inline void endInput() {
    inputStartMs() = 0;
}

// A new game with default settings, except a fixed depth of one ply: every search stays short.
inline void newGame(TForm1& form) {
    form.settings               = defaultSettings();
    form.settings.ID            = false;
    form.settings.deep          = true;
    form.settings.maxProfondita = "1";
    form.fenFileName.clear();
    form.Memo1.set("");
    form.plymemo.set("");
    form.StatusBar1.set("");
    form.lastMoveLine[0] = -1;
    setupInitialPosition();
    form.nodeToBoard();
    resetEngine(&form);
    engine->moveCount       = 0;
    engine->timeLeft        = 0;
    engine->clockMs         = UNKNOWN_CLOCK;
    engine->replyCount      = 0;
    engine->repetitionCount = 0;
    engine->lastReplyText.clear();
    engine->lastOpponentText.clear();
}

inline bool isSquareCode(int32_t code) {
    return code >= BLACK_PAWN && code <= EMPTY;
}

// Both copies of the position hold square codes only; anything else means a write went astray.
inline void checkBoards(TForm1& form) {
    for (int s = 0; s < 64; ++s) {
        if (!isSquareCode(gameBoard[s])) {
            std::fprintf(stderr, "gameBoard[%d] holds %d\n", s, gameBoard[s]);
            std::abort();
        }
        if (!isSquareCode(form.windowBoard[s / 8][s % 8])) {
            std::fprintf(stderr, "windowBoard square %d holds %d\n", s, form.windowBoard[s / 8][s % 8]);
            std::abort();
        }
    }
}

// Runs the command loop over the lines `feed` hands it, within the time budget of one input, then checks
// the boards and that every reply is a whole line.
inline void runLoop(TForm1& form, std::streambuf& feed) {
    std::istream       in(&feed);
    std::ostringstream out;
    startInput();
    {
        Twinboard loop(&form, in, out);
        loop.Execute();
    }
    endInput();
    checkBoards(form);
    const std::string replies = out.str();
    if (!replies.empty() && replies.back() != '\n') std::abort();
    form.endprocesstimer.disable();
}

// The input's lines without their LF; a last line without LF counts too.
inline std::vector<std::string> linesOf(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    std::string              line;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(data[i]);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace fuzz
