/*
 * Converts between a FEN placement field and a board of 64 square codes, index 0 first; digits
 * stand for runs of empty squares.
 */
#include "board/placement.h"

#include "board/tnode.h"

bool boardFromPlacement(const std::string& placement, int32_t* board) {
    // Parsed into a local array first, so a rejected text leaves board unchanged.
    int32_t squares[64];
    int     i = 0;
    for (char ch : placement) {
        if (ch == ' ') break;
        // Slashes are skipped without counting squares per row; only the total of 64 is checked.
        if (ch == '/') continue;
        if (ch >= '1' && ch <= '8') {
            for (int n = ch - '0'; n > 0; --n) {
                if (i >= 64) return false;
                squares[i++] = EMPTY;
            }
            continue;
        }
        int code = -1;
        for (int c = 0; c < 12; ++c)
            if (PIECE_LETTERS[c] == ch) code = c;
        if (code < 0 || i >= 64) return false;
        squares[i++] = code;
    }
    if (i != 64) return false;
    for (int s = 0; s < 64; ++s) board[s] = squares[s];
    return true;
}

std::string placementOf(const int32_t* board) {
    std::string text;
    for (int row = 0; row < 8; ++row) {
        int empties = 0;
        for (int col = 0; col < 8; ++col) {
            const int32_t code = board[row * 8 + col];
            // Codes outside 0..11 count as empty squares and are written as digits.
            if (code < 0 || code >= 12) {
                ++empties;
                continue;
            }
            if (empties > 0) text += static_cast<char>('0' + empties);
            empties = 0;
            text += PIECE_LETTERS[code];
        }
        if (empties > 0) text += static_cast<char>('0' + empties);
        if (row < 7) text += '/';
    }
    return text;
}
