#include "movegen/attackMap.h"

#include <cassert>
#include <cstdlib>

#include "board/moveTables.h"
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

AttackSummary summarizeAttacks(GeneratorState& state, const Tnode* source) {
    // 1. The hits, as the scan of a build adds them; recording adds none of its own.
    Tnode          scratch;
    const Tnode*   node = source;
    if (node == nullptr) {
        scratch.attackTables = nullptr;
        scratch.ply          = 0;
        for (int s = 0; s < 64; ++s) scratch.board[s] = gameBoard[s];
        node = &scratch;
    }
    const int32_t* board      = node->board;
    const bool     remembered = state.incrementalSearch;
    state.incrementalSearch   = false;
    for (int s = 0; s < 64; ++s) generateFromSquare(state, s, nullptr, 0, *node);
    state.incrementalSearch = remembered;
    // 2. The squares each piece would record as attacked. Pawn pushes are kept apart: the check test
    // passes over a pawn that only pushes onto the king.
    uint64_t reached[2] = {0, 0}, checking[2] = {0, 0};
    for (int s = 0; s < 64; ++s) {
        const int32_t code = board[s];
        if (code == EMPTY) continue;
        const int32_t colour = code & 1;
        const int32_t kind   = kindOf(code);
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
