#pragma once
// Thinking output: while the front end has asked for it ("post"), one line per completed iteration of
// a search, "ply score time nodes pv", written through the protocol thread's sendLine like every reply.

#include <cstdint>
#include <string>

#include "engine/uchessEngine.h"

// The line for one iteration, as sendLine takes it (castling upper case, as the move reply):
// the depth; the value from `engineColour`'s side in centipawns, a pawn being `materialWeight` units
// (10 units a centipawn when the weight is not positive); the time in centiseconds; the nodes; the move.
std::string thinkingLine(const IterationReport& report, int32_t engineColour, int32_t materialWeight);

// The search driver's listener: writes the line through the running protocol thread, if there is one.
void postIteration(const IterationReport& report);
