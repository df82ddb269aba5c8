#include "engine/evaluate.h"
#include "engine/uchessEngine.h"

namespace {

// No pawn of its colour beside it on its rank, nor diagonally next to it toward rank 1 (squares s + 7
// and s + 9, for both colours); pawns on rank 1 never count.
bool isBackward(const int32_t* board, int s, int32_t pawn) {
    const int f = s % 8;
    if (f >= 1 && f <= 6)
        return !(board[s - 1] == pawn || board[s + 1] == pawn || s >= 57 || board[s + 9] == pawn ||
                 board[s + 7] == pawn);
    if (f == 0) return !(board[s + 1] == pawn || s == 56 || board[s + 9] == pawn);
    return !(board[s - 1] == pawn || s == 63 || board[s + 7] == pawn);
}

}  // namespace

int32_t pawnStructure(int32_t colour, const int32_t* board) {
    const eng& e = *engine;
    // The passed-pawn count is subtracted: it rewards pawns that have left their starting rank.
    int32_t score = wrapMul(e.doubledWeight, doubledPawns(colour, board));
    score         = wrapAdd(score, wrapMul(e.backwardWeight, backwardPawns(colour, board)));
    score         = wrapAdd(score, wrapMul(e.isolatedWeight, isolatedFiles(colour, board)));
    return wrapSub(score, wrapMul(e.passedWeight, passedPawns(colour, board)));
}

int32_t doubledPawns(int32_t colour, const int32_t* board) {
    int32_t count = 0;
    for (int f = 0; f < 8; ++f) {
        int32_t n = 0;
        for (int s = f; s < 64; s += 8)
            if (board[s] == colour) ++n;
        if (n > 0) count += n - 1;
    }
    return count;
}

int32_t backwardPawns(int32_t colour, const int32_t* board) {
    const int32_t pawn  = colour;
    int32_t       count = 0;
    for (int s = 0; s < 64; ++s) {
        if (board[s] != pawn) continue;
        if (isBackward(board, s, pawn)) ++count;
    }
    return count;
}

int32_t isolatedFiles(int32_t colour, const int32_t* board) {
    bool has[8] = {};
    for (int s = 0; s < 64; ++s)
        if (board[s] == colour) has[s % 8] = true;
    int32_t count = 0;
    for (int f = 0; f < 8; ++f) {
        if (!has[f]) continue;
        const bool left  = f > 0 && has[f - 1];
        const bool right = f < 7 && has[f + 1];
        if (!left && !right) ++count;
    }
    return count;
}

int32_t passedPawns(int32_t colour, const int32_t* board) {
    const int32_t pawn  = colour;
    const int32_t enemy = 1 - colour;
    const int     first = colour == BLACK ? 8 : 48;
    const int     step  = colour == BLACK ? 8 : -8;
    int32_t       count = 0;
    for (int s = first; s < first + 8; ++s) {
        if (board[s] != pawn) continue;
        bool blocked = false;
        for (int t = s + step; t >= 0 && t <= 63 && !blocked; t += step) {
            // The walk stops at rank 1 for black and rank 7 for white.
            if (colour == WHITE && t < 8) break;
            blocked = board[t] == enemy || (t % 8 != 0 && board[t - 1] == enemy) ||
                      (t % 8 != 7 && board[t + 1] == enemy);
        }
        if (!blocked) ++count;
    }
    return count;
}

namespace {

// passedPawns from the rows the pawns stand on: a pawn on its starting rank is passed unless an
// enemy pawn stands on its file or a neighbouring one, on a row its walk covers (rows 2..7 ahead of
// a black pawn, rows 1..5 ahead of a white one).
int32_t passedFromRows(int32_t colour, const int32_t onFile[2][8], const int32_t rowsOnFile[2][8]) {
    const int32_t startRow = colour == BLACK ? 1 : 6;
    const int32_t walkRows = colour == BLACK ? 0xFC : 0x3E;
    const int32_t enemy    = 1 - colour;
    int32_t       count    = 0;
    for (int f = 0; f < 8; ++f) {
        if (onFile[colour][f] == 0 || (rowsOnFile[colour][f] & (1 << startRow)) == 0) continue;
        int32_t near = rowsOnFile[enemy][f];
        if (f > 0) near |= rowsOnFile[enemy][f - 1];
        if (f < 7) near |= rowsOnFile[enemy][f + 1];
        if ((near & walkRows) == 0) ++count;
    }
    return count;
}

}  // namespace

void pawnStructureBoth(const int32_t* board, int32_t& black, int32_t& white) {
    // The same four counts as the functions above, for both colours in one pass over the board.
    int32_t onFile[2][8]     = {};
    int32_t rowsOnFile[2][8] = {};  // bit r set: a pawn of that colour stands on row r of the file
    int32_t backward[2]      = {0, 0};
    for (int s = 0; s < 64; ++s) {
        const int32_t pawn = board[s];
        if (pawn != BLACK_PAWN && pawn != WHITE_PAWN) continue;
        const int f = s % 8;
        ++onFile[pawn][f];
        rowsOnFile[pawn][f] |= 1 << (s / 8);
        if (isBackward(board, s, pawn)) ++backward[pawn];
    }
    const eng& e = *engine;
    int32_t    score[2];
    for (int32_t c = BLACK; c <= WHITE; ++c) {
        int32_t doubled = 0, isolated = 0;
        for (int f = 0; f < 8; ++f) {
            const int32_t n = onFile[c][f];
            if (n == 0) continue;
            doubled += n - 1;
            if ((f == 0 || onFile[c][f - 1] == 0) && (f == 7 || onFile[c][f + 1] == 0)) ++isolated;
        }
        int32_t v = wrapMul(e.doubledWeight, doubled);
        v         = wrapAdd(v, wrapMul(e.backwardWeight, backward[c]));
        v         = wrapAdd(v, wrapMul(e.isolatedWeight, isolated));
        score[c]  = wrapSub(v, wrapMul(e.passedWeight, passedFromRows(c, onFile, rowsOnFile)));
    }
    black = score[BLACK];
    white = score[WHITE];
}
