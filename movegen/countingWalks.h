#pragma once
// The counting walks: the evaluation's mobility and space passes, without a list and with recording
// off. They give the same found, spaceSum and hitCount as the generators, by shorter walks.

#include <cstdint>

#include "movegen/generatorState.h"
#include "movegen/generators.h"

void countSlider(GeneratorState& state, int32_t piece, GenResult& result, const int32_t* board, int origin,
                 int32_t opponent);
void countLeaper(GeneratorState& state, int32_t piece, GenResult& result, const int32_t* board, int origin,
                 int32_t colour);
void countPawnPushes(int32_t pawn, GenResult& result, const int32_t* board, int origin);
