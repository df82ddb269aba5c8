#pragma once
// The part of the main window that the engine reaches as its host (settings, the per-move notes, the
// status line, the board lock, the game log) and the texts it shares with the debug view.

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/engineHost.h"
#include "view/sharedText.h"

// What the engine needs of the main window: its host, with the notes and the status line as shared
// texts and the board lock below. TForm1 is one of these. The game log writer (appendGameLog) is set
// by the application; null writes nothing.
struct TformLink : EngineHost {
    TformLink() {
        boardLock   = &boardMutex;
        appendNotes = [](EngineHost& host, const std::string& text) {
            static_cast<TformLink&>(host).plymemo.append(text);
        };
        setStatus = [](EngineHost& host, const std::string& text) {
            static_cast<TformLink&>(host).StatusBar1.set(text);
        };
    }

    SharedText plymemo;     // per-move notes
    SharedText StatusBar1;  // one status text at a time
    // gameBoard, windowBoard and the last-move line: the protocol thread writes them under this lock,
    // the main thread reads them under it when it paints or resizes.
    std::mutex boardMutex;
};
