#pragma once
// expandNode: the one place where the search asks the generators for the children of a node.

#include <cstdint>

#include "board/lista.h"
#include "board/tnode.h"
#include "movegen/generatorState.h"

// Castlings first (unless captures only or castlingLost), then squares 0..63 holding a piece of `side`.
void expandNode(GeneratorState& state, const Tnode& node, TlistMove& list, int32_t side, bool capturesOnly);
