#pragma once
// The piece generators: the pseudo-legal moves of one piece on one square, walked from MoveTables
// over a parent node. With a list they write one child per move into the origin's bucket; without
// one they only count. Every call raises the state's hitCount, which the king-safety term reads.

#include <cstdint>
#include <cstring>

#include "board/lista.h"
#include "board/squareSets.h"
#include "board/tnode.h"
#include "movegen/generatorState.h"

struct GenResult {
    int32_t found;     // moves found
    int32_t spaceSum;  // SPACE_TABLE bytes over their targets
};

// clang-format off
inline constexpr uint8_t SPACE_TABLE[2][64] = {  // [colour][square]
    {2, 3, 4, 5, 5, 4, 3, 2,
     4, 7, 8, 9, 9, 8, 7, 4,
     6, 9, 11, 12, 12, 11, 9, 6,
     8, 11, 13, 14, 14, 13, 11, 9,
     9, 12, 14, 15, 15, 14, 12, 9,
     9, 12, 14, 15, 15, 14, 12, 9,
     9, 12, 13, 14, 14, 13, 12, 9,
     9, 10, 11, 12, 12, 11, 10, 9},
    {9, 10, 11, 12, 12, 11, 10, 9,
     9, 12, 13, 14, 14, 13, 12, 9,
     9, 12, 14, 15, 15, 14, 12, 9,
     9, 12, 14, 15, 15, 14, 12, 9,
     8, 11, 13, 14, 14, 13, 11, 9,
     6, 9, 11, 12, 12, 11, 9, 6,
     4, 7, 8, 9, 9, 8, 7, 4,
     2, 3, 4, 5, 5, 4, 3, 2},
};
// clang-format on

// Takes the origin's free slot for the move of `piece` (as it arrives) from `origin` to `target`: the
// child is pending, its board written out when it is walked to.
inline Tnode* startChild(const Tnode& parent, TlistMove* list, int origin, int target, int32_t piece) {
    Tnode* child   = list->slotFor(origin);
    child->pending = &parent;
    child->placed  = static_cast<uint8_t>(piece);
    // Both castling bytes at once: they sit side by side.
    std::memcpy(&child->blackCastling, &parent.blackCastling, 2);
    child->from  = static_cast<uint8_t>(origin);
    child->to    = static_cast<uint8_t>(target);
    child->value = NO_VALUE;
    return child;
}

// Every move, or the captures-only walk of quiescence: a slider stops at its first capture and commits
// nothing, a knight or king looks at its first target alone, a pawn only captures.
enum class CaptureMode { ALL_MOVES, CAPTURES_ONLY };

// Sliders take the colour that may be captured (the mover's opponent); leapers the mover's colour.
void generateSlider(GeneratorState& state, int8_t ply, int32_t piece, GenResult& result, const Tnode& parent,
                    TlistMove* list, int origin, CaptureMode mode, int32_t opponent);
void generateLeaper(GeneratorState& state, int8_t ply, int32_t piece, GenResult& result, const Tnode& parent,
                    TlistMove* list, int origin, CaptureMode mode, int32_t colour);
void generatePawnPushes(GeneratorState& state, int8_t ply, int32_t pawn, GenResult& result,
                        const Tnode& parent, TlistMove* list, int origin);
void generatePawnCaptures(GeneratorState& state, int8_t ply, int32_t pawn, GenResult& result,
                          const Tnode& parent, TlistMove* list, int origin, int32_t side);

// The captures-only expansion of `side`'s pieces, the same as walking them squares upward: pawn
// captures become children; a slider only adds the hit of the first opponent piece that ends one of its
// rays, a knight or king the hit of an own piece on its first target, as their walks in captures-only
// mode do. `sets`: the node's board sets (boardSetsOf), which the search carries down from the root.
void generateCapturesOnly(GeneratorState& state, const Tnode& node, TlistMove& list, int32_t side,
                          const BoardSets& sets);

// Picks the generators that fit the piece on `square`; returns the moves found (0 for EMPTY).
int32_t generateFromSquare(GeneratorState& state, int square, TlistMove* list, CaptureMode mode,
                           const Tnode& node);
