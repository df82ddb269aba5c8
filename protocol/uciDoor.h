#pragma once
// The UCI door: once the protocol thread reads the line "uci", the rest of the run speaks UCI here.
// The door parses its own lines and plays through the xboard loop's move input (answerMove), game
// state and computer move. The search runs on a thread of its own so that isready, stop and quit are
// read while it thinks; it stops through the engine's `thinking` switch, as any search does.

#include <cstdint>
#include <string>

class Twinboard;

inline constexpr const char* UCI_COMMAND = "uci";

// Answers the "uci" just read, then reads commands through `loop` until "quit" or the end of input.
// Every reply goes out through the loop's sendVerbatim.
void runUciDoor(Twinboard& loop);
