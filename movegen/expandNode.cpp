#include "movegen/expandNode.h"

#include "board/moveTables.h"
#include "board/pieceReach.h"
#include "board/processorBuilds.h"
#include "board/squareSets.h"
#include "movegen/castling.h"
#include "movegen/countingWalks.h"
#include "movegen/generators.h"

namespace {

// Every move of `side` through the generators, which walk the move tables square by square: the
// answer for tables whose sets cannot stand for their walks.
void expandAllMovesByWalks(GeneratorState& state, const Tnode& node, TlistMove& list, int32_t side,
                           SquareSet own) {
    const int8_t  ply      = node.ply;
    const int32_t opposite = 1 - side;
    GenResult     result;
    forEachSquare(own, [&](int s) {
        const int32_t code = node.board[s];
        const int32_t kind = kindOf(code);
        if (kind == KIND_PAWN) {
            generatePawnPushes(state, ply, code, result, node, &list, s);
            generatePawnCaptures(state, ply, code, result, node, &list, s, side);
        } else if (isSlider(kind)) {
            generateSlider(state, ply, code, result, node, &list, s, CaptureMode::ALL_MOVES, opposite);
        } else {
            generateLeaper(state, ply, code, result, node, &list, s, CaptureMode::ALL_MOVES, side);
        }
    });
}

// The same children and hits as the generators give on sound tables, from the board's sets read once:
// pieces square by square, each piece's targets in its walk's order (a sound ray runs one way square by
// square, so its set, read from the origin outward, is the ray), the same castling bytes, the same
// bucket sorts as at every commit.
template <int32_t Side>
void expandAllMovesBySets(GeneratorState& state, const Tnode& node, TlistMove& list, SquareSet own,
                          SquareSet opponents) {
    const int32_t*  board     = node.board;
    const SquareSet occupied  = own | opponents;
    int32_t*        ownHits   = state.hitCount[Side];
    int32_t*        enemyHits = state.hitCount[1 - Side];
    const bool      sortFirst = node.ply <= 0 ? state.sortMoves : false;
    const uint8_t   kingHome  = static_cast<uint8_t>(castlingSquares(Side, true).kingFrom);
    const int       rookKing  = castlingSquares(Side, true).rookFrom;
    const int       rookQueen = castlingSquares(Side, false).rookFrom;
    const auto      child     = [&](int origin, int target, int32_t piece) {
        return startChild(node, &list, origin, target, piece);
    };
    // A sorted bucket is sorted once its piece is done, as its commits would have sorted it.
    const auto commit   = [&](int origin) { list.commit(false, origin); };
    const auto ownBytes = [](Tnode* slot) -> uint8_t& {
        return Side == WHITE ? slot->whiteCastling : slot->blackCastling;
    };
    // A pawn reaching the last rank becomes a queen.
    const SquareSet lastRank = Side == WHITE ? RANK_8 : RANK_1;
    const int32_t   pawn     = BLACK_PAWN + Side;
    const auto      pawnOn   = [&](int t) { return (lastRank >> t & 1) != 0 ? pawn + 10 : pawn; };
    const SquareSet homeRank = Side == WHITE ? RANK_2 : RANK_7;
    const int       forward  = Side == WHITE ? -8 : 8;
    forEachSquare(own, [&](int s) {
        const int32_t code      = board[s];
        const int32_t kind      = kindOf(code);
        const int32_t castlings = list.count[s];
        if (kind == KIND_PAWN) {
            // The double push first, then the table's steps, then its captures.
            if ((homeRank >> s & 1) != 0 && (occupied >> (s + forward) & 1) == 0 &&
                (occupied >> (s + 2 * forward) & 1) == 0) {
                child(s, s + 2 * forward, pawn);
                commit(s);
            }
            const TargetList& pushes = pieceReach.targets[TABLE_PAWN_PUSH][Side][s];
            for (int i = 0; i < pushes.count; ++i) {
                const int t = pushes.targets[i];
                if ((occupied >> t & 1) != 0) continue;
                child(s, t, pawnOn(t));
                commit(s);
            }
            const TargetList& captures = pieceReach.targets[TABLE_PAWN_CAPTURE][Side][s];
            for (int i = 0; i < captures.count; ++i) {
                const int t = captures.targets[i];
                if ((own >> t & 1) != 0) ++ownHits[t];
                if ((opponents >> t & 1) == 0) continue;
                child(s, t, pawnOn(t));
                commit(s);
            }
        } else if (isSlider(kind)) {
            const SliderRays& sets = pieceReach.sliders[kind][s];
            const auto        move = [&](int t) {
                Tnode* slot = child(s, t, code);
                // A rook arriving on a corner of its first rank gives up that side's castling.
                if (kind == KIND_ROOK && ownBytes(slot) != CASTLE_NONE) {
                    if (t == rookKing)
                        ownBytes(slot) = CASTLE_NO_KING_SIDE;
                    else if (t == rookQueen)
                        ownBytes(slot) = CASTLE_NO_QUEEN_SIDE;
                }
                commit(s);
            };
            for (int k = 0; k < sets.count; ++k) {
                const RaySet&   ray     = sets.rays[k];
                const SquareSet pieces  = ray.squares & occupied;
                const int       nearest = pieces == 0     ? -1
                                          : ray.ascending ? lowestSquare(pieces)
                                                          : highestSquare(pieces);
                // The empty squares up to the nearest piece, from the origin outward.
                if (ray.ascending) {
                    const SquareSet free = pieces == 0 ? ray.squares : ray.squares & (squareBit(nearest) - 1);
                    forEachSquare(free, move);
                } else {
                    SquareSet free =
                        pieces == 0 ? ray.squares : ray.squares & ~((squareBit(nearest) << 1) - 1);
                    for (; free != 0; free &= ~squareBit(highestSquare(free))) move(highestSquare(free));
                }
                if (nearest < 0 || (own >> nearest & 1) != 0) continue;
                // An opponent piece is hit and captured; the square behind it only counts its hit.
                ++enemyHits[nearest];
                move(nearest);
                const SquareSet beyond =
                    ray.squares & (ray.ascending ? ~((squareBit(nearest) << 1) - 1) : squareBit(nearest) - 1);
                if (beyond == 0) continue;
                const int behind = ray.ascending ? lowestSquare(beyond) : highestSquare(beyond);
                if ((opponents >> behind & 1) != 0) ++enemyHits[behind];
            }
        } else {
            // A knight or king jumps: an own piece blocks only its own square, which it guards.
            const TargetList& targets = pieceReach.targets[kind][0][s];
            for (int i = 0; i < targets.count; ++i) {
                const int t = targets.targets[i];
                if ((own >> t & 1) != 0) {
                    ++ownHits[t];
                    continue;
                }
                Tnode* slot = child(s, t, code);
                // A king arriving on its home square gives up castling.
                if (kind == KIND_KING && t == kingHome) ownBytes(slot) = CASTLE_NONE;
                commit(s);
            }
        }
        if (sortFirst) list.sortAsCommitted(s, castlings);
    });
}

// Every move of `side`: castlings first, then the side's pieces square by square.
TARN_PROCESSOR_BUILDS
void expandAllMoves(GeneratorState& state, const Tnode& node, TlistMove& list, int32_t side, SquareSet own,
                    SquareSet opponents) {
    if (!state.castlingLost) {
        castleQueenSide(state, node, side, &list);
        castleKingSide(state, node, side, &list);
    }
    if (!pieceReach.sound)
        expandAllMovesByWalks(state, node, list, side, own);
    else if (side == WHITE)
        expandAllMovesBySets<WHITE>(state, node, list, own, opponents);
    else
        expandAllMovesBySets<BLACK>(state, node, list, own, opponents);
}

}  // namespace

void expandNode(GeneratorState& state, const Tnode& node, TlistMove& list, int32_t side, bool capturesOnly,
                const BoardSets& sets) {
    // Only pawn captures produce children in captures-only mode; the other pieces just add their hits.
    if (capturesOnly)
        generateCapturesOnly(state, node, list, side, sets);
    else
        expandAllMoves(state, node, list, side, sets.colour[side], sets.colour[1 - side]);
}
