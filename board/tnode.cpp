/*
 * Defines the game's board array and a scan for a piece code.
 */
#include "board/tnode.h"

int32_t gameBoard[64];

bool kingPresent(int32_t code, const int32_t* board) {
    for (int s = 0; s < 64; ++s)
        if (board[s] == code) return true;
    return false;
}
