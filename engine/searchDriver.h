#pragma once
// thinkMove: turns the game position into the engine's move, by depth or by time.

#include <cstdint>

#include "board/tnode.h"

// Precondition: engine->thinking is true; the caller clears it afterwards. Only from, to, value and ply
// of the result carry meaning; from == NO_RESULT_MOVE (255) when the engine has no legal move at all.
Tnode thinkMove(int32_t colour, const int32_t* position);

// The root's castling bytes, from its board alone.
void castlingStatus(Tnode& root);
