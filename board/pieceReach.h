#pragma once
// The reach table: what each piece kind reaches from each square, as square sets, and the one helper
// that finds what a slider meets on a ray. Built from the move tables each time they are loaded, so a
// rule of movement lives in the move tables alone; the generators walk those tables square by square
// and every set walk (captures-only expansion, counting walks, castling attack summary, game-end
// attack test) reads this table.
//
// The sets hold only while the move tables keep their shape, which the build checks in every build:
// a ray that does not run one way square by square is met by walking its targets instead, and while
// `sound` is false the walks that read sets alone leave the work to the generators.

#include <cstdint>

#include "board/moveTables.h"
#include "board/squareSets.h"

// One slider ray as a set, in the move table's order of rays.
struct RaySet {
    SquareSet  squares;
    bool       ascending;  // the ray runs to higher squares: its nearest piece is the lowest bit
    bool       inOrder;    // it does so one square after the other, each once: the set tells the order
    const Ray* ray;        // the table's ray, walked when the set does not tell the order
};
inline constexpr int SLIDER_RAYS = 8;
struct SliderRays {
    SquareSet span;  // every square of every ray
    int32_t   count;
    RaySet    rays[SLIDER_RAYS];
};

// Every target of a short table in walking order (all its rays, up to the first empty one).
inline constexpr int SHORT_TARGETS = 8;
struct TargetList {
    int32_t   count;
    uint8_t   targets[SHORT_TARGETS];
    SquareSet squares;  // every target of the rays as a set, the list cut short or not
    SquareSet first;    // the first target as a set; empty when there is none
};

// The slider rays again in eight fixed places, for walks that take a whole line at once: the four
// running to higher squares first (+8, +1, +9, +7), then the four running back on the same lines (-8,
// -1, -9, -7). A direction the table has no ray for holds the empty set.
inline constexpr int SLIDER_DIRECTIONS                 = 8;
inline constexpr int UPWARD_DIRECTIONS                 = 4;
inline constexpr int DIRECTION_STEP[SLIDER_DIRECTIONS] = {8, 1, 9, 7, -8, -1, -9, -7};

struct PieceReach {
    SliderRays sliders[6][64];                   // [kind][square]: rook, bishop and queen
    SquareSet  lines[6][64][SLIDER_DIRECTIONS];  // [kind][square][place]: rook, bishop and queen
    TargetList targets[7][2][64];                // [table][side][square]: pawn, knight and king tables
    // [side]: the squares whose pawn capture list starts with the target toward file a.
    SquareSet pawnFirstTowardFileA[2];
    // Every set stands for the walk of its rays: no square has more than SLIDER_RAYS slider rays, each
    // runs outward in one direction square by square, one to a direction, no two of a piece share a
    // square, no target list was cut short or met a target twice, and every square's pawn captures are
    // pawnCaptureSquares.
    bool sound;
};
extern PieceReach pieceReach;

void buildPieceReach();  // from moveTables; loadMoveTables calls it

// What a slider meets on one ray: the squares from its origin up to and including the nearest piece
// of `occupied` (the whole ray without one), that piece and the square right behind it (-1 for none).
struct RayMeeting {
    SquareSet reached;
    int       nearest;
    int       behind;
};
RayMeeting meetByWalk(const Ray& ray, SquareSet occupied);

// The nearest piece of `occupied` on the ray; -1 when it holds none. The ray must be in order (sound
// tables): meetOnRay answers for any ray.
inline int nearestPiece(const RaySet& ray, SquareSet occupied) {
    const SquareSet pieces = ray.squares & occupied;
    if (pieces == 0) return -1;
    return ray.ascending ? lowestSquare(pieces) : highestSquare(pieces);
}

inline RayMeeting meetOnRay(const RaySet& ray, SquareSet occupied) {
    if (!ray.inOrder) return meetByWalk(*ray.ray, occupied);
    const int nearest = nearestPiece(ray, occupied);
    if (nearest < 0) return {ray.squares, -1, -1};
    const SquareSet upTo   = (squareBit(nearest) - 1) | squareBit(nearest);  // squares 0 .. nearest
    const SquareSet before = ray.ascending ? ray.squares & upTo : ray.squares & ~(upTo >> 1);
    const SquareSet beyond = ray.squares & ~before;
    const int       behind = beyond == 0 ? -1 : ray.ascending ? lowestSquare(beyond) : highestSquare(beyond);
    return {before, nearest, behind};
}

// Calls meet(RayMeeting) for every ray of the slider `kind` on `origin`, in the table's order.
template <typename Meet>
inline void forEachRayMeeting(int32_t kind, int origin, SquareSet occupied, Meet meet) {
    const SliderRays& sets = pieceReach.sliders[kind][origin];
    for (int k = 0; k < sets.count; ++k) meet(meetOnRay(sets.rays[k], occupied));
    // Rays past SLIDER_RAYS, in tables out of shape, are walked.
    if (sets.count == SLIDER_RAYS)
        for (const Ray* ray = raysOf(kind, 0, origin) + SLIDER_RAYS; ray->count != 0; ++ray)
            meet(meetByWalk(*ray, occupied));
}

// Both rays of one line (`upper` running to higher squares, `lower` back), each up to and including
// its nearest piece of `occupied`: borrowing from the nearest piece below the origin (square 0 when
// there is none) clears every square of the line up to the nearest piece above it.
inline SquareSet lineReach(SquareSet upper, SquareSet lower, SquareSet occupied) {
    const SquareSet above = upper & occupied;
    const SquareSet from  = squareBit(highestSquare((lower & occupied) | 1));
    return (upper | lower) & (above ^ (above - from));
}

// The squares that the pawns of `side` in `pawns` capture on along one diagonal (`towardFileA`, or
// toward file h): one rank forward and one file over, never across the board's edge. With sound tables
// these are the pawn capture table's targets, so every pawn of a side is looked at with one shift.
inline constexpr int pawnCaptureStep(int32_t side, bool towardFileA) {
    return side == WHITE ? (towardFileA ? -9 : -7) : (towardFileA ? 7 : 9);
}
inline SquareSet pawnCaptureSquares(int32_t side, SquareSet pawns, bool towardFileA) {
    const SquareSet movable = pawns & ~(towardFileA ? FILE_A : FILE_H);
    const int       step    = pawnCaptureStep(side, towardFileA);
    return step < 0 ? movable >> -step : movable << step;
}

// Of `ending` (not empty), pieces that each end one of the rays of the `kind` slider on `origin`, the one
// on its first ray in the table's order: no two rays share a square (sound tables), so a ray holds at
// most one of them. The captures-only walk hits this piece.
inline int firstRayPiece(int32_t kind, int origin, SquareSet ending) {
    if ((ending & (ending - 1)) == 0) return lowestSquare(ending);
    const RaySet* ray = pieceReach.sliders[kind][origin].rays;
    while ((ray->squares & ending) == 0) ++ray;
    return lowestSquare(ray->squares & ending);
}

// A slider's reach over one half of its places (half 0: the lines of places 0 and 1, a rook's; half 1:
// those of places 2 and 3, a bishop's; a queen has both), looked up instead of found line by line:
// `reach[gatherBits(occupied, mask)]` is the lineReach union of the half's two lines. `mask`
// holds the squares whose piece can stop a ray: every square of the lines but the far end of each
// ray, whose piece stops the ray where it ends anyway. Built from `lines`, so it holds for any sound
// table; `ready` is false where some half needs more than GATHERED_REACHES entries, or where the
// processor cannot gather bits, and the walks then find the lines one by one.
inline constexpr int GATHERED_REACHES = 1 << 17;
struct GatheredHalf {
    SquareSet        mask;
    const SquareSet* reach;  // this half's part of GatheredReach::reach
};
struct GatheredReach {
    bool         ready;
    GatheredHalf halves[6][64][2];  // [kind][square][half]: rook, bishop and queen
    SquareSet    reach[GATHERED_REACHES];
};
extern GatheredReach gatheredReach;

#ifdef TARN_GATHER_BITS
// The `Kind` slider's reach from `origin` over `occupied`, looked up: the union of its halves' reaches
// (ready tables only). Forced inline, so that the bit gathering is built into its level-3 callers.
template <int32_t Kind>
[[gnu::always_inline]] inline SquareSet lookedUpReach(int origin, SquareSet occupied) {
    const GatheredHalf* halves = gatheredReach.halves[Kind][origin];
    SquareSet           reach  = 0;
    if (Kind != KIND_BISHOP) reach |= halves[0].reach[gatherBits(occupied, halves[0].mask)];
    if (Kind != KIND_ROOK) reach |= halves[1].reach[gatherBits(occupied, halves[1].mask)];
    return reach;
}
#endif
