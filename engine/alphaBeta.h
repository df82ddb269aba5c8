#pragma once
// alphaBeta: minimax with alpha-beta cut-offs over nodes. Bounds are node references (none = open);
// scores favour black at every level and are never negated.

#include <cstdint>

#include "board/tnode.h"

inline constexpr int32_t MAX_SEARCH_DEPTH = 20;   // mate scores and the list pool allow no more
inline constexpr int32_t QUIESCENCE_LEAF  = -19;  // at or below this remaining depth a node is a leaf

// In time mode the clock (and the node limit) is read when an iteration starts and then once every
// CLOCK_INTERVAL nodes of the search: a node costs far less than a millisecond, a clock read about as
// much as a node. Counted from the search's start, a node limit stops the same search at the same node.
inline constexpr uint64_t CLOCK_INTERVAL = 1024;

// Returns the node whose value is the subtree's result, or null when the search was stopped.
Tnode* alphaBeta(Tnode* node, Tnode* alpha, Tnode* beta, int32_t remainingDepth, bool whiteToMove);
