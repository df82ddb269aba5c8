#include "movegen/attackMap.h"

#include "board/moveTables.h"
#include "movegen/generators.h"

AttackSummary summarizeAttacks(GeneratorState& state, const Tnode* source) {
    // 1. The hits, as a scan of every square by the generators adds them.
    Tnode        scratch;
    const Tnode* node = source;
    if (node == nullptr) {
        scratch.ply = 0;
        for (int s = 0; s < 64; ++s) scratch.board[s] = gameBoard[s];
        node = &scratch;
    }
    const int32_t* board = node->board;
    for (int s = 0; s < 64; ++s) generateFromSquare(state, s, nullptr, CaptureMode::ALL_MOVES, *node);
    // 2. The squares each piece would record as attacked. Pawn pushes are kept apart: the check test
    // passes over a pawn that only pushes onto the king.
    uint64_t reached[2] = {0, 0}, checking[2] = {0, 0};
    for (int s = 0; s < 64; ++s) {
        const int32_t code = board[s];
        if (code == EMPTY) continue;
        const int32_t colour  = code & 1;
        const int32_t kind    = kindOf(code);
        uint64_t      attacks = 0, pushes = 0;
        if (kind == KIND_PAWN) {
            if ((s >= 8 && s <= 15 && code == BLACK_PAWN) || (s >= 48 && s <= 55 && code == WHITE_PAWN)) {
                const int middle = code == BLACK_PAWN ? s + 8 : s - 8;
                const int target = code == BLACK_PAWN ? s + 16 : s - 16;
                if (board[middle] == EMPTY) pushes |= uint64_t{1} << target;
            }
            for (const Ray* ray = raysOf(TABLE_PAWN_PUSH, code, s); ray->count != 0; ++ray)
                for (int i = 0; i < ray->count; ++i) pushes |= uint64_t{1} << ray->targets[i];
            for (const Ray* ray = raysOf(TABLE_PAWN_CAPTURE, colour, s); ray->count != 0; ++ray)
                for (int i = 0; i < ray->count; ++i) attacks |= uint64_t{1} << ray->targets[i];
        } else if (isSlider(kind)) {
            // A ray is recorded up to its first piece; behind a capture only an own piece is recorded.
            for (const Ray* ray = raysOf(kind, 0, s); ray->count != 0; ++ray) {
                bool captured = false;
                for (int i = 0; i < ray->count; ++i) {
                    const int     t      = ray->targets[i];
                    const int32_t target = board[t];
                    if (captured) {
                        if (hasColour(target, colour)) attacks |= uint64_t{1} << t;
                        break;
                    }
                    attacks |= uint64_t{1} << t;
                    if (target == EMPTY) continue;
                    if (hasColour(target, colour)) break;
                    captured = true;
                }
            }
        } else {
            for (const Ray* ray = raysOf(kind, 0, s); ray->count != 0; ++ray)
                for (int i = 0; i < ray->count; ++i) attacks |= uint64_t{1} << ray->targets[i];
        }
        reached[colour] |= attacks | pushes;
        checking[colour] |= attacks;
    }
    // 3. Each king is the first square holding it.
    AttackSummary summary{{reached[BLACK], reached[WHITE]}, {false, false}};
    for (int32_t colour = BLACK; colour <= WHITE; ++colour) {
        for (int s = 0; s < 64; ++s) {
            if (board[s] != BLACK_KING + colour) continue;
            summary.inCheck[colour] = (checking[1 - colour] >> s & 1) != 0;
            break;
        }
    }
    return summary;
}
