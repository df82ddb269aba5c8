#include "engine/alphaBeta.h"

#include <chrono>

#include "engine/evaluate.h"
#include "engine/uchessEngine.h"
#include "engine/wrapArithmetic.h"
#include "movegen/expandNode.h"

namespace {

bool limitReached(const eng& e) {
    if (e.stopAtNode != 0 && e.nodeCount >= e.stopAtNode) return true;
    const auto now = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - e.searchStart).count() >= e.stopAtMs;
}

inline Tnode* stamp(Tnode* result, int32_t remainingDepth) {
    // Only the low 8 bits of the stamp are kept.
    result->ply = static_cast<int8_t>(static_cast<uint8_t>(engine->maxDepth - remainingDepth));
    return result;
}

// The node's value from the evaluation, on the node's board sets. The engine keeps the material totals
// of the board evaluated last: the next search's low-material test reads them.
inline void evaluateLeaf(eng& e, Tnode& node, bool withMobility, const BoardSets& sets,
                         int32_t capturer = NO_CAPTURER) {
    node.value = evaluateWithKings(e.generators, node, sets, e.weights, isOpening(e.moveCount), withMobility,
                                   e.material, capturer);
}

// `sets`: the node's board sets. The root's are read from its board; every child's follow from its
// parent's and its move (childSetsOf), so no node below the root reads its board into sets.
Tnode* search(Tnode* node, Tnode* alpha, Tnode* beta, int32_t remainingDepth, bool whiteToMove,
              const BoardSets& sets, bool readClock);

}  // namespace

Tnode* alphaBeta(Tnode* node, Tnode* alpha, Tnode* beta, int32_t remainingDepth, bool whiteToMove) {
    return search(node, alpha, beta, remainingDepth, whiteToMove, boardSetsOf(node->board), true);
}

namespace {

Tnode* search(Tnode* node, Tnode* alpha, Tnode* beta, int32_t remainingDepth, bool whiteToMove,
              const BoardSets& sets, bool readClock) {
    eng& e = *engine;
    ++e.nodeCount;
    // 1. A stopped search returns at once.
    if (!e.thinking) return nullptr;
    // 2. No result yet.
    Tnode* result = nullptr;
    // 3. The move must reach the front end within its time, so the limit carries a safety margin.
    if (e.timed && (readClock || e.nodeCount % CLOCK_INTERVAL == e.clockPhase) && limitReached(e))
        e.thinking = false;
    // 4. Which kings are on the board.
    const bool blackKing = (sets.kind[KIND_KING] & sets.colour[BLACK]) != 0;
    const bool whiteKing = (sets.kind[KIND_KING] & sets.colour[WHITE]) != 0;
    const bool qnode     = e.quiescence && remainingDepth <= 0;
    bool       terminal  = false;
    // 5. A leaf: a king is gone, the search stops, or the depth (with quiescence, the last depth) is used up.
    const bool leaf =
        !(whiteKing && blackKing && e.thinking && !(remainingDepth <= QUIESCENCE_LEAF && e.quiescence) &&
          (remainingDepth > 0 || e.quiescence));
    if (leaf) {
        if (!blackKing) {
            terminal    = true;
            node->value = -wrapAdd(MATE_SCORE, remainingDepth);
            alpha       = node;
            beta        = node;
        } else if (!whiteKing) {
            terminal    = true;
            node->value = wrapAdd(MATE_SCORE, remainingDepth);
            alpha       = node;
            beta        = node;
        }
        if (!terminal) evaluateLeaf(e, *node, !qnode, sets);
        result = node;
        // 6. Stand-pat.
        if (qnode) {
            if (alpha != nullptr && beta != nullptr &&
                (node->value >= beta->value || node->value <= alpha->value))
                return stamp(node, remainingDepth);
            if (beta != nullptr && node->value >= beta->value)
                beta = node;
            else if (alpha != nullptr && node->value <= alpha->value)
                alpha = node;
        }
    }
    // 7. Expand: a node with depth left, or a quiescence node above the last depth.
    if ((!terminal && remainingDepth > 0) || (qnode && remainingDepth > QUIESCENCE_LEAF)) {
        TpoolList& pool = *e.pool;
        // A node that finds every list in use is treated like a node without moves.
        if (pool.inUseCount >= POOL_SIZE) {
            evaluateLeaf(e, *node, true, sets);
            return stamp(node, remainingDepth);
        }
        // A captures-only expansion where no pawn can capture has no child: it only adds hits, and the
        // node is evaluated in full. Both in one pass, which finds each piece's reach once, and no list.
        const int32_t side = whiteToMove ? WHITE : BLACK;
        if (qnode && setsStandForBoards() && !pawnsCapture(sets, side)) {
            evaluateLeaf(e, *node, true, sets, side);
            return stamp(node, remainingDepth);
        }
        // 8.1 Take a list for the children.
        const int  k    = pool.acquire();
        TlistMove& list = *pool.listAt(k);
        // 8.2 Fill it: every move, or captures only in quiescence.
        expandNode(e.generators, *node, list, side, qnode, sets);
        // 8.3 A node without children is evaluated in full.
        const int32_t n = list.total;
        if (n == 0) {
            evaluateLeaf(e, *node, true, sets);
            pool.release(k);
            return stamp(node, remainingDepth);
        }
        // 8.4 Search the children in list order until the bounds cross. Children without depth left are
        //     evaluated and expanded captures only, as all their descendants are: where those read sets
        //     alone, their boards are never read, and they stay pending.
        const bool boardsRead = remainingDepth > 1 || !setsStandForBoards();
        for (int32_t i = 0; i < n; ++i) {
            Tnode* child = boardsRead ? list.nextNode() : list.nextMove();
            Tnode* r = search(child, alpha, beta, remainingDepth - 1, !whiteToMove, childSetsOf(sets, *child),
                              false);
            if (r == nullptr) {
                pool.release(k);
                return nullptr;
            }
            // First against the node's running value, then against the bound; strict improvements only.
            if (whiteToMove) {
                if (node->value == NO_VALUE || node->value > r->value) {
                    node->value = r->value;
                    beta        = child;
                }
                if (beta == nullptr || beta->value > r->value) beta = child;
            } else {
                if (node->value == NO_VALUE || node->value < r->value) {
                    node->value = r->value;
                    alpha       = child;
                }
                if (alpha == nullptr || alpha->value < r->value) alpha = child;
            }
            if (alpha != nullptr && beta != nullptr && alpha->value >= beta->value) break;
        }
        // 8.5, 8.6 The side to move's best child is the result; the list goes back.
        result = whiteToMove ? beta : alpha;
        pool.release(k);
    }
    // 10. Stamp the result with this node's ply.
    return stamp(result, remainingDepth);
}

}  // namespace
