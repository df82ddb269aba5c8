#pragma once
// gameOver: is the side 1 - colour finished (no move after which no reply captures a king)?
// Checkmate and stalemate both answer true; kingAttacked tells them apart.

#include <cstdint>

#include "board/tnode.h"

bool gameOver(int32_t colour, const int32_t* position);

// The scratch node of the game-end tests on `position`: the castlings the game's rights allow, the
// board decides the rest.
void scratchNode(Tnode& node, const int32_t* position);

// True when some pseudo-legal move of the other colour captures the king of `colour` on `position`
// (always with no such king, never with two). A plain look at the board: no list, slot or counter of
// the engine is touched, so telling a mate from a stalemate leaves the next search as it would be.
bool kingAttacked(int32_t colour, const int32_t* position);

// The first move of `colour`, in list order, after which no reply captures a king; false when none.
bool firstSafeMove(int32_t colour, const int32_t* position, Tnode& move);
