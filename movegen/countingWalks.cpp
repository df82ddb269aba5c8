#include "movegen/countingWalks.h"

#include "board/moveTables.h"

void countSlider(GeneratorState& state, int32_t piece, GenResult& result, const int32_t* board, int origin,
                 int32_t opponent) {
    int32_t*       hits  = state.hitCount[opponent];
    const uint8_t* space = SPACE_TABLE[opponent];
    const Ray*     rays  = raysOf(piece >> 1, 0, origin);
    int32_t        found = 0, spaceSum = 0;
    for (int k = 0; rays[k].count != 0; ++k) {
        const Ray& ray = rays[k];
        for (int i = 0; i < ray.count; ++i) {
            const int     t    = ray.targets[i];
            const int32_t code = board[t];
            if (code == EMPTY) {
                ++found;
                spaceSum += space[t];
                continue;
            }
            if ((code & 1) != opponent) break;  // an own piece ends the ray
            // A capture counts as a move; the square behind it only counts its hit.
            ++hits[t];
            ++found;
            spaceSum += space[t];
            if (++i < ray.count && hasColour(board[ray.targets[i]], opponent)) ++hits[ray.targets[i]];
            break;
        }
    }
    result.found    = found;
    result.spaceSum = spaceSum;
}

void countLeaper(GeneratorState& state, int32_t piece, GenResult& result, const int32_t* board, int origin,
                 int32_t colour) {
    int32_t*       hits  = state.hitCount[colour];
    const uint8_t* space = SPACE_TABLE[colour];
    const Ray*     rays  = raysOf(piece >> 1, 0, origin);
    int32_t        found = 0, spaceSum = 0;
    for (int k = 0; rays[k].count != 0; ++k) {
        const Ray& ray = rays[k];
        for (int i = 0; i < ray.count; ++i) {
            const int t = ray.targets[i];
            if (hasColour(board[t], colour)) {
                ++hits[t];
                continue;
            }
            ++found;
            spaceSum += space[t];
        }
    }
    result.found    = found;
    result.spaceSum = spaceSum;
}

void countPawnPushes(int32_t pawn, GenResult& result, const int32_t* board, int origin) {
    int32_t found = 0, spaceSum = 0;
    // The double push counts as a move but adds no space.
    if ((origin >= 8 && origin <= 15 && board[origin] == BLACK_PAWN) ||
        (origin >= 48 && origin <= 55 && board[origin] == WHITE_PAWN)) {
        const int step = pawn == BLACK_PAWN ? 8 : -8;
        found          = board[origin + step] == EMPTY && board[origin + 2 * step] == EMPTY;
    }
    const Ray* rays = raysOf(TABLE_PAWN_PUSH, pawn, origin);
    for (int k = 0; rays[k].count != 0; ++k) {
        const Ray& ray = rays[k];
        for (int i = 0; i < ray.count; ++i) {
            const int t = ray.targets[i];
            if (board[t] != EMPTY) continue;
            ++found;
            spaceSum += SPACE_TABLE[pawn][t];
        }
    }
    result.found    = found;
    result.spaceSum = spaceSum;
}
