#pragma once
// Pawn structure of both colours from the pawn square sets, each colour's score already weighted:
// doubled pawns, backward pawns and isolated files lower it, unadvanced passed pawns are subtracted.
// The evaluation takes black's score less white's. Inline, as the evaluation runs it at every leaf.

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

// One colour's four counts.
struct PawnCounts {
    int32_t doubled;
    int32_t backward;
    int32_t isolated;
    int32_t passed;
};

inline PawnCounts pawnCountsOf(int32_t colour, const BoardSets& sets) {
    using namespace pawnStructureDetail;
    const SquareSet pawns = sets.kind[KIND_PAWN] & sets.colour[colour];
    const SquareSet enemy = sets.kind[KIND_PAWN] & sets.colour[1 - colour];
    const uint32_t  files = filesOf(pawns);
    // Pawns beyond the first on each file; files whose neighbours have none.
    return {squareCount(pawns) - squareCount(files), backwardPawns(pawns),
            squareCount(files & ~(files << 1) & ~(files >> 1)), passedPawns(colour, pawns, enemy)};
}

// The passed-pawn count is subtracted: it rewards pawns that have left their starting rank.
inline int32_t weightedPawnCounts(const PawnCounts& counts, const Weights& weights) {
    int32_t v = wrapMul(weights.doubled, counts.doubled);
    v         = wrapAdd(v, wrapMul(weights.backward, counts.backward));
    v         = wrapAdd(v, wrapMul(weights.isolated, counts.isolated));
    return wrapSub(v, wrapMul(weights.passed, counts.passed));
}

inline PawnStructure pawnStructureBoth(const BoardSets& sets, const Weights& weights) {
    return {weightedPawnCounts(pawnCountsOf(BLACK, sets), weights),
            weightedPawnCounts(pawnCountsOf(WHITE, sets), weights)};
}

// Black's four counts less white's. They depend on the two pawn sets alone, and the evaluations of one
// node's children mostly share their pawns, so the last pawn sets asked about and their differences are
// kept (per thread) and given again for the same pawn sets.
inline PawnCounts pawnCountDifferences(const BoardSets& sets) {
    struct Last {
        SquareSet  pawns[2];
        PawnCounts differences;
    };
    static thread_local Last last  = {{~SquareSet{0}, ~SquareSet{0}}, {}};  // no board has 64 pawns
    const SquareSet          black = sets.kind[KIND_PAWN] & sets.colour[BLACK];
    const SquareSet          white = sets.kind[KIND_PAWN] & sets.colour[WHITE];
    if (black != last.pawns[BLACK] || white != last.pawns[WHITE]) {
        const PawnCounts b = pawnCountsOf(BLACK, sets), w = pawnCountsOf(WHITE, sets);
        last = {
            {black, white},
            {b.doubled - w.doubled, b.backward - w.backward, b.isolated - w.isolated, b.passed - w.passed}};
    }
    return last.differences;
}

// Black's score less white's. The weighting is linear in 32-bit wrapping arithmetic, so weighting the
// differences of the counts gives exactly the difference of the two weighted scores, with half the
// multiplications.
inline int32_t pawnStructureDifference(const BoardSets& sets, const Weights& weights) {
    return weightedPawnCounts(pawnCountDifferences(sets), weights);
}
