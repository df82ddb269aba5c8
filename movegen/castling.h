#pragma once
// Castling generators. A castling is allowed by its colour's status byte, the pieces on the first
// rank, no check in the game position and no attacked square from the rook's corner to the king.

#include <cstdint>

#include "board/lista.h"
#include "board/tnode.h"
#include "movegen/generatorState.h"

inline constexpr int QUEEN_SIDE = 0, KING_SIDE = 1;

// 1 when a child was committed.
int  castleQueenSide(GeneratorState& state, const Tnode& node, int32_t colour, TlistMove* list);
int  castleKingSide(GeneratorState& state, const Tnode& node, int32_t colour, TlistMove* list);
bool kingInCheck(GeneratorState& state, int32_t colour);  // on gameBoard
bool castlePathAttacked(GeneratorState& state, const Tnode& node, int32_t colour, int side);
