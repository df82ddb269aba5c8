#pragma once
// Castling generators. A castling is allowed by its colour's status byte, the pieces on the first
// rank, no check in the game position and no attacked square from the rook's corner to the king.

#include <cstdint>

#include "board/lista.h"
#include "board/tnode.h"

inline constexpr int QUEEN_SIDE = 0, KING_SIDE = 1;

int  castleQueenSide(const Tnode& node, int32_t colour, TlistMove* list);  // 1 when a child was committed
int  castleKingSide(const Tnode& node, int32_t colour, TlistMove* list);
bool kingInCheck(int32_t colour);                                          // on gameBoard
bool castlePathAttacked(const Tnode& node, int32_t colour, int side);
