#pragma once
// evaluate: the static score of a node's board, positive for black, as a weighted sum of material,
// mobility, space, development, pawn structure and king safety. Each term takes the board's square
// sets and the weights and returns its weighted value; evaluateWithKings sums exactly these terms.
// All sums are 32-bit and wrap.

#include <cstdint>

#include "board/squareSets.h"
#include "board/tnode.h"
#include "engine/weights.h"
#include "movegen/countingWalks.h"
#include "movegen/generatorState.h"

inline constexpr int32_t MATE_SCORE    = 2147483627;  // base of the score of a board without a king
inline constexpr int32_t OPENING_MOVES = 5;  // the opening corrections hold for the first computer moves

inline bool isOpening(int32_t computerMoves) {  // computer moves played in this game
    return computerMoves < OPENING_MOVES;
}

extern const int32_t PIECE_VALUE[12];    // king-safety values by piece code
extern const int32_t SHELTER_BLACK[64];  // black pieces on squares 0..39
extern const int32_t SHELTER_WHITE[64];  // white pieces on squares 24..63

// The material of each colour. The search keeps the totals of the last board it evaluated: the next
// search's low-material test reads them.
struct Material {
    int32_t black;
    int32_t white;
};

struct MobilitySpace {
    int32_t mobility;
    int32_t space;
};

// Both armies' moves and space.
struct Armies {
    MobilitySpace black;
    MobilitySpace white;
};

// `opening`: isOpening of the computer moves played. `state`: its hitCount takes both armies'
// guards and attacks, on top of what it holds. `totals`: receives the material totals counted on the
// way, for the caller to keep.
int32_t evaluate(GeneratorState& state, const Tnode& node, const Weights& weights, bool opening,
                 int32_t remainingDepth, bool withMobility);
// Both kings known present; `sets`: the node's board sets, boardSetsOf(node.board). `capturer`, if a
// colour: the hits of its captures-only expansion are counted on the way (see countArmies).
int32_t evaluateWithKings(GeneratorState& state, const Tnode& node, const BoardSets& sets,
                          const Weights& weights, bool opening, bool withMobility, Material& totals,
                          int32_t capturer = NO_CAPTURER);

// The terms, on the square sets the evaluation reads the board into once.
struct MaterialTerm {
    int32_t  value;
    Material totals;
};
MaterialTerm materialTerm(const BoardSets& sets, const Weights& weights);
// Counts both armies of `node`, whose sets `sets` are, less the opening correction of a colour whose rooks
// or queen have left home, and adds each colour's guards and attacks to the state's hitCount, which
// kingSafetyTerm reads.
Armies  countedArmies(GeneratorState& state, const Tnode& node, const BoardSets& sets, bool opening,
                      int32_t capturer = NO_CAPTURER);
int32_t mobilityTerm(const Armies& armies, const Weights& weights);
int32_t spaceTerm(const Armies& armies, const Weights& weights);
int32_t developmentTerm(const BoardSets& sets, const Weights& weights, bool opening, uint8_t blackStatus,
                        uint8_t whiteStatus);
int32_t pawnStructureTerm(const BoardSets& sets, const Weights& weights);
// `hitCount`: both colours' counters, as countedArmies left them.
int32_t kingSafetyTerm(const BoardSets& sets, const Weights& weights, const int32_t (&hitCount)[2][64]);
// One colour's share of it, unweighted; `hits`: the colour's row of the hitCount.
int32_t kingSafety(int32_t colour, const BoardSets& sets, const int32_t* hits);
