#pragma once
// Weights: the evaluation's weights, one record. loadSettings parses them from their texts before every
// computer move; every term of the evaluation reads its own from here.

#include <cstdint>

struct Weights {
    int32_t material, mobility, space, development, pawnStructure, king;  // the terms
    int32_t doubled, backward, isolated, passed;                          // the pawn-structure counts
};
