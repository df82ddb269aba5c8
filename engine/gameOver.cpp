#include "engine/gameOver.h"

#include "board/moveTables.h"
#include "engine/uchessEngine.h"
#include "movegen/expandNode.h"

namespace {

bool lacksAKing(const Tnode& node) {
    return !kingPresent(WHITE_KING, node.board) || !kingPresent(BLACK_KING, node.board);
}

// True when some reply of `replier` to `move` leaves a board without a king.
bool refuted(const Tnode& move, int32_t replier) {
    TpoolList& pool    = *engine->pool;
    const int  k2      = pool.acquire();
    TlistMove& replies = *pool.listAt(k2);
    expandNode(engine->generators, move, replies, replier, false);
    bool found = false;
    for (int32_t j = 0; j < replies.total && !found; ++j) found = lacksAKing(*replies.nextNode());
    pool.release(k2);
    return found;
}

// True when the piece on `origin` has a pseudo-legal capture on `target`, by the generators' rules read
// from the move tables alone: a slider takes the first piece on a ray, a knight or king any target of
// its rays, a pawn the targets of its capture rays.
bool capturesOn(const int32_t* board, int origin, int target) {
    const int32_t code = board[origin];
    const int32_t kind = kindOf(code);
    const Ray*    rays =
        kind == KIND_PAWN ? raysOf(TABLE_PAWN_CAPTURE, code & 1, origin) : raysOf(kind, 0, origin);
    for (int k = 0; rays[k].count != 0; ++k) {
        const Ray& ray = rays[k];
        for (int i = 0; i < ray.count; ++i) {
            const int t = ray.targets[i];
            if (t == target) return true;
            if (isSlider(kind) && board[t] != EMPTY) break;
        }
    }
    return false;
}

// True when `mover` can take en passant the pawn whose double step was the engine's last move, and no
// reply then takes a king. The generators know no en passant, so without this a double step that gives
// check could be taken for a mate that the front end would reject.
bool enPassantEscape(int32_t mover, const int32_t* position) {
    const int32_t from = engine->lastPawnFrom;
    const int32_t to   = engine->lastPawnTo;
    if (from < 0 || from > 63 || to < 0 || to > 63 || (to - from != 16 && from - to != 16)) return false;
    const int32_t passed = (from + to) / 2;
    if (position[to] != BLACK_PAWN + (1 - mover) || position[passed] != EMPTY) return false;
    for (const int32_t beside : {to - 1, to + 1}) {
        if (beside / 8 != to / 8 || position[beside] != BLACK_PAWN + mover) continue;
        Tnode move;
        scratchNode(move, position);
        move.board[beside] = EMPTY;
        move.board[to]     = EMPTY;
        move.board[passed] = BLACK_PAWN + mover;
        if (!refuted(move, 1 - mover)) return true;
    }
    return false;
}

}  // namespace

bool gameOver(int32_t colour, const int32_t* position) {
    // 1. Take the ordering switch.
    engine->generators.sortMoves = engine->host->settings.ordinamento;
    // 2. Build the scratch node on the position.
    Tnode node;
    scratchNode(node, position);
    // 3. Generate every move of the side tested.
    TpoolList& pool  = *engine->pool;
    const int  k     = pool.acquire();
    TlistMove& moves = *pool.listAt(k);
    expandNode(engine->generators, node, moves, 1 - colour, false);
    // 4. No move at all: finished, unless an en passant capture saves the side.
    const int32_t n = moves.total;
    if (n == 0) {
        pool.release(k);
        return !enPassantEscape(1 - colour, position);
    }
    // 5. Count the moves some reply answers by taking a king.
    int32_t losing = 0;
    for (int32_t i = 0; i < n; ++i)
        if (refuted(*moves.nextNode(), colour)) ++losing;
    // 6. Finished when every move loses and no en passant capture saves the side.
    pool.release(k);
    return losing == n && !enPassantEscape(1 - colour, position);
}

void scratchNode(Tnode& node, const int32_t* position) {
    node           = Tnode{};
    node.value     = NO_VALUE;
    node.isCapture = 0;
    for (int s = 0; s < 64; ++s) node.board[s] = position[s];
    node.from          = NO_MOVE;
    node.to            = NO_MOVE;
    node.blackCastling = withRights(CASTLE_BOTH, BLACK, engine->castlingRights);
    node.whiteCastling = withRights(CASTLE_BOTH, WHITE, engine->castlingRights);
    node.value         = ROOT_VALUE;
}

bool kingAttacked(int32_t colour, const int32_t* position) {
    // 1. Find the king. A capture takes one piece, so a second king of the colour always survives; a
    //    colour without its king has lost it.
    const int32_t king   = BLACK_KING + colour;
    int           square = -1;
    for (int s = 0; s < 64; ++s) {
        if (position[s] != king) continue;
        if (square >= 0) return false;
        square = s;
    }
    if (square < 0) return true;
    // 2. Some piece of the other colour captures on the king's square.
    const int32_t attacker = 1 - colour;
    for (int s = 0; s < 64; ++s)
        if (hasColour(position[s], attacker) && capturesOn(position, s, square)) return true;
    return false;
}

bool firstSafeMove(int32_t colour, const int32_t* position, Tnode& move) {
    Tnode node;
    scratchNode(node, position);
    TpoolList& pool  = *engine->pool;
    const int  k     = pool.acquire();
    TlistMove& moves = *pool.listAt(k);
    expandNode(engine->generators, node, moves, colour, false);
    bool found = false;
    for (int32_t i = 0; i < moves.total && !found; ++i) {
        Tnode* m = moves.nextNode();
        if (!refuted(*m, 1 - colour)) {
            move  = *m;
            found = true;
        }
    }
    pool.release(k);
    return found;
}
