#pragma once
// The part of the main window that the engine reaches as its host (settings, the per-move notes, the
// status line, the board lock, the game log) and the texts it shares with the debug view.

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/engineHost.h"

// A text shown by the debug view and written by the protocol thread: handed over under a lock.
class SharedText {
public:
    void append(const std::string& more) {
        std::lock_guard<std::mutex> lock(mutex_);
        text_ += more;
        ++version_;
    }
    void set(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        text_ = text;
        ++version_;
    }
    std::string get() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return text_;
    }
    uint64_t version() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return version_;
    }

private:
    mutable std::mutex mutex_;
    std::string        text_;
    uint64_t           version_ = 0;
};

// What the engine needs of the main window: its host, with the notes and the status line as shared
// texts and the board lock below. TForm1 is one of these. The game log writer (writeGameLog) is set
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
