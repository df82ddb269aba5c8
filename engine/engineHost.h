#pragma once
// EngineHost: what the engine reaches of the program that runs it. It reads the settings and writes
// the per-move notes, the status line, its castling on gameBoard (under the host's board lock) and the
// game log, through plain pointers: each may be null, and then the engine writes nothing there.

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/settings.h"

struct EngineHost {
    Settings    settings  = defaultSettings();
    std::mutex* boardLock = nullptr;  // held while the engine writes gameBoard
    void (*appendNotes)(EngineHost& host, const std::string& text) = nullptr;  // per-move notes
    void (*setStatus)(EngineHost& host, const std::string& text)   = nullptr;  // one status text at a time
    void (*appendGameLog)(const int32_t* board, const std::string& title) = nullptr;  // debug runs' game log

    void notes(const std::string& text) {
        if (appendNotes != nullptr) appendNotes(*this, text);
    }
    void status(const std::string& text) {
        if (setStatus != nullptr) setStatus(*this, text);
    }
};
