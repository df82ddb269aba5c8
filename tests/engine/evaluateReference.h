/*
 * The term functions are combined by evaluateSquareBySquare in the order of the score with
 * wrapping 32-bit arithmetic; the generator calls in the mobility pass write the state's hit
 * counters, and kingSafetyTerm reads those counters afterwards, so mobility and space must be
 * counted before king safety.
 */
#pragma once
// The evaluation written the long way, square by square over the board, as the reference that the
// square-set evaluation must match: material, development and king safety by reading every square,
// mobility and space by the generators themselves, and the four pawn counts walked pawn by pawn.

#include <cstdint>

#include "board/tnode.h"
#include "engine/evaluate.h"
#include "engine/weights.h"
#include "engine/wrapArithmetic.h"
#include "movegen/generators.h"

namespace reference {

// Material by piece kind: pawn, rook, bishop, knight, king, queen.
inline constexpr int32_t MATERIAL_BY_KIND[6] = {1, 5, 4, 3, 1000, 9};

inline Material materialOf(const int32_t* board) {
    int32_t material[2] = {0, 0};
    int32_t bishops[2]  = {0, 0};
    for (int s = 0; s < 64; ++s) {
        const int32_t code = board[s];
        if (code == EMPTY) continue;
        // The colour bit code & 1 indexes the arrays, so each side's total accumulates separately.
        material[code & 1] += MATERIAL_BY_KIND[kindOf(code)];
        if (kindOf(code) == KIND_BISHOP) ++bishops[code & 1];
    }
    for (int c = 0; c < 2; ++c)
        if (material[c] < LOW_MATERIAL && bishops[c] == 2) material[c] += 2;
    return {material[BLACK], material[WHITE]};
}

// Every piece of the colour through the generators in counting mode.
inline MobilitySpace generatorMobilitySpace(GeneratorState& state, int32_t colour, const Tnode& node) {
    MobilitySpace total{0, 0};
    GenResult     result;
    for (int s = 0; s < 64; ++s) {
        const int32_t code = node.board[s];
        if (code == EMPTY || (code & 1) != colour) continue;
        // Pawns are counted by their pushes alone, so pawn captures add nothing to mobility or
        // space.
        if (kindOf(code) == KIND_PAWN)
            generatePawnPushes(state, node.ply, code, result, node, nullptr, s);
        else if (isSlider(kindOf(code)))
            generateSlider(state, node.ply, code, result, node, nullptr, s, CaptureMode::ALL_MOVES,
                           1 - colour);
        else
            generateLeaper(state, node.ply, code, result, node, nullptr, s, CaptureMode::ALL_MOVES, colour);
        // found and spaceSum are read after every piece, so the totals add each piece's moves and
        // space.
        total.mobility += result.found;
        total.space += result.spaceSum;
    }
    return total;
}

inline int32_t development(const int32_t* board, int32_t colour, bool opening, uint8_t status) {
    static const int32_t HOME_BLACK[8] = {BLACK_ROOK, BLACK_KNIGHT, BLACK_BISHOP, BLACK_QUEEN,
                                          BLACK_KING, BLACK_BISHOP, BLACK_KNIGHT, BLACK_ROOK};
    const int            first         = colour == BLACK ? 0 : 56;
    int32_t              n             = 0;
    for (int f = 0; f < 8; ++f)
        if (board[first + f] != HOME_BLACK[f] + colour) ++n;
    // During the opening, a missing a-rook costs 2 under status 0 or 1, a missing queen 4 under
    // status 0, and a missing h-rook 2 under status 0 or 2; with a8 and d8 empty and status 0, the
    // result is 2 - 2 - 4 = -4.
    if (opening) {
        if ((status == 0 || status == 1) && board[first] != BLACK_ROOK + colour) n -= 2;
        if (status == 0 && board[first + 3] != BLACK_QUEEN + colour) n -= 4;
        if ((status == 0 || status == 2) && board[first + 7] != BLACK_ROOK + colour) n -= 2;
    }
    return n;
}

inline int32_t developmentTerm(const int32_t* board, bool opening, uint8_t blackStatus, uint8_t whiteStatus) {
    return development(board, BLACK, opening, blackStatus) - development(board, WHITE, opening, whiteStatus);
}

inline int32_t kingSafetyTerm(int32_t colour, const int32_t* board, const int32_t* hits) {
    int32_t        result  = 0;
    const int32_t* shelter = colour == BLACK ? SHELTER_BLACK : SHELTER_WHITE;
    // Black scans squares 0..39 (ranks 8 to 4) and white 24..63 (ranks 5 to 1), each counting only
    // its own pieces.
    const int      first   = colour == BLACK ? 0 : 24;
    const int      last    = colour == BLACK ? 39 : 63;
    for (int s = first; s <= last; ++s) {
        const int32_t p = board[s];
        if (p == EMPTY || (p & 1) != colour) continue;
        // More hits lower a piece's value and raise its share: a piece of value 9 hit twice gives
        // v = 3, and a shelter entry of 4 then yields 4 / 4 = 1.
        const int32_t v = PIECE_VALUE[p] / (hits[s] + 1);
        result += shelter[s] / (v + 1);
    }
    return result;
}

inline int32_t doubledPawns(int32_t colour, const int32_t* board) {
    int32_t count = 0;
    for (int f = 0; f < 8; ++f) {
        int32_t n = 0;
        // Pawn codes equal the colour value, so board[s] == colour matches that colour's pawns.
        for (int s = f; s < 64; s += 8)
            if (board[s] == colour) ++n;
        // Each file with n pawns adds n - 1.
        if (n > 0) count += n - 1;
    }
    return count;
}

// No pawn of its colour beside it on its rank, nor diagonally next to it toward rank 1 (squares s + 7
// and s + 9, for both colours); pawns on rank 1 never count.
inline bool isBackward(const int32_t* board, int s, int32_t pawn) {
    const int f = s % 8;
    if (f >= 1 && f <= 6)
        return !(board[s - 1] == pawn || board[s + 1] == pawn || s >= 57 || board[s + 9] == pawn ||
                 board[s + 7] == pawn);
    if (f == 0) return !(board[s + 1] == pawn || s == 56 || board[s + 9] == pawn);
    return !(board[s - 1] == pawn || s == 63 || board[s + 7] == pawn);
}

inline int32_t backwardPawns(int32_t colour, const int32_t* board) {
    int32_t count = 0;
    for (int s = 0; s < 64; ++s)
        if (board[s] == colour && isBackward(board, s, colour)) ++count;
    return count;
}

inline int32_t isolatedFiles(int32_t colour, const int32_t* board) {
    bool has[8] = {};
    for (int s = 0; s < 64; ++s)
        if (board[s] == colour) has[s % 8] = true;
    int32_t count = 0;
    for (int f = 0; f < 8; ++f) {
        if (!has[f]) continue;
        const bool left  = f > 0 && has[f - 1];
        const bool right = f < 7 && has[f + 1];
        // A whole file counts once, however many pawns it holds.
        if (!left && !right) ++count;
    }
    return count;
}

inline int32_t passedPawns(int32_t colour, const int32_t* board) {
    const int32_t pawn  = colour;
    const int32_t enemy = 1 - colour;
    const int     first = colour == BLACK ? 8 : 48;
    const int     step  = colour == BLACK ? 8 : -8;
    int32_t       count = 0;
    // Only pawns on the starting rank are tested, squares 8..15 for black and 48..55 for white.
    for (int s = first; s < first + 8; ++s) {
        if (board[s] != pawn) continue;
        bool blocked = false;
        for (int t = s + step; t >= 0 && t <= 63 && !blocked; t += step) {
            // The walk stops at rank 1 for black and rank 7 for white.
            if (colour == WHITE && t < 8) break;
            // The file checks keep t - 1 and t + 1 on the same rank as t, so an enemy pawn on the
            // square ahead or a neighbouring file blocks.
            blocked = board[t] == enemy || (t % 8 != 0 && board[t - 1] == enemy) ||
                      (t % 8 != 7 && board[t + 1] == enemy);
        }
        if (!blocked) ++count;
    }
    return count;
}

inline int32_t pawnStructure(int32_t colour, const int32_t* board, const Weights& weights) {
    // The passed-pawn count is subtracted: it rewards pawns that have left their starting rank.
    int32_t score = wrapMul(weights.doubled, doubledPawns(colour, board));
    score         = wrapAdd(score, wrapMul(weights.backward, backwardPawns(colour, board)));
    score         = wrapAdd(score, wrapMul(weights.isolated, isolatedFiles(colour, board)));
    return wrapSub(score, wrapMul(weights.passed, passedPawns(colour, board)));
}

// The whole evaluation of a board with both kings, term by term in the order of the score.
inline int32_t evaluateSquareBySquare(GeneratorState& state, const Tnode& node, const Weights& weights,
                                      bool opening, bool withMobility, Material& totals) {
    const int32_t* board    = node.board;
    const Material material = materialOf(board);
    int32_t        score    = wrapMul(weights.material, material.black - material.white);
    MobilitySpace  b        = generatorMobilitySpace(state, BLACK, node);
    MobilitySpace  w        = generatorMobilitySpace(state, WHITE, node);
    if (opening) {
        // Each side loses 2 mobility and 2 space during the opening unless both rooks and the
        // queen are on their home squares.
        if (!(board[0] == BLACK_ROOK && board[3] == BLACK_QUEEN && board[7] == BLACK_ROOK)) {
            b.mobility -= 2;
            b.space -= 2;
        }
        if (!(board[56] == WHITE_ROOK && board[59] == WHITE_QUEEN && board[63] == WHITE_ROOK)) {
            w.mobility -= 2;
            w.space -= 2;
        }
    }
    // Mobility is weighted only when withMobility is set, while space is always added.
    if (withMobility) score = wrapAdd(score, wrapMul(weights.mobility, b.mobility - w.mobility));
    score = wrapAdd(score, wrapMul(weights.space, b.space - w.space));
    score = wrapAdd(score, wrapMul(weights.development,
                                   developmentTerm(board, opening, node.blackCastling, node.whiteCastling)));
    // The two pawn scores are subtracted with wrapping before the pawn-structure weight multiplies
    // them.
    score = wrapAdd(score, wrapMul(weights.pawnStructure, wrapSub(pawnStructure(BLACK, board, weights),
                                                                  pawnStructure(WHITE, board, weights))));
    // The counters now include the hits from this board's generator pass, added to whatever they
    // already held.
    const int32_t kingSafety = kingSafetyTerm(BLACK, board, state.hitCount[BLACK]) -
                               kingSafetyTerm(WHITE, board, state.hitCount[WHITE]);
    totals = material;
    return wrapAdd(score, wrapMul(weights.king, kingSafety));
}

}  // namespace reference
