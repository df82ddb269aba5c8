/*
 * Expands one node for one side by scanning all 64 squares in index order and passing each of that
 * side's pieces to its generator, which writes children into the list. A piece belongs to the side
 * when the low bit of its code equals the side. A captures-only expansion uses pawn captures and
 * the sliders and leapers in captures-only mode. A full expansion adds castling first, then every
 * piece move. One GenResult is shared by all the generator calls and is never read here.
 */
#pragma once
// The expansion as first written: every square read in turn and every piece walked through the move
// tables by its generator. The reference that the square-set expansion must agree with.

#include <cstdint>

#include "board/lista.h"
#include "board/tnode.h"
#include "movegen/castling.h"
#include "movegen/generatorState.h"
#include "movegen/generators.h"

namespace movegenTest {

inline void expandNodeLiteral(GeneratorState& state, const Tnode& node, TlistMove& list, int32_t side,
                              bool capturesOnly) {
    const int8_t  ply      = node.ply;
    // Sliders get the opposite colour as their last argument, and leapers get the side itself.
    const int32_t opposite = 1 - side;
    GenResult     result;
    if (capturesOnly) {
        for (int s = 0; s < 64; ++s) {
            const int32_t code = node.board[s];
            if (code == EMPTY || (code & 1) != side) continue;
            switch (kindOf(code)) {
                case KIND_PAWN:
                    generatePawnCaptures(state, ply, code, result, node, &list, s, side);
                    break;
                case KIND_ROOK:
                case KIND_BISHOP:
                case KIND_QUEEN:
                    generateSlider(state, ply, code, result, node, &list, s, CaptureMode::CAPTURES_ONLY,
                                   opposite);
                    break;
                // Every kind that is not a pawn or one of the three sliders goes to the leaper
                // generator.
                default:
                    generateLeaper(state, ply, code, result, node, &list, s, CaptureMode::CAPTURES_ONLY,
                                   side);
                    break;
            }
        }
        // Captures-only mode stops here, so it never produces castling or pawn pushes.
        return;
    }
    // Castling children come before any piece move, queen side first, and only while castlingLost
    // is false.
    if (!state.castlingLost) {
        castleQueenSide(state, node, side, &list);
        castleKingSide(state, node, side, &list);
    }
    for (int s = 0; s < 64; ++s) {
        const int32_t code = node.board[s];
        if (code == EMPTY || (code & 1) != side) continue;
        switch (kindOf(code)) {
            case KIND_PAWN:
                // Each pawn's pushes go into the list before its captures.
                generatePawnPushes(state, ply, code, result, node, &list, s);
                generatePawnCaptures(state, ply, code, result, node, &list, s, side);
                break;
            case KIND_ROOK:
            case KIND_BISHOP:
            case KIND_QUEEN:
                generateSlider(state, ply, code, result, node, &list, s, CaptureMode::ALL_MOVES, opposite);
                break;
            default:
                generateLeaper(state, ply, code, result, node, &list, s, CaptureMode::ALL_MOVES, side);
                break;
        }
    }
}

}  // namespace movegenTest
