#include "movegen/generators.h"

#include "board/moveTables.h"
#include "board/pieceReach.h"
#include "board/processorBuilds.h"

namespace {

// Children are bucket-sorted only while the ordering switch is on and the parent's ply stamp is 0 or
// below.
inline bool sortFirstFor(const GeneratorState& state, int8_t ply) {
    return ply <= 0 ? state.sortMoves : false;
}

inline uint8_t& ownCastling(Tnode* node, int32_t colour) {
    return colour == WHITE ? node->whiteCastling : node->blackCastling;
}

inline int32_t promoted(int32_t pawn, int target) {
    if (pawn == WHITE_PAWN && target < 8) return pawn + 10;
    if (pawn == BLACK_PAWN && target > 55) return pawn + 10;
    return pawn;
}

void doublePushWalk(GeneratorState& state, int8_t ply, int32_t pawn, GenResult& result, const Tnode& parent,
                    TlistMove* list, int origin) {
    const int32_t* board  = parent.board;
    const int      middle = pawn == BLACK_PAWN ? origin + 8 : origin - 8;
    const int      target = pawn == BLACK_PAWN ? origin + 16 : origin - 16;
    result.found          = 0;
    result.spaceSum       = 0;
    if (board[middle] != EMPTY || board[target] != EMPTY) return;
    result.found = 1;
    if (list != nullptr) {
        startChild(parent, list, origin, target, pawn);
        list->commit(sortFirstFor(state, ply), origin);
    }
}
}  // namespace

void generateSlider(GeneratorState& state, int8_t ply, int32_t piece, GenResult& result, const Tnode& parent,
                    TlistMove* list, int origin, CaptureMode mode, int32_t opponent) {
    const int32_t*    board     = parent.board;
    const int32_t     own       = 1 - opponent;
    int32_t*          hits      = state.hitCount[opponent];
    const uint8_t*    space     = SPACE_TABLE[opponent];
    const int32_t     kind      = kindOf(piece);
    const Ray*        rays      = raysOf(kind, 0, origin);
    const SliderRays& sets      = pieceReach.sliders[kind][origin];
    const Occupancy   occupancy = occupancyOf(board);
    const SquareSet   occupied  = occupancy.byColour[BLACK] | occupancy.byColour[WHITE];
    result.found                = 0;
    result.spaceSum             = 0;
    // Counts the move to `t` and, with a list and every move wanted, commits its child.
    const auto move = [&](int t) {
        ++result.found;
        result.spaceSum += space[t];
        if (list == nullptr || mode != CaptureMode::ALL_MOVES) return;
        Tnode* child = startChild(parent, list, origin, t, piece);
        // A rook arriving on a corner of its first rank gives up that side's castling.
        if (kind == KIND_ROOK && ownCastling(child, own) != CASTLE_NONE) {
            if (t == castlingSquares(own, true).rookFrom)
                ownCastling(child, own) = CASTLE_NO_KING_SIDE;
            else if (t == castlingSquares(own, false).rookFrom)
                ownCastling(child, own) = CASTLE_NO_QUEEN_SIDE;
        }
        list->commit(sortFirstFor(state, ply), origin);
    };
    for (int k = 0; rays[k].count != 0; ++k) {
        const Ray&       ray = rays[k];
        const RayMeeting meeting =
            k < sets.count ? meetOnRay(sets.rays[k], occupied) : meetByWalk(ray, occupied);
        // 1. The empty squares up to the nearest piece are moves, in the ray's order.
        for (int i = 0; i < ray.count && ray.targets[i] != meeting.nearest; ++i) move(ray.targets[i]);
        // 2. An own piece ends the ray.
        if (meeting.nearest < 0 || hasColour(board[meeting.nearest], own)) continue;
        // 3. An opponent piece is hit and captured; the captures-only mode stops at the first one.
        ++hits[meeting.nearest];
        if (mode == CaptureMode::CAPTURES_ONLY) {
            result.found = 1;
            return;
        }
        move(meeting.nearest);
        // 4. The square behind a capture only counts its hit.
        if (meeting.behind >= 0 && hasColour(board[meeting.behind], opponent)) ++hits[meeting.behind];
    }
}

void generateLeaper(GeneratorState& state, int8_t ply, int32_t piece, GenResult& result, const Tnode& parent,
                    TlistMove* list, int origin, CaptureMode mode, int32_t colour) {
    const int32_t* board  = parent.board;
    int32_t*       hits   = state.hitCount[colour];
    const uint8_t* space  = SPACE_TABLE[colour];
    const Ray*     rays   = raysOf(kindOf(piece), 0, origin);
    const bool     isKing = kindOf(piece) == KIND_KING;
    result.found          = 0;
    result.spaceSum       = 0;
    for (int k = 0; rays[k].count != 0; ++k) {
        const Ray& ray = rays[k];
        for (int i = 0; i < ray.count; ++i) {
            const int     t    = ray.targets[i];
            const int32_t code = board[t];
            const bool    own  = hasColour(code, colour);
            // 1. Own pieces the leaper guards are hit.
            if (own) ++hits[t];
            // 2. Captures-only mode looks at the first target alone.
            if (mode == CaptureMode::CAPTURES_ONLY) {
                result.found = code != EMPTY ? 1 : 0;
                return;
            }
            // 3. A leaper jumps: an own piece blocks only its own square.
            if (own) continue;
            // 4. Count the move.
            ++result.found;
            result.spaceSum += space[t];
            // 5. The child; a king arriving on its home square gives up castling.
            if (list != nullptr) {
                Tnode* child = startChild(parent, list, origin, t, piece);
                if (isKing && t == castlingSquares(colour, true).kingFrom)
                    ownCastling(child, colour) = CASTLE_NONE;
                list->commit(sortFirstFor(state, ply), origin);
            }
        }
    }
}

void generatePawnPushes(GeneratorState& state, int8_t ply, int32_t pawn, GenResult& result,
                        const Tnode& parent, TlistMove* list, int origin) {
    const int32_t* board = parent.board;
    const uint8_t* space = SPACE_TABLE[pawn];
    result.found         = 0;
    result.spaceSum      = 0;
    // 1. The double push goes first; its space bytes are not counted.
    if ((origin >= 8 && origin <= 15 && board[origin] == BLACK_PAWN) ||
        (origin >= 48 && origin <= 55 && board[origin] == WHITE_PAWN)) {
        GenResult twoSteps;
        doublePushWalk(state, ply, pawn, twoSteps, parent, list, origin);
        result.found = twoSteps.found;
    }
    // 2. The single step, a queen on the last rank.
    const Ray* rays = raysOf(TABLE_PAWN_PUSH, pawn, origin);
    for (int k = 0; rays[k].count != 0; ++k) {
        const Ray& ray = rays[k];
        for (int i = 0; i < ray.count; ++i) {
            const int t = ray.targets[i];
            if (board[t] != EMPTY) continue;
            ++result.found;
            result.spaceSum += space[t];
            if (list != nullptr) {
                startChild(parent, list, origin, t, promoted(pawn, t));
                list->commit(sortFirstFor(state, ply), origin);
            }
        }
    }
}

void generatePawnCaptures(GeneratorState& state, int8_t ply, int32_t pawn, GenResult& result,
                          const Tnode& parent, TlistMove* list, int origin, int32_t side) {
    const int32_t* board = parent.board;
    int32_t*       hits  = state.hitCount[pawn];
    const uint8_t* space = SPACE_TABLE[pawn];
    result.found         = 0;
    result.spaceSum      = 0;
    const Ray* rays      = raysOf(TABLE_PAWN_CAPTURE, side, origin);
    for (int k = 0; rays[k].count != 0; ++k) {
        const Ray& ray = rays[k];
        for (int i = 0; i < ray.count; ++i) {
            const int     t    = ray.targets[i];
            const int32_t code = board[t];
            // 1. An own piece on a capture square is guarded.
            const bool own = hasColour(code, pawn);
            if (own) ++hits[t];
            // 2. Only an opponent piece can be taken.
            if (code == EMPTY || own) continue;
            // 3. Count the capture.
            ++result.found;
            result.spaceSum += space[t];
            // 4. The child, a queen on the last rank.
            if (list != nullptr) {
                startChild(parent, list, origin, t, promoted(pawn, t));
                list->commit(sortFirstFor(state, ply), origin);
            }
        }
    }
}

namespace {

// The hit of each `Kind` slider of `sliders` in captures-only mode: the nearest piece of its first ray
// (in the table's order) that ends in an opponent. Where the processor gathers bits (Gathered,
// gatheredReach) the slider's whole reach is looked up: its opponents are those that end a ray, and
// firstRayPiece picks the hit among them.
template <int32_t Kind, bool Gathered>
[[gnu::always_inline]] inline void hitFirstCaptures(int32_t* enemyHits, SquareSet sliders, SquareSet occupied,
                                                    SquareSet opponents) {
#ifdef TARN_GATHER_BITS
    // A loop rather than forEachSquare's lambda: a lambda is built for any processor, and the bit
    // gathering would not inline into it.
    if constexpr (Gathered) {
        for (; sliders != 0; sliders &= sliders - 1) {
            const int       s      = lowestSquare(sliders);
            const SquareSet ending = lookedUpReach<Kind>(s, occupied) & opponents;
            if (ending != 0) ++enemyHits[firstRayPiece(Kind, s, ending)];
        }
        return;
    }
#endif
    forEachSquare(sliders, [&](int s) {
        const SliderRays& sets = pieceReach.sliders[Kind][s];
        // Bishops often see no opponent piece at all; rooks and queens nearly always do, and for them the
        // test would only add to the walk.
        if (Kind == KIND_BISHOP && (sets.span & opponents) == 0) return;
        for (int k = 0; k < sets.count; ++k) {
            // A ray without an opponent piece cannot end in one.
            if ((sets.rays[k].squares & opponents) == 0) continue;
            const int t = nearestPiece(sets.rays[k], occupied);
            if ((opponents >> t & 1) != 0) {
                ++enemyHits[t];
                return;
            }
        }
    });
}

// generateCapturesOnly on sound tables for one side, which fixes the pawns' direction and the colours.
template <int32_t Side, bool Gathered>
[[gnu::always_inline]] inline void capturesOnlyBySets(GeneratorState& state, const Tnode& node,
                                                      TlistMove& list, const BoardSets& sets) {
    const SquareSet own       = sets.colour[Side];
    const SquareSet opponents = sets.colour[1 - Side];
    const SquareSet occupied  = own | opponents;
    int32_t*        ownHits   = state.hitCount[Side];
    int32_t*        enemyHits = state.hitCount[1 - Side];
    const bool      sortFirst = sortFirstFor(state, node.ply);
    // The pieces go kind by kind: each piece's hits and children depend on the board alone, children
    // land in their origin's bucket, and hit counters are read only after the whole expansion.
    // 1. Pawns, all of them one diagonal at a time: own pieces on their capture squares are guarded
    // (twice where two pawns meet), and the pawns with an opponent piece there capture it.
    const SquareSet pawns = own & sets.kind[KIND_PAWN];
    const auto      guard = [&](bool towardFileA) {
        const SquareSet reached = pawnCaptureSquares(Side, pawns, towardFileA);
        forEachSquare(reached & own, [ownHits](int t) { ++ownHits[t]; });
        const SquareSet taken = reached & opponents;
        const int       step  = pawnCaptureStep(Side, towardFileA);
        return step < 0 ? taken << -step : taken >> step;
    };
    const SquareSet takesTowardA = guard(true);
    const SquareSet takesTowardH = guard(false);
    // Each capturing pawn's children in its table's order: the table lists the pawn's diagonals, and
    // pawnFirstTowardFileA tells which of them it lists first.
    forEachSquare(takesTowardA | takesTowardH, [&](int s) {
        const auto capture = [&](bool towardFileA) {
            const int t = s + pawnCaptureStep(Side, towardFileA);
            startChild(node, &list, s, t, promoted(BLACK_PAWN + Side, t));
            list.commit(sortFirst, s);
        };
        const bool firstTowardA = (pieceReach.pawnFirstTowardFileA[Side] >> s & 1) != 0;
        if ((takesTowardA >> s & 1) != 0 && firstTowardA) capture(true);
        if ((takesTowardH >> s & 1) != 0) capture(false);
        if ((takesTowardA >> s & 1) != 0 && !firstTowardA) capture(true);
    });
    // 2. Sliders stop at their first capture, which they only hit.
    hitFirstCaptures<KIND_ROOK, Gathered>(enemyHits, own & sets.kind[KIND_ROOK], occupied, opponents);
    hitFirstCaptures<KIND_BISHOP, Gathered>(enemyHits, own & sets.kind[KIND_BISHOP], occupied, opponents);
    hitFirstCaptures<KIND_QUEEN, Gathered>(enemyHits, own & sets.kind[KIND_QUEEN], occupied, opponents);
    // 3. A knight or king looks at its first target alone.
    const auto lookAtFirst = [&](int32_t kind) {
        forEachSquare(own & sets.kind[kind], [&](int s) {
            const SquareSet guarded = pieceReach.targets[kind][0][s].first & own;
            if (guarded != 0) ++ownHits[lowestSquare(guarded)];
        });
    };
    lookAtFirst(KIND_KNIGHT);
    lookAtFirst(KIND_KING);
}

// The captures-only expansion with the slider rays walked one by one, in each processor build; by the
// generators for tables out of shape.
TARN_PROCESSOR_BUILDS [[gnu::noinline]] void walkedCapturesOnly(GeneratorState& state, const Tnode& node,
                                                                TlistMove& list, int32_t side,
                                                                const BoardSets& sets) {
    // The walk reads a copy of its own: the children's byte stores could alias `sets`, and the
    // compiler would read the sets again after each child.
    const BoardSets read = sets;
    // Tables whose sets cannot stand for the walks: the walks over the rays answer instead.
    if (!pieceReach.sound) {
        forEachSquare(read.colour[side],
                      [&](int s) { generateFromSquare(state, s, &list, CaptureMode::CAPTURES_ONLY, node); });
        return;
    }
    if (side == WHITE)
        capturesOnlyBySets<WHITE, false>(state, node, list, read);
    else
        capturesOnlyBySets<BLACK, false>(state, node, list, read);
}

#ifdef TARN_GATHER_BITS
// The same with the slider reach looked up: built for the level that gathers bits.
[[TARN_LEVEL3, gnu::noinline]] void gatheredCapturesOnly(GeneratorState& state, const Tnode& node,
                                                         TlistMove& list, int32_t side,
                                                         const BoardSets& sets) {
    const BoardSets read = sets;  // a copy, as in walkedCapturesOnly
    if (side == WHITE)
        capturesOnlyBySets<WHITE, true>(state, node, list, read);
    else
        capturesOnlyBySets<BLACK, true>(state, node, list, read);
}
#endif

}  // namespace

void generateCapturesOnly(GeneratorState& state, const Tnode& node, TlistMove& list, int32_t side,
                          const BoardSets& sets) {
#ifdef TARN_GATHER_BITS
    if (gatheredReach.ready) return gatheredCapturesOnly(state, node, list, side, sets);  // ready: sound
#endif
    walkedCapturesOnly(state, node, list, side, sets);
}

int32_t generateFromSquare(GeneratorState& state, int square, TlistMove* list, CaptureMode mode,
                           const Tnode& node) {
    const int32_t code = node.board[square];
    if (code == EMPTY) return 0;
    const int32_t colour = code & 1;
    GenResult     result;
    switch (kindOf(code)) {
        case KIND_PAWN: {
            int32_t found = 0;
            if (mode == CaptureMode::ALL_MOVES) {
                generatePawnPushes(state, node.ply, code, result, node, list, square);
                found += result.found;
            }
            generatePawnCaptures(state, node.ply, code, result, node, list, square, colour);
            return found + result.found;
        }
        case KIND_ROOK:
        case KIND_BISHOP:
        case KIND_QUEEN:
            generateSlider(state, node.ply, code, result, node, list, square, mode, 1 - colour);
            return result.found;
        default:  // knight, king
            generateLeaper(state, node.ply, code, result, node, list, square, mode, colour);
            return result.found;
    }
}
