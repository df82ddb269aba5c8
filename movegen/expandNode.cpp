#include "movegen/expandNode.h"

#include "board/processorBuilds.h"
#include "board/squareSets.h"
#include "movegen/castling.h"
#include "movegen/countingWalks.h"
#include "movegen/generators.h"

namespace {

// Every move of `side`: castlings first, then the side's pieces square by square.
TARN_PROCESSOR_BUILDS
void expandAllMoves(GeneratorState& state, const Tnode& node, TlistMove& list, int32_t side) {
    // The node's stamp decides for every generator call whether buckets are sorted.
    const int8_t    ply       = node.ply;
    const int32_t   opposite  = 1 - side;
    const Occupancy occupancy = occupancyOf(node.board);
    GenResult       result;
    if (!state.castlingLost) {
        castleQueenSide(state, node, side, &list);
        castleKingSide(state, node, side, &list);
    }
    for (uint64_t left = occupancy.byColour[side]; left != 0; left &= left - 1) {
        const int     s    = lowestSquare(left);
        const int32_t code = node.board[s];
        const int32_t kind = kindOf(code);
        if (kind == KIND_PAWN) {
            generatePawnPushes(state, ply, code, result, node, &list, s);
            generatePawnCaptures(state, ply, code, result, node, &list, s, side);
        } else if (isSlider(kind)) {
            generateSlider(state, ply, code, result, node, &list, s, CaptureMode::ALL_MOVES, opposite);
        } else {
            generateLeaper(state, ply, code, result, node, &list, s, CaptureMode::ALL_MOVES, side);
        }
    }
}

}  // namespace

void expandNode(GeneratorState& state, const Tnode& node, TlistMove& list, int32_t side, bool capturesOnly,
                BoardSets& sets) {
    // Only pawn captures produce children in captures-only mode; the other pieces just add their hits.
    if (capturesOnly)
        generateCapturesOnly(state, node, list, side, sets);
    else
        expandAllMoves(state, node, list, side);
}
