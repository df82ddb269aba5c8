#pragma once
// evaluate: the static score of a node's board, positive for black, as a weighted sum of material,
// mobility, space, development, pawn structure and king safety. All sums are 32-bit and wrap.

#include <cstdint>

#include "board/tnode.h"
#include "movegen/countingWalks.h"
#include "movegen/generatorState.h"

inline constexpr int32_t MATE_SCORE    = 2147483627;  // base of the score of a board without a king
inline constexpr int32_t OPENING_MOVES = 5;  // the opening corrections hold for the first computer moves

extern const int32_t PIECE_VALUE[12];    // king-safety values by piece code
extern const int32_t SHELTER_BLACK[64];  // black pieces on squares 0..39
extern const int32_t SHELTER_WHITE[64];  // white pieces on squares 24..63

struct MobilitySpace {
    int32_t mobility;
    int32_t space;
};

int32_t evaluate(const Tnode& node, int32_t remainingDepth, bool withMobility);
int32_t evaluateWithKings(const Tnode& node, bool withMobility);  // both kings known present

// The terms, on the square sets the evaluation reads the board into once.
int32_t materialTerm(const BoardSets& sets);  // also leaves the totals in the engine
// Also adds the colour's guards and attacks to the state's hitCount, which kingSafetyTerm reads.
MobilitySpace mobilitySpace(GeneratorState& state, int32_t colour, const Tnode& node);
int32_t       developmentTerm(const BoardSets& sets, uint8_t blackStatus, uint8_t whiteStatus);
// `hits`: the colour's row of the hitCount that mobilitySpace filled; `board`: the sets' board.
int32_t kingSafetyTerm(int32_t colour, const BoardSets& sets, const int32_t* board, const int32_t* hits);

// Wrapping 32-bit arithmetic: weighted sums may overflow with extreme weights.
inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
