#pragma once
// expandNode: the one place where the search asks the generators for the children of a node.

#include <cstdint>

#include "board/lista.h"
#include "board/pieceReach.h"
#include "board/squareSets.h"
#include "board/tnode.h"
#include "movegen/generatorState.h"

// Castlings first (unless captures only or castlingLost), then squares 0..63 holding a piece of `side`.
// `sets`: the node's board sets (boardSetsOf), which the search carries down from the root.
void expandNode(GeneratorState& state, const Tnode& node, TlistMove& list, int32_t side, bool capturesOnly,
                const BoardSets& sets);
inline void expandNode(GeneratorState& state, const Tnode& node, TlistMove& list, int32_t side,
                       bool capturesOnly) {
    expandNode(state, node, list, side, capturesOnly, boardSetsOf(node.board));
}

// True when the captures-only expansion and the counting walks read only a node's square sets, its move
// and its castling bytes, never its board: on sound tables. The generators that stand in for tables out
// of shape walk the board.
inline bool setsStandForBoards() {
    return pieceReach.sound;
}
