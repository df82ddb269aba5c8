#include "movegen/countingWalks.h"

#include <cassert>

#include "board/moveTables.h"

CountingTables countingTables;
bool           countingTablesBuilt = false;

namespace {

// The step of each of the eight places of CountingTables::rays; place d and place d + 4 make a line.
constexpr int DIRECTION_STEP[SLIDER_DIRECTIONS] = {8, 1, 9, 7, -8, -1, -9, -7};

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

// A slider's squares up to and including the first piece of each ray; an opponent piece there is hit,
// and so is an opponent piece on the square right behind it. Own pieces leave the set afterwards.
template <int32_t Kind>
inline uint64_t sliderReach(int32_t* hits, int origin, uint64_t own, uint64_t opponent) {
    const uint64_t* rays     = countingTables.rays[Kind][origin];
    const uint64_t  occupied = own | opponent;
    uint64_t        reach    = 0;
    for (int d = firstDirection(Kind); d < endDirection(Kind); ++d) {
        // One line at a time: borrowing from the nearest piece below the origin (square 0 when there
        // is none) clears every square of the line up to the nearest piece above it.
        const uint64_t upper = rays[d];
        const uint64_t lower = rays[d + UPWARD_DIRECTIONS];
        const uint64_t above = upper & occupied;
        const uint64_t from  = bit(highestSquare((lower & occupied) | 1));
        reach |= (upper | lower) & (above ^ (above - from));
    }
    const uint64_t firstOpponents = reach & opponent;
    if (firstOpponents != 0) {
        uint64_t behind = 0;
        for (int d = firstDirection(Kind); d < endDirection(Kind); ++d) {
            const uint64_t upper = rays[d];
            const uint64_t lower = rays[d + UPWARD_DIRECTIONS];
            behind |= ((firstOpponents & upper) << DIRECTION_STEP[d]) & upper;
            behind |= ((firstOpponents & lower) >> DIRECTION_STEP[d]) & lower;
        }
        forEachSquare((firstOpponents | behind) & opponent, [hits](int t) { ++hits[t]; });
    }
    return reach & ~own;
}

// A leaper guards the own pieces among its targets and moves to the others.
inline uint64_t leaperReach(int32_t* hits, int32_t kind, int origin, uint64_t own) {
    const uint64_t targets = countingTables.leaps[kind][origin];
    forEachSquare(targets & own, [hits](int t) { ++hits[t]; });
    return targets & ~own;
}

// The squares reached by many pieces, gathered for counting: sets that do not overlap what is gathered
// join it and are counted with it at the end; a set that overlaps is counted at once.
struct Tally {
    uint64_t  gathered;
    GenResult counted;
    int32_t   colour;  // whose SPACE_TABLE half

    void add(uint64_t squares) {
        if ((gathered & squares) == 0)
            gathered |= squares;
        else
            count(squares);
    }
    void count(uint64_t squares) {
        counted.found += squareCount(squares);
        counted.spaceSum += spaceOver(squares, colour);
    }
    GenResult total() {
        count(gathered);
        return counted;
    }
};

// Single pushes count with their space bytes, double pushes as moves only.
inline void addPawns(Tally& tally, int32_t colour, uint64_t pawns, uint64_t empty) {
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

template <int32_t Kind>
inline void addSliders(Tally& tally, int32_t* hits, uint64_t pieces, uint64_t own, uint64_t opponent) {
    forEachSquare(pieces, [&](int s) { tally.add(sliderReach<Kind>(hits, s, own, opponent)); });
}

inline void addLeapers(Tally& tally, int32_t* hits, int32_t kind, uint64_t pieces, uint64_t own) {
    forEachSquare(pieces, [&](int s) { tally.add(leaperReach(hits, kind, s, own)); });
}

}  // namespace

void buildCountingTables() {
    CountingTables& tables = countingTables;
    tables                 = CountingTables{};
    for (int32_t kind : {KIND_ROOK, KIND_BISHOP, KIND_QUEEN}) {
        for (int s = 0; s < 64; ++s) {
            const Ray* rays = raysOf(kind, 0, s);
            for (int k = 0; rays[k].count != 0; ++k) {
                const Ray& ray  = rays[k];
                const int  step = ray.targets[0] - s;
                int        d    = 0;
                while (d < SLIDER_DIRECTIONS && DIRECTION_STEP[d] != step) ++d;
                assert(d < SLIDER_DIRECTIONS && tables.rays[kind][s][d] == 0);
                for (int i = 0; i < ray.count; ++i) {
                    // The walks rely on a ray being its origin's squares one step apart, outward.
                    assert(ray.targets[i] == s + (i + 1) * step);
                    tables.rays[kind][s][d] |= bit(ray.targets[i]);
                }
            }
        }
    }
    for (int32_t kind : {KIND_KNIGHT, KIND_KING})
        for (int s = 0; s < 64; ++s) {
            const Ray* rays = raysOf(kind, 0, s);
            for (int k = 0; rays[k].count != 0; ++k)
                for (int i = 0; i < rays[k].count; ++i) tables.leaps[kind][s] |= bit(rays[k].targets[i]);
        }
    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < 64; ++s)
            for (int b = 0; b < 4; ++b)
                if ((SPACE_TABLE[c][s] >> b) & 1) tables.spacePlanes[c][b] |= bit(s);
    countingTablesBuilt = true;
}

void countSlider(GeneratorState& state, int32_t piece, GenResult& result, const BoardSets& sets, int origin,
                 int32_t opponent) {
    needCountingTables();
    int32_t* const hits = state.hitCount[opponent];
    const uint64_t own  = sets.colour[1 - opponent];
    const uint64_t opp  = sets.colour[opponent];
    uint64_t       reach;
    switch (kindOf(piece)) {
        case KIND_ROOK:
            reach = sliderReach<KIND_ROOK>(hits, origin, own, opp);
            break;
        case KIND_BISHOP:
            reach = sliderReach<KIND_BISHOP>(hits, origin, own, opp);
            break;
        default:
            reach = sliderReach<KIND_QUEEN>(hits, origin, own, opp);
            break;
    }
    result.found    = squareCount(reach);
    result.spaceSum = spaceOver(reach, opponent);
}

void countLeaper(GeneratorState& state, int32_t piece, GenResult& result, const BoardSets& sets, int origin,
                 int32_t colour) {
    needCountingTables();
    const uint64_t reach = leaperReach(state.hitCount[colour], kindOf(piece), origin, sets.colour[colour]);
    result.found         = squareCount(reach);
    result.spaceSum      = spaceOver(reach, colour);
}

void countPawnPushes(int32_t pawn, GenResult& result, const BoardSets& sets, int origin) {
    needCountingTables();
    Tally tally{0, {0, 0}, pawn};
    addPawns(tally, pawn, bit(origin), sets.empty);
    result = tally.total();
}

namespace {

// Forced inline: built into each processor build of its callers (see board/processorBuilds.h).
[[gnu::always_inline]] inline GenResult army(GeneratorState& state, int32_t colour, const BoardSets& sets) {
    const int32_t  opponent = 1 - colour;
    const uint64_t own      = sets.colour[colour];
    const uint64_t opp      = sets.colour[opponent];
    // 1. Sliders hit the opponent's pieces and sum the opponent's space bytes.
    int32_t* const opponentHits = state.hitCount[opponent];
    Tally          sliders{0, {0, 0}, opponent};
    addSliders<KIND_ROOK>(sliders, opponentHits, sets.kind[KIND_ROOK] & own, own, opp);
    addSliders<KIND_BISHOP>(sliders, opponentHits, sets.kind[KIND_BISHOP] & own, own, opp);
    addSliders<KIND_QUEEN>(sliders, opponentHits, sets.kind[KIND_QUEEN] & own, own, opp);
    // 2. Leapers hit the pieces they guard and sum their own colour's bytes, as pawns do with their
    // pushes (double pushes count as moves only).
    int32_t* const ownHits = state.hitCount[colour];
    Tally          others{0, {0, 0}, colour};
    addPawns(others, colour, sets.kind[KIND_PAWN] & own, sets.empty);
    addLeapers(others, ownHits, KIND_KNIGHT, sets.kind[KIND_KNIGHT] & own, own);
    addLeapers(others, ownHits, KIND_KING, sets.kind[KIND_KING] & own, own);
    const GenResult a = sliders.total(), b = others.total();
    GenResult       total{a.found + b.found, a.spaceSum + b.spaceSum};
    return total;
}

}  // namespace

TARN_PROCESSOR_BUILDS
GenResult countArmy(GeneratorState& state, int32_t colour, const BoardSets& sets) {
    needCountingTables();
    return army(state, colour, sets);
}

TARN_PROCESSOR_BUILDS
void countArmies(GeneratorState& state, const BoardSets& sets, GenResult& black, GenResult& white) {
    needCountingTables();
    black = army(state, BLACK, sets);
    white = army(state, WHITE, sets);
}
