#include "movegen/expandNode.h"

#include "movegen/castling.h"
#include "movegen/generators.h"

void expandNode(GeneratorState& state, const Tnode& node, TlistMove& list, int32_t side, bool capturesOnly) {
    // 1. The node's stamp decides for every generator call whether buckets are sorted.
    const int8_t  ply      = node.ply;
    const int32_t opposite = 1 - side;
    GenResult     result;
    if (capturesOnly) {
        // 2. Only pawn captures produce children here; the other generators just count and return.
        for (int s = 0; s < 64; ++s) {
            const int32_t code = node.board[s];
            if (code == EMPTY || (code & 1) != side) continue;
            switch (code >> 1) {
                case 0:
                    generatePawnCaptures(state, ply, code, result, node, &list, s, side);
                    break;
                case 1:
                case 2:
                case 5:
                    generateSlider(state, ply, code, result, node, &list, s, 1, opposite);
                    break;
                default:
                    generateLeaper(state, ply, code, result, node, &list, s, 1, side);
                    break;
            }
        }
        return;
    }
    // 3.
    if (!state.castlingLost) {
        castleQueenSide(state, node, side, &list);
        castleKingSide(state, node, side, &list);
    }
    for (int s = 0; s < 64; ++s) {
        const int32_t code = node.board[s];
        if (code == EMPTY || (code & 1) != side) continue;
        switch (code >> 1) {
            case 0:
                generatePawnPushes(state, ply, code, result, node, &list, s);
                generatePawnCaptures(state, ply, code, result, node, &list, s, side);
                break;
            case 1:
            case 2:
            case 5:
                generateSlider(state, ply, code, result, node, &list, s, 0, opposite);
                break;
            default:
                generateLeaper(state, ply, code, result, node, &list, s, 0, side);
                break;
        }
    }
}
