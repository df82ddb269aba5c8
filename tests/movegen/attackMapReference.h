#pragma once
// The design's attack map, kept as the reference of the castling attack summary (summarizeAttacks): a
// copy of a position with, per square, which pieces reach it, which squares each piece reaches and where
// each can move. Built as the generators once did with their recording switch on: every square's piece
// walks its rays in table order and records what it meets; the generators themselves add the hits.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "board/moveTables.h"
#include "board/tnode.h"
#include "movegen/generatorState.h"
#include "movegen/generators.h"

namespace movegenTest {

inline constexpr int ATTACKERS_PER_SQUARE = 31;
inline constexpr int TARGETS_PER_ORIGIN   = 35;
inline constexpr int ATTACKS_FROM_START   = 64 * ATTACKERS_PER_SQUARE;
inline constexpr int MOVES_FROM_START     = ATTACKS_FROM_START + 64 * TARGETS_PER_ORIGIN;
inline constexpr int ATTACK_TABLE_SIZE    = MOVES_FROM_START + 64 * TARGETS_PER_ORIGIN;
static_assert(ATTACK_TABLE_SIZE == 6464);
inline constexpr int QUERY_ENTRIES = 30;  // the queries look at entries 0..29 of a list

struct RecordedMap {
    int32_t board[64];
    int32_t tables[ATTACK_TABLE_SIZE];  // lists of squares, each ended by -1
};

inline int32_t* attackersOf(RecordedMap& map, int square) {
    return map.tables + square * ATTACKERS_PER_SQUARE;
}
inline const int32_t* attackersOf(const RecordedMap& map, int square) {
    return map.tables + square * ATTACKERS_PER_SQUARE;
}
inline int32_t* attacksFrom(RecordedMap& map, int origin) {
    return map.tables + ATTACKS_FROM_START + origin * TARGETS_PER_ORIGIN;
}
inline const int32_t* attacksFrom(const RecordedMap& map, int origin) {
    return map.tables + ATTACKS_FROM_START + origin * TARGETS_PER_ORIGIN;
}
inline int32_t* movesFrom(RecordedMap& map, int origin) {
    return map.tables + MOVES_FROM_START + origin * TARGETS_PER_ORIGIN;
}
inline const int32_t* movesFrom(const RecordedMap& map, int origin) {
    return map.tables + MOVES_FROM_START + origin * TARGETS_PER_ORIGIN;
}

// Appends `square` unless the list holds it already. The lists never fill up with these move tables.
inline void addOnce(int32_t* list, int square) {
    int i = 0;
    while (list[i] != -1) {
        if (list[i] == square) return;
        ++i;
    }
    list[i] = square;
}
inline void recordAttack(RecordedMap& map, int origin, int target) {
    addOnce(attackersOf(map, target), origin);
    addOnce(attacksFrom(map, origin), target);
}
inline void recordMove(RecordedMap& map, int origin, int target) {
    addOnce(movesFrom(map, origin), target);
}

// What the piece on `origin` records, in the order of its generator's walk.
inline void recordPiece(RecordedMap& map, int origin) {
    const int32_t* board = map.board;
    const int32_t  code  = board[origin];
    const int32_t  kind  = kindOf(code);
    const int32_t  own   = code & 1;
    if (kind == KIND_PAWN) {
        // The double push first, then the single step; every push square is attacked, an empty one a move.
        if ((origin >= 8 && origin <= 15 && code == BLACK_PAWN) ||
            (origin >= 48 && origin <= 55 && code == WHITE_PAWN)) {
            const int middle = code == BLACK_PAWN ? origin + 8 : origin - 8;
            const int target = code == BLACK_PAWN ? origin + 16 : origin - 16;
            if (board[middle] == EMPTY) recordAttack(map, origin, target);
            if (board[middle] == EMPTY && board[target] == EMPTY) recordMove(map, origin, target);
        }
        for (const Ray* ray = raysOf(TABLE_PAWN_PUSH, code, origin); ray->count != 0; ++ray)
            for (int i = 0; i < ray->count; ++i) {
                recordAttack(map, origin, ray->targets[i]);
                if (board[ray->targets[i]] == EMPTY) recordMove(map, origin, ray->targets[i]);
            }
        // Both capture squares are attacked; an opponent piece there is a move.
        for (const Ray* ray = raysOf(TABLE_PAWN_CAPTURE, own, origin); ray->count != 0; ++ray)
            for (int i = 0; i < ray->count; ++i) {
                const int t = ray->targets[i];
                recordAttack(map, origin, t);
                if (board[t] != EMPTY && !hasColour(board[t], own)) recordMove(map, origin, t);
            }
    } else if (isSlider(kind)) {
        // Up to the first piece: an own one is attacked and ends the ray; after a capture only an own
        // piece right behind it is attacked.
        for (const Ray* ray = raysOf(kind, 0, origin); ray->count != 0; ++ray) {
            bool stop = false;
            for (int i = 0; i < ray->count; ++i) {
                const int t = ray->targets[i];
                if (hasColour(board[t], own)) {
                    recordAttack(map, origin, t);
                    break;
                }
                if (stop) break;
                recordMove(map, origin, t);
                if (board[t] != EMPTY) stop = true;
                recordAttack(map, origin, t);
            }
        }
    } else {
        // A knight or king attacks every target and records no move.
        for (const Ray* ray = raysOf(kind, 0, origin); ray->count != 0; ++ray)
            for (int i = 0; i < ray->count; ++i) recordAttack(map, origin, ray->targets[i]);
    }
}

// The map of `source`'s board, or of gameBoard without a source. The generators scan every square as
// the castling tests' scan does, adding the same hits.
inline std::unique_ptr<RecordedMap> buildAttackMap(GeneratorState& state, const Tnode* source) {
    auto           map   = std::make_unique<RecordedMap>();
    const int32_t* board = source != nullptr ? source->board : gameBoard;
    for (int s = 0; s < 64; ++s) map->board[s] = board[s];
    for (int32_t& entry : map->tables) entry = -1;
    Tnode node{};
    for (int s = 0; s < 64; ++s) node.board[s] = board[s];
    for (int s = 0; s < 64; ++s) {
        generateFromSquare(state, s, nullptr, CaptureMode::ALL_MOVES, node);
        if (board[s] != EMPTY) recordPiece(*map, s);
    }
    return map;
}

inline bool reachedByColour(const RecordedMap& map, int square, int32_t colour) {
    const int32_t* list = attackersOf(map, square);
    for (int i = 0; i < QUERY_ENTRIES && list[i] != -1; ++i)
        if ((map.board[list[i]] & 1) == colour) return true;
    return false;
}

inline bool kingInCheckOnMap(const RecordedMap& map, int32_t kingColour) {
    const int32_t king  = BLACK_KING + kingColour;
    int           where = -1;
    for (int s = 0; s < 64 && where < 0; ++s)
        if (map.board[s] == king) where = s;
    if (where < 0) return false;
    const int32_t  enemy     = 1 - kingColour;
    const int32_t  enemyPawn = enemy;  // a pawn's code is its colour
    const int32_t* list      = attackersOf(map, where);
    for (int i = 0; i < QUERY_ENTRIES && list[i] != -1; ++i) {
        const int     o    = list[i];
        const int32_t code = map.board[o];
        if ((code & 1) != enemy) continue;
        // A pawn straight ahead reaches the king's square only by its push.
        if (code == enemyPawn && (std::abs(o - where) == 8 || std::abs(o - where) == 16)) continue;
        return true;
    }
    return false;
}

}  // namespace movegenTest
