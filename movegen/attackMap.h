#pragma once
// The attack map: a scratch copy of a position with, per square, which pieces reach it, which
// squares each piece reaches and where each can move. Built from scratch for each castling question
// by running the generators over all 64 squares with recording on, then thrown away.

#include <cstdint>

#include "board/tnode.h"
#include "movegen/generatorState.h"

inline constexpr int ATTACKERS_PER_SQUARE = 31;
inline constexpr int TARGETS_PER_ORIGIN   = 35;
inline constexpr int ATTACKS_FROM_START   = 64 * ATTACKERS_PER_SQUARE;
inline constexpr int MOVES_FROM_START     = ATTACKS_FROM_START + 64 * TARGETS_PER_ORIGIN;
inline constexpr int ATTACK_TABLE_SIZE    = MOVES_FROM_START + 64 * TARGETS_PER_ORIGIN;
static_assert(ATTACK_TABLE_SIZE == 6464);
inline constexpr int QUERY_ENTRIES = 30;  // the queries look at entries 0..29 of a list

inline int32_t* attackersOf(const Tnode& map, int square) {
    return map.attackTables + square * ATTACKERS_PER_SQUARE;
}
inline int32_t* attacksFrom(const Tnode& map, int origin) {
    return map.attackTables + ATTACKS_FROM_START + origin * TARGETS_PER_ORIGIN;
}
inline int32_t* movesFrom(const Tnode& map, int origin) {
    return map.attackTables + MOVES_FROM_START + origin * TARGETS_PER_ORIGIN;
}

// Recording used by the generators while the state's incrementalSearch is on.
void recordAttack(const Tnode& node, int origin, int target);  // attackersOf[target], attacksFrom[origin]
void recordMove(const Tnode& node, int origin, int target);    // movesFrom[origin]

// The map of `source`'s board, or of gameBoard without a source. The caller frees it (releaseAttackMap).
// The scan adds to the state's hitCount as any counting pass does.
Tnode* buildAttackMap(GeneratorState& state, const Tnode* source);
void   releaseAttackMap(Tnode* map);

bool reachedByColour(const Tnode& map, int square, int32_t colour);
bool kingInCheckOnMap(const Tnode& map, int32_t kingColour);

// What the map of `source`'s board (of gameBoard without a source) answers to the castling tests, found
// without building it: per colour the squares reachedByColour finds and what kingInCheckOnMap says.
// Adds the same hits as a build.
struct AttackSummary {
    uint64_t reached[2];
    bool     inCheck[2];
};
AttackSummary summarizeAttacks(GeneratorState& state, const Tnode* source);
