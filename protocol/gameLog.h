#pragma once
// The game log of debug runs: a picture of the board appended to the executable's name + ".log"
// whenever an opponent move arrives ("Avversario ") and after each search ("Tarn").
// The log is for people only; a file that cannot be written is skipped and the game goes on.

#include <cstdint>
#include <string>

std::string gameLogPath();  // full path of the running executable followed by ".log"

// Appends one entry for the 64 squares of `board` to the file at `path`; false when it cannot.
bool appendLogEntry(const std::string& path, const int32_t* board, const std::string& title);

// Appends one entry to the game log; callers write only when the engine's logGame is on.
void logPosition(const int32_t* board, const std::string& title);
