#include "movegen/attackMap.h"

#include "board/pieceReach.h"
#include "movegen/countingWalks.h"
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
    if (pieceReach.sound) {
        const BoardSets sets = boardSetsOf(board);
        forEachSquare(~sets.empty, [&](int s) { addPieceHits(state, board[s], sets, s); });
    } else {
        for (int s = 0; s < 64; ++s) generateFromSquare(state, s, nullptr, CaptureMode::ALL_MOVES, *node);
    }
    // 2. The squares each piece would record as attacked. Pawn pushes are kept apart: the check test
    // passes over a pawn that only pushes onto the king.
    const Occupancy occupancy  = occupancyOf(board);
    const SquareSet occupied   = occupancy.byColour[BLACK] | occupancy.byColour[WHITE];
    SquareSet       reached[2] = {0, 0}, checking[2] = {0, 0};
    forEachSquare(occupied, [&](int s) {
        const int32_t code    = board[s];
        const int32_t colour  = code & 1;
        const int32_t kind    = kindOf(code);
        SquareSet     attacks = 0, pushes = 0;
        if (kind == KIND_PAWN) {
            if ((s >= 8 && s <= 15 && code == BLACK_PAWN) || (s >= 48 && s <= 55 && code == WHITE_PAWN)) {
                const int middle = code == BLACK_PAWN ? s + 8 : s - 8;
                const int target = code == BLACK_PAWN ? s + 16 : s - 16;
                if (board[middle] == EMPTY) pushes |= squareBit(target);
            }
            pushes |= pieceReach.targets[TABLE_PAWN_PUSH][code][s].squares;
            attacks |= pieceReach.targets[TABLE_PAWN_CAPTURE][colour][s].squares;
        } else if (isSlider(kind)) {
            // A ray is recorded up to its first piece; behind a capture only an own piece is recorded.
            forEachRayMeeting(kind, s, occupied, [&](const RayMeeting& meeting) {
                attacks |= meeting.reached;
                if (meeting.nearest >= 0 && !hasColour(board[meeting.nearest], colour) &&
                    meeting.behind >= 0 && hasColour(board[meeting.behind], colour))
                    attacks |= squareBit(meeting.behind);
            });
        } else {
            attacks = pieceReach.targets[kind][0][s].squares;
        }
        reached[colour] |= attacks | pushes;
        checking[colour] |= attacks;
    });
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
