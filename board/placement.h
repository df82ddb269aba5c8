#pragma once
// Boards from FEN placement texts ("rnbqkbnr/pppppppp/8/..."), for fixtures and the benchmark suite.

#include <cstdint>
#include <string>

// Fills `board` from the placement field (the text up to the first blank); false when it is not
// exactly 64 squares of piece letters, digits and '/'.
bool boardFromPlacement(const std::string& placement, int32_t* board);

// The placement field of `board`.
std::string placementOf(const int32_t* board);
