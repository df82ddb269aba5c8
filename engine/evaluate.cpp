#include "engine/evaluate.h"

#include <algorithm>

#include "board/processorBuilds.h"
#include "engine/pawnStructure.h"
#include "engine/wrapArithmetic.h"
#include "movegen/countingWalks.h"

constexpr int32_t PIECE_VALUE[12] = {1, 1, 5, 5, 3, 3, 3, 3, 1000, 1000, 9, 9};
constexpr bool    coloursWorthTheSame() {
       for (int code = 0; code < 12; code += 2)
        if (PIECE_VALUE[code] != PIECE_VALUE[code + 1]) return false;
    return true;
}
static_assert(coloursWorthTheSame());  // the safety tables go by kind

// clang-format off
constexpr int32_t SHELTER_BLACK[64] = {
    2, 4, 8, 8, 8, 4, 2, 1,
    2, 4, 8, 8, 8, 4, 2, 1,
    2, 4, 4, 4, 4, 4, 2, 1,
    2, 2, 2, 2, 2, 2, 2, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
};
constexpr int32_t SHELTER_WHITE[64] = {
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 1,
    2, 4, 4, 4, 4, 4, 2, 1,
    2, 4, 8, 8, 8, 4, 2, 1,
    2, 4, 8, 8, 8, 4, 2, 1,
};
// clang-format on

namespace {

// Material by piece kind: pawn, rook, bishop, knight, king, queen.
constexpr int32_t MATERIAL_BY_KIND[6] = {1, 5, 4, 3, 1000, 9};
static_assert(MATERIAL_BY_KIND[KIND_PAWN] < 16 && MATERIAL_BY_KIND[KIND_ROOK] < 16 &&
              MATERIAL_BY_KIND[KIND_BISHOP] < 16 && MATERIAL_BY_KIND[KIND_KNIGHT] < 16 &&
              MATERIAL_BY_KIND[KIND_QUEEN] < 16);  // four bits, for materialTerm's planes

constexpr uint64_t BLACK_SHELTERED = (uint64_t{1} << 40) - 1;     // squares 0..39
constexpr uint64_t WHITE_SHELTERED = ~((uint64_t{1} << 24) - 1);  // squares 24..63

// The home squares of each kind on both first rows: a piece of that kind there is at home.
constexpr uint64_t HOME_ROOKS   = 0x8100000000000081;
constexpr uint64_t HOME_KNIGHTS = 0x4200000000000042;
constexpr uint64_t HOME_BISHOPS = 0x2400000000000024;
constexpr uint64_t HOME_QUEENS  = 0x0800000000000008;
constexpr uint64_t HOME_KINGS   = 0x1000000000000010;

// Hit counts below this are looked up; from its last entry on every safety value divides down to 0.
constexpr int32_t SAFETY_HITS = 1024;
static_assert(SAFETY_HITS > 1000);  // the king's 1000 is the largest value
// Every piece but the king is worth at most 9, so from 9 hits on its safety value is 0.
constexpr uint32_t SPENT_HITS = 9;
constexpr bool     onlyKingsOutlastSpentHits() {
        for (int code = 0; code < 12; ++code)
        if (kindOf(code) != KIND_KING && PIECE_VALUE[code] / (SPENT_HITS + 1) != 0) return false;
    return true;
}
static_assert(onlyKingsOutlastSpentHits());
// A safety value of 8 or more leaves no share of any shelter (at most 8), so the tables stop at 8.
constexpr int32_t SAFETY_CAP = 8;

struct SafetyTables {
    uint8_t  value[6][SAFETY_HITS];  // [kind][hits]: PIECE_VALUE div (hits + 1), at most 8
    uint8_t  share[2][64][16];       // [colour][square][value 0..8]: shelter div (value + 1)
    uint8_t  shelter[2][64];         // [colour][square]: the whole shelter, the share of value 0
    uint64_t shelterPlanes[2][4];    // [colour][b]: squares whose shelter is 2 to the b
};

constexpr SafetyTables makeSafetyTables() {
    SafetyTables t{};
    for (int kind = KIND_PAWN; kind <= KIND_QUEEN; ++kind)
        for (int32_t h = 0; h < SAFETY_HITS; ++h) {
            const int32_t v  = PIECE_VALUE[2 * kind] / (h + 1);  // both colours' pieces are worth the same
            t.value[kind][h] = static_cast<uint8_t>(v < SAFETY_CAP ? v : SAFETY_CAP);
        }
    for (int s = 0; s < 64; ++s)
        for (int b = 0; b < 4; ++b) {
            if (SHELTER_BLACK[s] == 1 << b) t.shelterPlanes[BLACK][b] |= uint64_t{1} << s;
            if (SHELTER_WHITE[s] == 1 << b) t.shelterPlanes[WHITE][b] |= uint64_t{1} << s;
        }
    for (int s = 0; s < 64; ++s)
        for (int32_t v = 0; v <= SAFETY_CAP; ++v) {
            t.share[BLACK][s][v] = static_cast<uint8_t>(SHELTER_BLACK[s] / (v + 1));
            t.share[WHITE][s][v] = static_cast<uint8_t>(SHELTER_WHITE[s] / (v + 1));
        }
    for (int s = 0; s < 64; ++s) {
        t.shelter[BLACK][s] = static_cast<uint8_t>(SHELTER_BLACK[s]);
        t.shelter[WHITE][s] = static_cast<uint8_t>(SHELTER_WHITE[s]);
    }
    return t;
}
constexpr SafetyTables SAFETY = makeSafetyTables();

// The pawn shares are summed over the shelter planes, so every shelter must be 0 or one of them.
constexpr bool sheltersArePlanes() {
    for (int s = 0; s < 64; ++s)
        for (int32_t v : {SHELTER_BLACK[s], SHELTER_WHITE[s]})
            if (v != 0 && v != 1 && v != 2 && v != 4 && v != 8) return false;
    return true;
}
static_assert(sheltersArePlanes());

inline int32_t count(uint64_t squares) {
    return squareCount(squares);
}

// The home squares of a colour's rooks (both corners) and queen, and those of them that are not held
// by that rook or queen.
constexpr uint64_t HEAVY_HOMES[2] = {squareBit(0) | squareBit(3) | squareBit(7),
                                     squareBit(56) | squareBit(59) | squareBit(63)};
inline uint64_t    heavyHomesLeft(const BoardSets& sets, int32_t colour) {
       const uint64_t held =
           ((sets.kind[KIND_ROOK] & HOME_ROOKS) | (sets.kind[KIND_QUEEN] & HOME_QUEENS)) & sets.colour[colour];
       return HEAVY_HOMES[colour] & ~held;
}

// By castling status (3 stands for every status from 3 on): the rook homes a left rook costs 2 on,
// while the status allows castling on its side (0 both, 1 the queen's side, 2 the king's side), and
// the queen home it costs 4 on, while both are allowed.
struct EarlyMoveHomes {
    uint64_t rooks[4][2];
    uint64_t queen[4][2];
};
constexpr EarlyMoveHomes EARLY_MOVE_HOMES = {
    {{HOME_ROOKS & RANK_8, HOME_ROOKS& RANK_1},
     {squareBit(0), squareBit(56)},
     {squareBit(7), squareBit(63)},
     {0, 0}},
    {{HOME_QUEENS & RANK_8, HOME_QUEENS& RANK_1}, {0, 0}, {0, 0}, {0, 0}}};

// One point for every home square vacated or changed; early rook and queen moves cost while the
// status still allows castling.
inline int32_t development(const BoardSets& sets, SquareSet atHome, int32_t colour, bool opening,
                           uint8_t status) {
    int32_t n = 8 - count(atHome & sets.colour[colour] & (colour == BLACK ? RANK_8 : RANK_1));
    if (opening) {
        const uint64_t left = heavyHomesLeft(sets, colour);
        const int      row  = status < 3 ? status : 3;
        n -= 2 * count(left & EARLY_MOVE_HOMES.rooks[row][colour]) +
             4 * count(left & EARLY_MOVE_HOMES.queen[row][colour]);
    }
    return n;
}

}  // namespace

int32_t evaluate(GeneratorState& state, const Tnode& node, const Weights& weights, bool opening,
                 int32_t remainingDepth, bool withMobility) {
    // 1., 2. A missing king decides; with both gone the black one counts.
    if (!kingPresent(BLACK_KING, node.board)) return -wrapAdd(MATE_SCORE, remainingDepth);
    if (!kingPresent(WHITE_KING, node.board)) return wrapAdd(MATE_SCORE, remainingDepth);
    Material totals;
    return evaluateWithKings(state, node, boardSetsOf(node.board), weights, opening, withMobility, totals);
}

namespace {

// The pieces of one colour's sheltered squares, each its shelter share as its hits leave it. `notes`:
// squares known to hold a counter above 0, and of SPENT_HITS or more; counters only grow, so those are
// not read again, and the squares found now join them.
inline int32_t safetyShare(int32_t colour, const BoardSets& sets, const int32_t* hits,
                           GeneratorState::HitNotes& notes) {
    const uint64_t region = sets.colour[colour] & (colour == BLACK ? BLACK_SHELTERED : WHITE_SHELTERED);
    // A pawn (value 1) earns half its shelter until it is hit, then all of it; shelters are 1, 2, 4 or 8.
    const uint64_t pawns = sets.kind[KIND_PAWN] & region;
    uint64_t       hit   = pawns & notes.hit;
    for (uint64_t unknown = pawns & ~notes.hit; unknown != 0; unknown &= unknown - 1)
        if (hits[lowestSquare(unknown)] != 0) hit |= unknown & -unknown;
    notes.hit |= hit;
    // Every pawn earns half its shelter, rounded down (0, 1, 2, 4), and a hit one the rest (1, 1, 2, 4).
    const uint64_t* plane = SAFETY.shelterPlanes[colour];
    int32_t result = count(pawns & plane[1]) + 2 * count(pawns & plane[2]) + 4 * count(pawns & plane[3]) +
                     count(hit & (plane[0] | plane[1])) + 2 * count(hit & plane[2]) +
                     4 * count(hit & plane[3]);
    // The other pieces: PIECE_VALUE div (hits + 1) is the piece's value as its hits leave it, and the
    // piece earns its square's shelter div (that value + 1), its whole shelter once the value is 0.
    // Counters only grow from 0 at the search start, so they are never negative, and a square once hit
    // so often that any value there is 0 stays so. As a search goes on most pieces stand on such known
    // squares: their shelters are summed by plane, and only the others' counters are read.
    const uint8_t(*share)[16] = SAFETY.share[colour];
    const uint64_t kings      = sets.kind[KIND_KING] & region;
    const uint64_t others     = region & ~pawns & ~kings;
    const uint64_t known      = others & notes.spent;
    result += count(known & plane[0]) + 2 * count(known & plane[1]) + 4 * count(known & plane[2]) +
              8 * count(known & plane[3]);
    for (uint64_t pieces = others & ~notes.spent; pieces != 0; pieces &= pieces - 1) {
        const int      s = lowestSquare(pieces);
        const uint32_t h = static_cast<uint32_t>(hits[s]);
        if (h >= SPENT_HITS) {
            notes.spent |= squareBit(s);
            result += SAFETY.shelter[colour][s];
            continue;
        }
        result += share[s][SAFETY.value[kindAt(sets, s)][h]];
    }
    for (uint64_t k = kings; k != 0; k &= k - 1) {
        const int      s = lowestSquare(k);
        const uint32_t h = std::min(static_cast<uint32_t>(hits[s]), static_cast<uint32_t>(SAFETY_HITS - 1));
        result += share[s][SAFETY.value[KIND_KING][h]];
    }
    return result;
}

}  // namespace

// The terms are public, for the tests to call; flattening inlines them, and everything they call in this
// file, into each build of the evaluation.
TARN_PROCESSOR_BUILDS __attribute__((flatten)) int32_t evaluateWithKings(
    GeneratorState& state, const Tnode& node, const BoardSets& sets, const Weights& weights, bool opening,
    bool withMobility, Material& totals, int32_t capturer) {
    // 3. The board's square sets (read once by the caller), and the material.
    const MaterialTerm material = materialTerm(sets, weights);
    int32_t            score    = material.value;
    // 4., 5. Count both armies' moves and space, with the opening correction; both always, as their hits
    //        feed the king-safety term.
    const Armies armies = countedArmies(state, node, sets, opening, capturer);
    // 6. Mobility, left out of a quiescence stand-pat.
    if (withMobility) score = wrapAdd(score, mobilityTerm(armies, weights));
    // 7. Space, always.
    score = wrapAdd(score, spaceTerm(armies, weights));
    // 8. Development.
    score = wrapAdd(score, developmentTerm(sets, weights, opening, node.blackCastling, node.whiteCastling));
    // 9. Pawn structure.
    score = wrapAdd(score, pawnStructureTerm(sets, weights));
    // 10. King safety from the hits counted so far.
    score = wrapAdd(
        score,
        wrapMul(weights.king, safetyShare(BLACK, sets, state.hitCount[BLACK], state.hitNotes[BLACK]) -
                                  safetyShare(WHITE, sets, state.hitCount[WHITE], state.hitNotes[WHITE])));
    totals = material.totals;
    return score;
}

MaterialTerm materialTerm(const BoardSets& sets, const Weights& weights) {
    // Plane b: the squares whose piece's material has bit b, kings aside. The kinds' sets are disjoint,
    // so the material is the sum of 2^b times each plane's count: four counts instead of five.
    SquareSet materialPlanes[4] = {0, 0, 0, 0};
    for (int32_t kind = KIND_PAWN; kind <= KIND_QUEEN; ++kind)
        for (int b = 0; b < 4; ++b)
            if (kind != KIND_KING && (MATERIAL_BY_KIND[kind] >> b & 1) != 0)
                materialPlanes[b] |= sets.kind[kind];
    int32_t material[2];
    for (int32_t c = BLACK; c <= WHITE; ++c) {
        const SquareSet own = sets.colour[c];
        int32_t         m   = MATERIAL_BY_KIND[KIND_KING] * count(sets.kind[KIND_KING] & own);
        for (int b = 0; b < 4; ++b) m += (1 << b) * count(materialPlanes[b] & own);
        // The bishop pair counts only for a side short of material.
        if (m < LOW_MATERIAL && count(sets.kind[KIND_BISHOP] & own) == 2) m += 2;
        material[c] = m;
    }
    return {wrapMul(weights.material, material[BLACK] - material[WHITE]), {material[BLACK], material[WHITE]}};
}

Armies countedArmies(GeneratorState& state, const Tnode& node, const BoardSets& sets, bool opening,
                     int32_t capturer) {
    GenResult black, white;
    countArmies(state, node, sets, black, white, capturer);
    Armies armies{{black.found, black.spaceSum}, {white.found, white.spaceSum}};
    if (opening) {
        if (heavyHomesLeft(sets, BLACK) != 0) {
            armies.black.mobility -= 2;
            armies.black.space -= 2;
        }
        if (heavyHomesLeft(sets, WHITE) != 0) {
            armies.white.mobility -= 2;
            armies.white.space -= 2;
        }
    }
    return armies;
}

int32_t mobilityTerm(const Armies& armies, const Weights& weights) {
    return wrapMul(weights.mobility, armies.black.mobility - armies.white.mobility);
}

int32_t spaceTerm(const Armies& armies, const Weights& weights) {
    return wrapMul(weights.space, armies.black.space - armies.white.space);
}

int32_t developmentTerm(const BoardSets& sets, const Weights& weights, bool opening, uint8_t blackStatus,
                        uint8_t whiteStatus) {
    const SquareSet atHome = (sets.kind[KIND_ROOK] & HOME_ROOKS) | (sets.kind[KIND_KNIGHT] & HOME_KNIGHTS) |
                             (sets.kind[KIND_BISHOP] & HOME_BISHOPS) | (sets.kind[KIND_QUEEN] & HOME_QUEENS) |
                             (sets.kind[KIND_KING] & HOME_KINGS);
    return wrapMul(weights.development, development(sets, atHome, BLACK, opening, blackStatus) -
                                            development(sets, atHome, WHITE, opening, whiteStatus));
}

int32_t pawnStructureTerm(const BoardSets& sets, const Weights& weights) {
    return wrapMul(weights.pawnStructure, pawnStructureDifference(sets, weights));
}

int32_t kingSafetyTerm(const BoardSets& sets, const Weights& weights, const int32_t (&hitCount)[2][64]) {
    return wrapMul(weights.king,
                   kingSafety(BLACK, sets, hitCount[BLACK]) - kingSafety(WHITE, sets, hitCount[WHITE]));
}

int32_t kingSafety(int32_t colour, const BoardSets& sets, const int32_t* hits) {
    GeneratorState::HitNotes noneKnown{0, 0};
    return safetyShare(colour, sets, hits, noneKnown);
}
