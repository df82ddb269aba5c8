#pragma once
// Thinking output: while the front end has asked for it ("post"), one line per completed iteration of
// a search, "ply score time nodes pv", written through the protocol thread's sendLine like every reply.
// The score of a search value, shared by both doors, is here too.

#include <cstdint>
#include <string>

#include "engine/uchessEngine.h"

// A search value from one side: centipawns, or a mate in whole moves.
struct SideScore {
    bool    mate;
    int64_t centipawns;  // a pawn being `materialWeight` units (10 units a centipawn when not positive)
    int32_t mateMoves;   // > 0: the side mates in that many moves; < 0: it is mated in as many
};

// `value` as an iteration of `depth` plies returned it (positive favours Black), seen from `colour`.
SideScore sideScore(int32_t value, int32_t depth, int32_t colour, int32_t materialWeight);

// The line for one iteration, as sendLine takes it (castling upper case, as the move reply):
// the depth; the value from `engineColour`'s side in centipawns, a pawn being `materialWeight` units
// (10 units a centipawn when the weight is not positive), a mate in N moves as 100000 + N and being
// mated in N as -100000 - N; the time in centiseconds; the nodes; the move.
std::string thinkingLine(const IterationReport& report, int32_t engineColour, int32_t materialWeight);

// The search driver's listener: writes the line through the running protocol thread, if there is one.
void postIteration(const IterationReport& report);
