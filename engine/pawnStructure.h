#pragma once
// Pawn structure of both colours from the pawn square sets, each colour's score already weighted:
// doubled pawns, backward pawns and isolated files lower it, unadvanced passed pawns are subtracted.
// Inline, as the evaluation runs it at every leaf.

#include <cstdint>

#include "board/squareSets.h"
#include "board/tnode.h"
#include "engine/weights.h"
#include "engine/wrapArithmetic.h"

namespace pawnStructureDetail {

// Bit f set: some square of file f is in `squares`.
inline uint32_t filesOf(uint64_t squares) {
    squares |= squares >> 32;
    squares |= squares >> 16;
    squares |= squares >> 8;
    return static_cast<uint32_t>(squares & 0xFF);
}

inline uint32_t withNeighbours(uint32_t files) {
    return (files | files << 1 | files >> 1) & 0xFF;
}

// Pawns with no pawn of their colour beside them on their rank, nor diagonally next to them toward
// rank 1 (squares s + 7 and s + 9, for both colours); pawns on rank 1 never count.
inline int32_t backwardPawns(uint64_t pawns) {
    const uint64_t supported = ((pawns >> 1) & ~FILE_H) | ((pawns << 1) & ~FILE_A) |
                               ((pawns >> 9) & ~FILE_H) | ((pawns >> 7) & ~FILE_A);
    return squareCount(pawns & ~RANK_1 & ~supported);  // rank 1 pawns are never backward
}

// Pawns on their starting rank with no enemy pawn on their file or a neighbouring one, on the rows
// their walk covers: rows 2..7 ahead of a black pawn, rows 1..5 ahead of a white one.
inline int32_t passedPawns(int32_t colour, uint64_t own, uint64_t enemy) {
    const uint32_t starting = colour == BLACK ? (own >> 8) & 0xFF : (own >> 48) & 0xFF;
    const uint64_t walked =
        colour == BLACK ? ~uint64_t{0} << 16 : ((uint64_t{1} << 48) - 1) & ~uint64_t{0xFF};
    return squareCount(starting & ~withNeighbours(filesOf(enemy & walked)));
}

}  // namespace pawnStructureDetail

// Each colour's pawn-structure score, weighted by the four count weights.
struct PawnStructure {
    int32_t black;
    int32_t white;
};

inline PawnStructure pawnStructureBoth(const BoardSets& sets, const Weights& weights) {
    using namespace pawnStructureDetail;
    int32_t score[2];
    for (int32_t c = BLACK; c <= WHITE; ++c) {
        const SquareSet pawns = sets.kind[KIND_PAWN] & sets.colour[c];
        const SquareSet enemy = sets.kind[KIND_PAWN] & sets.colour[1 - c];
        const uint32_t  files = filesOf(pawns);
        // Pawns beyond the first on each file; files whose neighbours have none.
        const int32_t doubled  = squareCount(pawns) - squareCount(files);
        const int32_t isolated = squareCount(files & ~(files << 1) & ~(files >> 1));
        // The passed-pawn count is subtracted: it rewards pawns that have left their starting rank.
        int32_t v = wrapMul(weights.doubled, doubled);
        v         = wrapAdd(v, wrapMul(weights.backward, backwardPawns(pawns)));
        v         = wrapAdd(v, wrapMul(weights.isolated, isolated));
        score[c]  = wrapSub(v, wrapMul(weights.passed, passedPawns(c, pawns, enemy)));
    }
    return {score[BLACK], score[WHITE]};
}
