#pragma once
// The counting walks: the evaluation's mobility and space passes, without a list. They give the same
// found, spaceSum and hitCount as the generators, but work on the board's square sets and on the reach
// table (board/pieceReach.h); when that table's sets cannot stand for the walks, the generators count.

#include <cstdint>

#include "board/pieceReach.h"
#include "board/processorBuilds.h"
#include "board/squareSets.h"
#include "board/tnode.h"
#include "movegen/generatorState.h"
#include "movegen/generators.h"

// [colour][bit]: the squares whose SPACE_TABLE byte has that bit.
struct SpacePlanes {
    SquareSet plane[2][4];
};
inline constexpr SpacePlanes SPACE_PLANES = [] {
    SpacePlanes planes{};
    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < 64; ++s)
            for (int b = 0; b < 4; ++b)
                if ((SPACE_TABLE[c][s] >> b) & 1) planes.plane[c][b] |= squareBit(s);
    return planes;
}();

// One colour's SPACE_TABLE half is the other's seen from the other side of the board (flipRanks).
static_assert([] {
    for (int s = 0; s < 64; ++s)
        if (SPACE_TABLE[WHITE][s] != SPACE_TABLE[BLACK][s ^ 56]) return false;
    return true;
}());

// Sum of the colour's SPACE_TABLE bytes over `squares`.
inline int32_t spaceOver(uint64_t squares, int32_t colour) {
    const SquareSet* plane = SPACE_PLANES.plane[colour];
    return squareCount(squares & plane[0]) + 2 * squareCount(squares & plane[1]) +
           4 * squareCount(squares & plane[2]) + 8 * squareCount(squares & plane[3]);
}

// One piece on `origin`, as the generators count it: sliders take the colour that may be captured,
// leapers the mover's colour, pawns their code. From the sets alone: sound tables only
// (PieceReach::sound).
void countSlider(GeneratorState& state, int32_t piece, GenResult& result, const BoardSets& sets, int origin,
                 int32_t opponent);
void countLeaper(GeneratorState& state, int32_t piece, GenResult& result, const BoardSets& sets, int origin,
                 int32_t colour);
void countPawnPushes(int32_t pawn, GenResult& result, const BoardSets& sets, int origin);
// The hits of one piece's walk over every move, without its count: pawns guard the own pieces on their
// capture squares (pushes hit nothing), the others hit as above. Sound tables only.
void addPieceHits(GeneratorState& state, int32_t piece, const BoardSets& sets, int origin);

// Whether a pawn of `side` can capture: on sound tables, whether its captures-only expansion has a
// child at all.
inline bool pawnsCapture(const BoardSets& sets, int32_t side) {
    const SquareSet pawns = sets.kind[KIND_PAWN] & sets.colour[side];
    return ((pawnCaptureSquares(side, pawns, true) | pawnCaptureSquares(side, pawns, false)) &
            sets.colour[1 - side]) != 0;
}

inline constexpr int32_t NO_CAPTURER = -1;
// Every piece of each colour on `node`, whose sets `sets` are: pawns by their pushes, sliders and
// leapers by their walks. `capturer`, if a colour: the hits of that colour's captures-only expansion
// (generateCapturesOnly) are added too, on a board where none of its pawns can capture, so that the
// expansion would give no child; sound tables only.
void countArmies(GeneratorState& state, const Tnode& node, const BoardSets& sets, GenResult& black,
                 GenResult& white, int32_t capturer = NO_CAPTURER);
