#include "engine/gameOver.h"

#include "engine/uchessEngine.h"
#include "movegen/expandNode.h"

namespace {

// The scratch node of the game-end test: both castlings allowed, the board decides.
void scratchNode(Tnode& node, const int32_t* position) {
    node           = Tnode{};
    node.value     = NO_VALUE;
    node.isCapture = 0;
    for (int s = 0; s < 64; ++s) node.board[s] = position[s];
    node.from          = NO_MOVE;
    node.to            = NO_MOVE;
    node.blackCastling = CASTLE_BOTH;
    node.whiteCastling = CASTLE_BOTH;
    node.value         = ROOT_VALUE;
}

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

}  // namespace

bool gameOver(int32_t colour, const int32_t* position) {
    // 1.
    engine->generators.sortMoves = engine->host->settings.ordinamento;
    // 2.
    Tnode node;
    scratchNode(node, position);
    // 3.
    TpoolList& pool  = *engine->pool;
    const int  k     = pool.acquire();
    TlistMove& moves = *pool.listAt(k);
    expandNode(engine->generators, node, moves, 1 - colour, false);
    // 4.
    const int32_t n = moves.total;
    if (n == 0) {
        pool.release(k);
        return true;
    }
    // 5.
    int32_t losing = 0;
    for (int32_t i = 0; i < n; ++i)
        if (refuted(*moves.nextNode(), colour)) ++losing;
    // 6.
    pool.release(k);
    return losing == n;
}

bool kingAttacked(int32_t colour, const int32_t* position) {
    Tnode node;
    scratchNode(node, position);
    TpoolList& pool    = *engine->pool;
    const int  k       = pool.acquire();
    TlistMove& replies = *pool.listAt(k);
    expandNode(engine->generators, node, replies, 1 - colour, false);
    bool attacked = false;
    for (int32_t j = 0; j < replies.total && !attacked; ++j)
        attacked = !kingPresent(BLACK_KING + colour, replies.nextNode()->board);
    pool.release(k);
    return attacked;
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
