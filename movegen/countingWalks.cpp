#include "movegen/countingWalks.h"

#include <cassert>

namespace {

// Rooks use the first two places of each half, bishops the last two, queens all four.
constexpr int firstDirection(int32_t kind) {
    return kind == KIND_BISHOP ? 2 : 0;
}
constexpr int endDirection(int32_t kind) {
    return kind == KIND_ROOK ? 2 : 4;
}

inline uint64_t bit(int square) {
    return squareBit(square);
}

// The squares of a slider's lines up to and including the first piece of each ray: looked up where
// the processor gathers bits (Gathered, gatheredReach), else found line by line.
template <int32_t Kind, bool Gathered>
[[gnu::always_inline]] inline SquareSet linesReach(int origin, SquareSet occupied) {
#ifdef TARN_GATHER_BITS
    if constexpr (Gathered) return lookedUpReach<Kind>(origin, occupied);
#endif
    SquareSet        reach = 0;
    const SquareSet* rays  = pieceReach.lines[Kind][origin];
    for (int d = firstDirection(Kind); d < endDirection(Kind); ++d)
        reach |= lineReach(rays[d], rays[d + UPWARD_DIRECTIONS], occupied);
    return reach;
}

// A slider's reach: an opponent piece first on a ray is hit, and so is an opponent piece on the square
// right behind it. Own pieces leave the set afterwards.
// `captureHit`: the piece also hits as a captures-only expansion does, once more on the first opponent
// piece ending one of its rays in the table's order.
template <int32_t Kind, bool Gathered>
[[gnu::always_inline]] inline uint64_t sliderReach(int32_t* hits, int origin, uint64_t own, uint64_t opponent,
                                                   bool captureHit = false) {
    const SquareSet reach          = linesReach<Kind, Gathered>(origin, own | opponent);
    const uint64_t  firstOpponents = reach & opponent;
    if (firstOpponents != 0) {
        if (captureHit) ++hits[firstRayPiece(Kind, origin, firstOpponents)];
        // A ray runs from its origin one step at a time and shares no square with the piece's others
        // (sound tables): a first opponent moved one step lands on a ray only if it stood on it.
        const SquareSet* rays   = pieceReach.lines[Kind][origin];
        uint64_t         behind = 0;
        for (int h = firstDirection(Kind) / 2; h < endDirection(Kind) / 2; ++h) {
#ifdef TARN_GATHER_BITS
            // A half whose first opponents all end their rays has none behind them.
            if constexpr (Gathered)
                if ((firstOpponents & gatheredReach.halves[Kind][origin][h].mask) == 0) continue;
#endif
            for (int d = 2 * h; d < 2 * h + 2; ++d)
                behind |= ((firstOpponents << DIRECTION_STEP[d]) & rays[d]) |
                          ((firstOpponents >> DIRECTION_STEP[d]) & rays[d + UPWARD_DIRECTIONS]);
        }
        forEachSquare((firstOpponents | behind) & opponent, [hits](int t) { ++hits[t]; });
    }
    return reach & ~own;
}

// A leaper guards the own pieces among its targets and moves to the others. `captureHit`: it also
// guards its first target once more, if that is an own piece, as a captures-only expansion does.
[[gnu::always_inline]] inline uint64_t leaperReach(int32_t* hits, int32_t kind, int origin, uint64_t own,
                                                   bool captureHit = false) {
    const TargetList& targets = pieceReach.targets[kind][0][origin];
    if (captureHit && (targets.first & own) != 0) ++hits[lowestSquare(targets.first)];
    forEachSquare(targets.squares & own, [hits](int t) { ++hits[t]; });
    return targets.squares & ~own;
}

// The helpers below are forced inline like army: a copy of its own would be built for the default
// level, where a population count is a library call.

// The squares reached by many pieces, gathered for counting: a set joins the first of two gathered sets
// it does not overlap, and is counted with it at the end; a set that overlaps both is counted at once.
struct Tally {
    uint64_t  gathered[2];
    GenResult counted;
    int32_t   colour;  // whose SPACE_TABLE half

    [[gnu::always_inline]] void add(uint64_t squares) {
        if ((gathered[0] & squares) == 0)
            gathered[0] |= squares;
        else if ((gathered[1] & squares) == 0)
            gathered[1] |= squares;
        else
            count(squares);
    }
    [[gnu::always_inline]] void count(uint64_t squares) {
        counted.found += squareCount(squares);
        counted.spaceSum += spaceOver(squares, colour);
    }
    [[gnu::always_inline]] GenResult total() {
        count(gathered[0]);
        count(gathered[1]);
        return counted;
    }
};

// Single pushes count with their space bytes, double pushes as moves only.
[[gnu::always_inline]] inline void addPawns(Tally& tally, int32_t colour, uint64_t pawns, uint64_t empty) {
    uint64_t single, twoSteps;
    if (colour == WHITE) {
        single   = (pawns >> 8) & empty;
        twoSteps = ((((pawns & RANK_2) >> 8) & empty) >> 8) & empty;
    } else {
        single   = (pawns << 8) & empty;
        twoSteps = ((((pawns & RANK_7) << 8) & empty) << 8) & empty;
    }
    tally.add(single);
    tally.counted.found += squareCount(twoSteps);
}

template <int32_t Kind, bool Gathered>
[[gnu::always_inline]] inline void addSliders(Tally& tally, int32_t* hits, uint64_t pieces, uint64_t own,
                                              uint64_t opponent, bool captureHits) {
    // A loop of its own: a lambda's body is built for the default level, where gatherBits is a call.
    // Sliders sum the opponent's space bytes: the tally's own of the squares seen from the other side.
    for (; pieces != 0; pieces &= pieces - 1)
        tally.add(
            flipRanks(sliderReach<Kind, Gathered>(hits, lowestSquare(pieces), own, opponent, captureHits)));
}

[[gnu::always_inline]] inline void addLeapers(Tally& tally, int32_t* hits, int32_t kind, uint64_t pieces,
                                              uint64_t own, bool captureHits) {
    for (; pieces != 0; pieces &= pieces - 1)
        tally.add(leaperReach(hits, kind, lowestSquare(pieces), own, captureHits));
}

}  // namespace

void countSlider(GeneratorState& state, int32_t piece, GenResult& result, const BoardSets& sets, int origin,
                 int32_t opponent) {
    int32_t* const hits = state.hitCount[opponent];
    const uint64_t own  = sets.colour[1 - opponent];
    const uint64_t opp  = sets.colour[opponent];
    uint64_t       reach;
    switch (kindOf(piece)) {
        case KIND_ROOK:
            reach = sliderReach<KIND_ROOK, false>(hits, origin, own, opp);
            break;
        case KIND_BISHOP:
            reach = sliderReach<KIND_BISHOP, false>(hits, origin, own, opp);
            break;
        default:
            reach = sliderReach<KIND_QUEEN, false>(hits, origin, own, opp);
            break;
    }
    result.found    = squareCount(reach);
    result.spaceSum = spaceOver(reach, opponent);
}

void countLeaper(GeneratorState& state, int32_t piece, GenResult& result, const BoardSets& sets, int origin,
                 int32_t colour) {
    const uint64_t reach = leaperReach(state.hitCount[colour], kindOf(piece), origin, sets.colour[colour]);
    result.found         = squareCount(reach);
    result.spaceSum      = spaceOver(reach, colour);
}

void addPieceHits(GeneratorState& state, int32_t piece, const BoardSets& sets, int origin) {
    const int32_t colour = piece & 1;
    const int32_t kind   = kindOf(piece);
    if (kind == KIND_PAWN) {
        // A pawn's pushes hit nothing; it guards the own pieces on its capture squares.
        forEachSquare(pieceReach.targets[TABLE_PAWN_CAPTURE][colour][origin].squares & sets.colour[colour],
                      [&](int t) { ++state.hitCount[colour][t]; });
    } else if (isSlider(kind)) {
        int32_t* const hits = state.hitCount[1 - colour];
        const uint64_t own = sets.colour[colour], opp = sets.colour[1 - colour];
        if (kind == KIND_ROOK)
            sliderReach<KIND_ROOK, false>(hits, origin, own, opp);
        else if (kind == KIND_BISHOP)
            sliderReach<KIND_BISHOP, false>(hits, origin, own, opp);
        else
            sliderReach<KIND_QUEEN, false>(hits, origin, own, opp);
    } else {
        leaperReach(state.hitCount[colour], kind, origin, sets.colour[colour]);
    }
}

void countPawnPushes(int32_t pawn, GenResult& result, const BoardSets& sets, int origin) {
    Tally tally{{0, 0}, {0, 0}, pawn};
    addPawns(tally, pawn, bit(origin), sets.empty);
    result = tally.total();
}

namespace {

// Forced inline: built into each processor build of its callers (see board/processorBuilds.h).
// `CaptureHits`: the colour's pieces also add the hits of its captures-only expansion, where none of
// its pawns can capture (capturesOnlyBySets in movegen/generators.cpp): each reach is found once for both.
template <bool Gathered, bool CaptureHits>
[[gnu::always_inline]] inline GenResult army(GeneratorState& state, int32_t colour, const BoardSets& sets) {
    const int32_t  opponent = 1 - colour;
    const uint64_t own      = sets.colour[colour];
    const uint64_t opp      = sets.colour[opponent];
    // 1. Leapers hit the pieces they guard and sum their own colour's bytes, as pawns do with their
    // pushes (double pushes count as moves only).
    int32_t* const ownHits = state.hitCount[colour];
    const uint64_t pawns   = sets.kind[KIND_PAWN] & own;
    if constexpr (CaptureHits) {  // pawns guard the own pieces on their capture squares, diagonal by diagonal
        const auto guard = [ownHits](int t) { ++ownHits[t]; };
        forEachSquare(pawnCaptureSquares(colour, pawns, true) & own, guard);
        forEachSquare(pawnCaptureSquares(colour, pawns, false) & own, guard);
    }
    Tally tally{{0, 0}, {0, 0}, colour};
    addPawns(tally, colour, pawns, sets.empty);
    addLeapers(tally, ownHits, KIND_KNIGHT, sets.kind[KIND_KNIGHT] & own, own, CaptureHits);
    addLeapers(tally, ownHits, KIND_KING, sets.kind[KIND_KING] & own, own, CaptureHits);
    // 2. Sliders hit the opponent's pieces and sum the opponent's space bytes.
    int32_t* const opponentHits = state.hitCount[opponent];
    addSliders<KIND_QUEEN, Gathered>(tally, opponentHits, sets.kind[KIND_QUEEN] & own, own, opp, CaptureHits);
    addSliders<KIND_ROOK, Gathered>(tally, opponentHits, sets.kind[KIND_ROOK] & own, own, opp, CaptureHits);
    addSliders<KIND_BISHOP, Gathered>(tally, opponentHits, sets.kind[KIND_BISHOP] & own, own, opp,
                                      CaptureHits);
    return tally.total();
}

template <bool Gathered>
[[gnu::always_inline]] inline void bothArmies(GeneratorState& state, const BoardSets& sets, GenResult& black,
                                              GenResult& white, int32_t capturer) {
    if (capturer == BLACK) {
        black = army<Gathered, true>(state, BLACK, sets);
        white = army<Gathered, false>(state, WHITE, sets);
    } else if (capturer == WHITE) {
        black = army<Gathered, false>(state, BLACK, sets);
        white = army<Gathered, true>(state, WHITE, sets);
    } else {
        black = army<Gathered, false>(state, BLACK, sets);
        white = army<Gathered, false>(state, WHITE, sets);
    }
}

// The generators' count of every piece of the colour, for tables whose sets cannot stand for them.
[[gnu::noinline]] GenResult walkArmy(GeneratorState& state, int32_t colour, const Tnode& node) {
    GenResult total{0, 0}, result;
    for (int s = 0; s < 64; ++s) {
        const int32_t code = node.board[s];
        if (code == EMPTY || (code & 1) != colour) continue;
        const int32_t kind = kindOf(code);
        if (kind == KIND_PAWN)  // pawns count their pushes only
            generatePawnPushes(state, node.ply, code, result, node, nullptr, s);
        else if (isSlider(kind))
            generateSlider(state, node.ply, code, result, node, nullptr, s, CaptureMode::ALL_MOVES,
                           1 - colour);
        else
            generateLeaper(state, node.ply, code, result, node, nullptr, s, CaptureMode::ALL_MOVES, colour);
        total.found += result.found;
        total.spaceSum += result.spaceSum;
    }
    return total;
}

// Both armies with the slider lines found one by one, in each processor build; by the generators for
// tables out of shape.
TARN_PROCESSOR_BUILDS [[gnu::noinline]] void walkedArmies(GeneratorState& state, const Tnode& node,
                                                          const BoardSets& sets, GenResult& black,
                                                          GenResult& white, int32_t capturer) {
    if (!pieceReach.sound) {
        assert(capturer == NO_CAPTURER);
        black = walkArmy(state, BLACK, node);
        white = walkArmy(state, WHITE, node);
        return;
    }
    bothArmies<false>(state, sets, black, white, capturer);
}

#ifdef TARN_GATHER_BITS
// Both armies with the slider reach looked up: built for the level that gathers bits.
[[TARN_LEVEL3, gnu::noinline]] void gatheredArmies(GeneratorState& state, const BoardSets& sets,
                                                   GenResult& black, GenResult& white, int32_t capturer) {
    bothArmies<true>(state, sets, black, white, capturer);
}
#endif

}  // namespace

void countArmies(GeneratorState& state, const Tnode& node, const BoardSets& sets, GenResult& black,
                 GenResult& white, int32_t capturer) {
    assert(capturer == NO_CAPTURER || (pieceReach.sound && !pawnsCapture(sets, capturer)));
#ifdef TARN_GATHER_BITS
    if (gatheredReach.ready) return gatheredArmies(state, sets, black, white, capturer);  // ready: sound
#endif
    walkedArmies(state, node, sets, black, white, capturer);
}
