#include "engine/alphaBeta.h"

#include <chrono>

#include "engine/evaluate.h"
#include "engine/uchessEngine.h"
#include "movegen/expandNode.h"

namespace {

// The elapsed time since the search started, broken down as the driver's limit is; whole days dropped.
int64_t updateElapsed(eng& e) {
    const auto    now = std::chrono::steady_clock::now();
    const int64_t ms  = std::chrono::duration_cast<std::chrono::milliseconds>(now - e.searchStart).count();
    const int64_t dayMs = ms % (24LL * 3600 * 1000);
    e.elapsed.hour        = static_cast<uint16_t>(dayMs / 3600000);
    e.elapsed.minute      = static_cast<uint16_t>(dayMs / 60000 % 60);
    e.elapsed.second      = static_cast<uint16_t>(dayMs / 1000 % 60);
    e.elapsed.millisecond = static_cast<uint16_t>(dayMs % 1000);
    return ms;
}

inline Tnode* stamp(Tnode* result, int32_t remainingDepth) {
    // Only the low 8 bits of the stamp are kept.
    result->ply = static_cast<int8_t>(static_cast<uint8_t>(engine->maxDepth - remainingDepth));
    return result;
}

}  // namespace

Tnode* alphaBeta(Tnode* node, Tnode* alpha, Tnode* beta, int32_t remainingDepth, bool whiteToMove) {
    eng& e = *engine;
    ++e.nodeCount;
    // 1.
    if (!e.thinking) return nullptr;
    // 2.
    Tnode* result = nullptr;
    // 3. The move must reach the front end within its time, so the limit carries a safety margin.
    if (e.timed && updateElapsed(e) >= e.stopAtMs) e.thinking = false;
    // 4.
    // Each king is looked for from its own side of the board, where it usually stands.
    bool blackKing = false, whiteKing = false;
    for (int s = 0; s < 64 && !blackKing; ++s) blackKing = node->board[s] == BLACK_KING;
    for (int s = 63; s >= 0 && !whiteKing; --s) whiteKing = node->board[s] == WHITE_KING;
    const bool qnode     = e.quiescence && remainingDepth <= 0;
    bool       terminal  = false;
    // 5.
    const bool leaf = !(whiteKing && blackKing && e.thinking &&
                        !(remainingDepth <= QUIESCENCE_LEAF && e.quiescence) &&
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
        if (!terminal) node->value = evaluateWithKings(*node, !qnode);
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
    // 7.
    if ((!terminal && remainingDepth > 0) || (qnode && remainingDepth > QUIESCENCE_LEAF)) {
        TpoolList& pool = *e.pool;
        // A node that finds every list in use is treated like a node without moves.
        if (pool.inUseCount >= POOL_SIZE) {
            node->value = evaluateWithKings(*node, true);
            return stamp(node, remainingDepth);
        }
        // 8.1
        const int  k    = pool.acquire();
        TlistMove& list = *pool.listAt(k);
        // 8.2
        expandNode(e.generators, *node, list, whiteToMove ? WHITE : BLACK, qnode);
        // 8.3
        const int32_t n = list.total;
        if (n == 0) {
            node->value = evaluateWithKings(*node, true);
            pool.release(k);
            return stamp(node, remainingDepth);
        }
        // 8.4
        for (int32_t i = 0; i < n; ++i) {
            Tnode* child = list.nextNode();
            Tnode* r     = alphaBeta(child, alpha, beta, remainingDepth - 1, !whiteToMove);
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
        // 8.5, 8.6
        result = whiteToMove ? beta : alpha;
        pool.release(k);
    }
    // 10.
    return stamp(result, remainingDepth);
}
