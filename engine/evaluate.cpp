#include "engine/evaluate.h"

#include <algorithm>

#include "board/processorBuilds.h"
#include "engine/pawnStructure.h"
#include "engine/uchessEngine.h"
#include "movegen/countingWalks.h"
#include "movegen/generators.h"

constexpr int32_t PIECE_VALUE[12] = {1, 1, 5, 5, 3, 3, 3, 3, 1000, 1000, 9, 9};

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
// A safety value of 8 or more leaves no share of any shelter (at most 8), so the tables stop at 8.
constexpr int32_t SAFETY_CAP = 8;

struct SafetyTables {
    uint8_t  value[12][SAFETY_HITS];  // [code][hits]: PIECE_VALUE div (hits + 1), at most 8
    uint8_t  share[2][64][16];        // [colour][square][value 0..8]: shelter div (value + 1)
    uint64_t shelterPlanes[2][4];     // [colour][b]: squares whose shelter is 2 to the b
};

constexpr SafetyTables makeSafetyTables() {
    SafetyTables t{};
    for (int code = 0; code < 12; ++code)
        for (int32_t h = 0; h < SAFETY_HITS; ++h) {
            const int32_t v  = PIECE_VALUE[code] / (h + 1);
            t.value[code][h] = static_cast<uint8_t>(v < SAFETY_CAP ? v : SAFETY_CAP);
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

inline bool holds(const BoardSets& sets, int32_t code, int square) {
    return ((sets.kind[kindOf(code)] & sets.colour[code & 1]) >> square) & 1;
}

inline int32_t count(uint64_t squares) {
    return squareCount(squares);
}

// The pieces of one colour's sheltered squares, each its shelter share as its hits leave it.
inline int32_t kingSafety(int32_t colour, const BoardSets& sets, const int32_t* board, const int32_t* hits) {
    const uint64_t region = sets.colour[colour] & (colour == BLACK ? BLACK_SHELTERED : WHITE_SHELTERED);
    // A pawn (value 1) earns half its shelter until it is hit, then all of it; shelters are 1, 2, 4 or 8.
    const uint64_t  pawns = sets.kind[KIND_PAWN] & region;
    const uint64_t  hit = pawns & (colour == BLACK ? nonZeroSquares(hits, 0, 3) : nonZeroSquares(hits, 1, 4));
    const uint64_t  unhit  = pawns & ~hit;
    const uint64_t* plane  = SAFETY.shelterPlanes[colour];
    int32_t         result = count(hit & plane[0]) + 2 * count(hit & plane[1]) + 4 * count(hit & plane[2]) +
                     8 * count(hit & plane[3]) + count(unhit & plane[1]) + 2 * count(unhit & plane[2]) +
                     4 * count(unhit & plane[3]);
    // The other pieces: PIECE_VALUE div (hits + 1) is the piece's value as its hits leave it, and the
    // piece earns its square's shelter div (that value + 1).
    for (uint64_t pieces = region & ~pawns; pieces != 0; pieces &= pieces - 1) {
        const int     s    = lowestSquare(pieces);
        const int32_t code = board[s];
        // Counters only grow from 0 at the search start, so they are never negative.
        const uint32_t h = std::min(static_cast<uint32_t>(hits[s]), static_cast<uint32_t>(SAFETY_HITS - 1));
        result += SAFETY.share[colour][s][SAFETY.value[code][h]];
    }
    return result;
}

// One point for every home square vacated or changed; early rook and queen moves cost while the
// status still allows castling.
int32_t development(const BoardSets& sets, uint64_t atHome, int32_t colour, uint8_t status) {
    const int first = colour == BLACK ? 0 : 56;
    int32_t   n     = 8 - count(atHome & sets.colour[colour] & (colour == BLACK ? RANK_8 : RANK_1));
    if (engine->moveCount < OPENING_MOVES) {
        if ((status == 0 || status == 1) && !holds(sets, BLACK_ROOK + colour, first)) n -= 2;
        if (status == 0 && !holds(sets, BLACK_QUEEN + colour, first + 3)) n -= 4;
        if ((status == 0 || status == 2) && !holds(sets, BLACK_ROOK + colour, first + 7)) n -= 2;
    }
    return n;
}

inline int32_t developmentOf(const BoardSets& sets, uint8_t blackStatus, uint8_t whiteStatus) {
    const uint64_t atHome = (sets.kind[KIND_ROOK] & HOME_ROOKS) | (sets.kind[KIND_KNIGHT] & HOME_KNIGHTS) |
                            (sets.kind[KIND_BISHOP] & HOME_BISHOPS) | (sets.kind[KIND_QUEEN] & HOME_QUEENS) |
                            (sets.kind[KIND_KING] & HOME_KINGS);
    return development(sets, atHome, BLACK, blackStatus) - development(sets, atHome, WHITE, whiteStatus);
}

// Rooks on both corners and the queen at home: the opening correction spares that colour.
inline bool heavyPiecesHome(const BoardSets& sets, int32_t colour) {
    const int first = colour == BLACK ? 0 : 56;
    return holds(sets, BLACK_ROOK + colour, first) && holds(sets, BLACK_QUEEN + colour, first + 3) &&
           holds(sets, BLACK_ROOK + colour, first + 7);
}

}  // namespace

int32_t evaluate(const Tnode& node, int32_t remainingDepth, bool withMobility) {
    // 1., 2. A missing king decides; with both gone the black one counts.
    if (!kingPresent(BLACK_KING, node.board)) return -wrapAdd(MATE_SCORE, remainingDepth);
    if (!kingPresent(WHITE_KING, node.board)) return wrapAdd(MATE_SCORE, remainingDepth);
    return evaluateWithKings(node, withMobility);
}

TARN_PROCESSOR_BUILDS
int32_t evaluateWithKings(const Tnode& node, bool withMobility) {
    eng& e = *engine;
    // 3. Read the board once into square sets, and count the material.
    const BoardSets sets  = boardSetsOf(node.board);
    int32_t         score = wrapMul(e.materialWeight, materialTerm(sets));
    // 4. Count both armies' moves and space; both always, as their hits feed the king-safety term.
    GeneratorState& state = e.generators;
    GenResult       blackArmy, whiteArmy;
    countArmies(state, node, sets, blackArmy, whiteArmy);
    MobilitySpace b{blackArmy.found, blackArmy.spaceSum}, w{whiteArmy.found, whiteArmy.spaceSum};
    // 5. Opening correction for a colour whose rooks or queen have left home.
    if (e.moveCount < OPENING_MOVES) {
        if (!heavyPiecesHome(sets, BLACK)) {
            b.mobility -= 2;
            b.space -= 2;
        }
        if (!heavyPiecesHome(sets, WHITE)) {
            w.mobility -= 2;
            w.space -= 2;
        }
    }
    // 6. Mobility, left out of a quiescence stand-pat.
    if (withMobility) score = wrapAdd(score, wrapMul(e.mobilityWeight, b.mobility - w.mobility));
    // 7. Space, always.
    score = wrapAdd(score, wrapMul(e.spaceWeight, b.space - w.space));
    // 8. Development.
    score = wrapAdd(
        score, wrapMul(e.developmentWeight, developmentOf(sets, node.blackCastling, node.whiteCastling)));
    // 9. Pawn structure.
    int32_t black = 0, white = 0;
    pawnStructureBoth(sets, black, white);
    score = wrapAdd(score, wrapMul(e.pawnStructureWeight, wrapSub(black, white)));
    // 10. King safety from the hits counted so far.
    const int32_t safety = kingSafety(BLACK, sets, node.board, state.hitCount[BLACK]) -
                           kingSafety(WHITE, sets, node.board, state.hitCount[WHITE]);
    return wrapAdd(score, wrapMul(e.kingWeight, safety));
}

int32_t materialTerm(const BoardSets& sets) {
    int32_t material[2];
    for (int32_t c = BLACK; c <= WHITE; ++c) {
        const uint64_t own = sets.colour[c];
        int32_t        m   = 0;
        for (int32_t kind = KIND_PAWN; kind <= KIND_QUEEN; ++kind)
            m += MATERIAL_BY_KIND[kind] * count(sets.kind[kind] & own);
        // The bishop pair counts only for a side short of material.
        if (m < LOW_MATERIAL && count(sets.kind[KIND_BISHOP] & own) == 2) m += 2;
        material[c] = m;
    }
    engine->blackMaterial = material[BLACK];
    engine->whiteMaterial = material[WHITE];
    return material[BLACK] - material[WHITE];
}

MobilitySpace mobilitySpace(GeneratorState& state, int32_t colour, const Tnode& node) {
    const GenResult army = countArmy(state, colour, node, boardSetsOf(node.board));
    return {army.found, army.spaceSum};
}

int32_t developmentTerm(const BoardSets& sets, uint8_t blackStatus, uint8_t whiteStatus) {
    return developmentOf(sets, blackStatus, whiteStatus);
}

int32_t kingSafetyTerm(int32_t colour, const BoardSets& sets, const int32_t* board, const int32_t* hits) {
    return kingSafety(colour, sets, board, hits);
}
