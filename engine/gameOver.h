#pragma once
// gameOver: is the side 1 - colour finished (no move after which no reply captures a king)?
// Checkmate and stalemate both answer true; telling them apart is the caller's job.

#include <cstdint>

bool gameOver(int32_t colour, const int32_t* position);
