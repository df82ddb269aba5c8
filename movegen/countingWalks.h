#pragma once
// The counting walks: the evaluation's mobility and space passes, without a list and with recording
// off. They give the same found, spaceSum and hitCount as the generators, but work on square sets
// (bit s = square s) built once per board and on ray sets taken from MoveTables at engine creation.

#include <cstdint>

#include "board/processorBuilds.h"
#include "board/squareSets.h"
#include "board/tnode.h"
#include "movegen/generatorState.h"
#include "movegen/generators.h"

// Per square the rays of a slider table in eight fixed places: the four running to higher squares
// first (+8, +1, +9, +7), then the four running back on the same lines (-8, -1, -9, -7). A
// direction the table has no ray for holds the empty set.
inline constexpr int SLIDER_DIRECTIONS = 8;
inline constexpr int UPWARD_DIRECTIONS = 4;

struct CountingTables {
    uint64_t rays[6][64][SLIDER_DIRECTIONS];  // [kind][origin][direction]: rook, bishop, queen filled
    uint64_t leaps[6][64];                    // [kind][origin]: every knight or king target
    uint64_t spacePlanes[2][4];               // [colour][bit]: squares whose SPACE_TABLE byte has it
};

extern CountingTables countingTables;
extern bool           countingTablesBuilt;

// From MoveTables and SPACE_TABLE, when first needed: the move tables are built by then.
void        buildCountingTables();
inline void needCountingTables() {
    if (!countingTablesBuilt) buildCountingTables();
}

// Sum of the colour's SPACE_TABLE bytes over `squares`.
inline int32_t spaceOver(uint64_t squares, int32_t colour) {
    const uint64_t* plane = countingTables.spacePlanes[colour];
    return squareCount(squares & plane[0]) + 2 * squareCount(squares & plane[1]) +
           4 * squareCount(squares & plane[2]) + 8 * squareCount(squares & plane[3]);
}

// One piece on `origin`, as the generators count it: sliders take the colour that may be captured,
// leapers the mover's colour, pawns their code.
void countSlider(GeneratorState& state, int32_t piece, GenResult& result, const BoardSets& sets, int origin,
                 int32_t opponent);
void countLeaper(GeneratorState& state, int32_t piece, GenResult& result, const BoardSets& sets, int origin,
                 int32_t colour);
void countPawnPushes(int32_t pawn, GenResult& result, const BoardSets& sets, int origin);

// Every piece of the colour: pawns by their pushes, sliders and leapers by their walks.
GenResult countArmy(GeneratorState& state, int32_t colour, const BoardSets& sets);
void      countArmies(GeneratorState& state, const BoardSets& sets, GenResult& black, GenResult& white);
