#pragma once
// The castling attack summary: per colour, the squares its pieces attack and whether its king is in
// check, as an attack map listing per square the pieces that reach it would show them (that map is
// kept in tests as the reference of the summary). Made afresh for every position the castling tests
// have not kept (see KeptMap).

#include <cstdint>

#include "board/squareSets.h"
#include "board/tnode.h"
#include "movegen/generatorState.h"

// What the map of `source`'s board (of gameBoard without a source) answers to the castling tests: per
// colour the squares some piece of it reaches (pawn pushes included) and whether its king is in check
// (pawn pushes left out). Adds the hits a scan of every square by the generators adds.
struct AttackSummary {
    SquareSet reached[2];
    bool      inCheck[2];
};
AttackSummary summarizeAttacks(GeneratorState& state, const Tnode* source);
