#include "movegen/attackMap.h"

#include <cassert>
#include <cstdlib>

#include "movegen/generators.h"

namespace {

// Appends `square` unless the list holds it already. The lists never fill up with these move tables.
void addOnce(int32_t* list, int square) {
    int i = 0;
    while (list[i] != -1) {
        if (list[i] == square) return;
        ++i;
    }
    list[i] = square;
}

}  // namespace

void recordAttack(const Tnode& node, int origin, int target) {
    addOnce(attackersOf(node, target), origin);
    addOnce(attacksFrom(node, origin), target);
}

void recordMove(const Tnode& node, int origin, int target) {
    addOnce(movesFrom(node, origin), target);
}

Tnode* buildAttackMap(GeneratorState& state, const Tnode* source) {
    // 1.
    Tnode*         map   = new Tnode();
    const int32_t* board = source != nullptr ? source->board : gameBoard;
    for (int s = 0; s < 64; ++s) map->board[s] = board[s];
    map->from = NO_MOVE;
    map->to   = NO_MOVE;
    // 2.
    map->attackTables = new int32_t[ATTACK_TABLE_SIZE];
    for (int i = 0; i < ATTACK_TABLE_SIZE; ++i) map->attackTables[i] = -1;
    // 3.
    const bool remembered   = state.incrementalSearch;
    state.incrementalSearch = true;
    // 4.
    for (int s = 0; s < 64; ++s) generateFromSquare(state, s, nullptr, 0, *map);
    // 5.
    state.incrementalSearch = remembered;
    return map;
}

void releaseAttackMap(Tnode* map) {
    delete[] map->attackTables;
    delete map;
}

bool reachedByColour(const Tnode& map, int square, int32_t colour) {
    const int32_t* list = attackersOf(map, square);
    for (int i = 0; i < QUERY_ENTRIES && list[i] != -1; ++i)
        if ((map.board[list[i]] & 1) == colour) return true;
    return false;
}

bool kingInCheckOnMap(const Tnode& map, int32_t kingColour) {
    const int32_t king  = 8 + kingColour;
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
