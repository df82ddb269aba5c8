#include "movegen/castling.h"

#include <cstring>

#include "movegen/attackMap.h"

namespace {

struct CastlingRow {
    uint8_t refusedA, refusedB;  // the colour's status values that forbid it
    int     rookSquare, kingSquare;
    int     empty[3];
    int     emptyCount;
    int     tested[5];
    int     testedCount;
    int     kingTo, rookTo;
    uint8_t marker;
    uint8_t statusWritten;
    int     bucket;
};

// [side][colour]
// clang-format off
const CastlingRow CASTLING[2][2] = {
    // refused statuses, rook, king, empty squares, tested squares, king and rook targets, marker,
    // status written, bucket
    {{CASTLE_NO_QUEEN_SIDE, CASTLE_NONE, 0, 4, {1, 2, 3}, 3, {0, 1, 2, 3, 4}, 5, 2, 3,
      QUEEN_SIDE_CASTLING, CASTLE_NO_QUEEN_SIDE, 5},
     {CASTLE_NO_QUEEN_SIDE, CASTLE_NONE, 56, 60, {57, 58, 59}, 3, {56, 57, 58, 59, 60}, 5, 58, 59,
      QUEEN_SIDE_CASTLING, CASTLE_NO_QUEEN_SIDE, 61}},
    {{CASTLE_NO_KING_SIDE, CASTLE_NONE, 7, 4, {5, 6, 0}, 2, {4, 5, 6, 7, 0}, 4, 6, 5,
      KING_SIDE_CASTLING, CASTLE_NO_KING_SIDE, 5},
     {CASTLE_NO_KING_SIDE, CASTLE_NONE, 63, 60, {61, 62, 0}, 2, {60, 61, 62, 63, 0}, 4, 62, 61,
      KING_SIDE_CASTLING, CASTLE_NO_KING_SIDE, 61}},
};
// clang-format on

int castle(GeneratorState& state, const Tnode& node, int32_t colour, TlistMove* list, int side) {
    const CastlingRow& row    = CASTLING[side][colour];
    const uint8_t      status = colour == WHITE ? node.whiteCastling : node.blackCastling;
    // 1. The status byte may refuse it.
    if (status == row.refusedA || status == row.refusedB) return 0;
    // 2. King and rook at home, the squares between them empty.
    if (node.board[row.rookSquare] != BLACK_ROOK + colour ||
        node.board[row.kingSquare] != BLACK_KING + colour)
        return 0;
    for (int i = 0; i < row.emptyCount; ++i)
        if (node.board[row.empty[i]] != EMPTY) return 0;
    // 3. Both tests always run: each map build adds to hitCount.
    const bool inCheck  = kingInCheck(state, colour);
    const bool attacked = castlePathAttacked(state, node, colour, side);
    if (inCheck || attacked) return 0;
    // 4. The child, written at once, with the colour's castling given up.
    Tnode* child   = list->slotFor(row.bucket);
    child->pending = nullptr;  // written out at once
    for (int s = 0; s < 64; ++s) child->board[s] = node.board[s];
    child->board[row.rookSquare] = EMPTY;
    child->board[row.kingSquare] = EMPTY;
    child->board[row.kingTo]     = BLACK_KING + colour;
    child->board[row.rookTo]     = BLACK_ROOK + colour;
    child->from                  = row.marker;
    child->to                    = row.marker;
    child->value                 = NO_VALUE;
    child->blackCastling         = node.blackCastling;
    child->whiteCastling         = node.whiteCastling;
    uint8_t& written             = colour == WHITE ? child->whiteCastling : child->blackCastling;
    written                      = row.statusWritten;
    // 5. O-O-O always sorts its bucket first; O-O follows the ordering switch, whatever the ply.
    list->commit(side == QUEEN_SIDE ? true : state.sortMoves, row.bucket);
    return 1;
}

}  // namespace

int castleQueenSide(GeneratorState& state, const Tnode& node, int32_t colour, TlistMove* list) {
    return castle(state, node, colour, list, QUEEN_SIDE);
}

int castleKingSide(GeneratorState& state, const Tnode& node, int32_t colour, TlistMove* list) {
    return castle(state, node, colour, list, KING_SIDE);
}

namespace {

// The map of `board` (source null: gameBoard), from `kept` when it describes that board.
const KeptMap& mapOf(GeneratorState& state, KeptMap& kept, const Tnode* source) {
    const int32_t* board = source != nullptr ? source->board : gameBoard;
    if (kept.valid && std::memcmp(kept.board, board, sizeof kept.board) == 0) {
        for (int c = 0; c < 2; ++c)
            for (int s = 0; s < 64; ++s) state.hitCount[c][s] += kept.hits[c][s];
        return kept;
    }
    std::memcpy(kept.hits, state.hitCount, sizeof kept.hits);
    const AttackSummary summary = summarizeAttacks(state, source);
    for (int32_t c = BLACK; c <= WHITE; ++c) {
        kept.inCheck[c] = summary.inCheck[c];
        kept.reached[c] = summary.reached[c];
    }
    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < 64; ++s) kept.hits[c][s] = state.hitCount[c][s] - kept.hits[c][s];
    std::memcpy(kept.board, board, sizeof kept.board);
    kept.valid = true;
    return kept;
}

}  // namespace

bool kingInCheck(GeneratorState& state, int32_t colour) {
    return mapOf(state, state.gameBoardMap, nullptr).inCheck[colour];
}

bool castlePathAttacked(GeneratorState& state, const Tnode& node, int32_t colour, int side) {
    const uint64_t     reached = mapOf(state, state.nodeMap, &node).reached[1 - colour];
    const CastlingRow& row     = CASTLING[side][colour];
    for (int i = 0; i < row.testedCount; ++i)
        if (reached & (uint64_t{1} << row.tested[i])) return true;
    return false;
}
