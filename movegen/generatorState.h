#pragma once
// GeneratorState: everything the generators, the castling tests and the counting walks read or write
// besides the node and list they are handed. The engine owns one and passes it down to every call.

#include <cstdint>
#include <cstring>

// The attack summary kept for the position it was made of. The castling tests ask the same position
// more than once (the game position all through a search, a node for both of its castlings), so a
// summary is made once and kept: per colour, the squares it reaches and whether its king is in check,
// and the hits its scan added, which every later question adds again as a new scan would.
struct KeptMap {
    bool     valid;
    int32_t  board[64];
    uint64_t reached[2];
    bool     inCheck[2];
    int32_t  hits[2][64];
};

struct GeneratorState {
    // [colour][square]: how often the colour's pieces were seen to guard or attack the square; the
    // king-safety term reads them. Cleared at every search start.
    int32_t hitCount[2][64];
    // [colour]: what the king-safety term has found of the counters: squares hit at least once, and
    // squares hit so often that a piece's value there is spent. Counters only grow until cleared, so a
    // square found stays found; cleared with them.
    struct HitNotes {
        uint64_t hit;
        uint64_t spent;
    } hitNotes[2];
    bool    sortMoves;     // children of the first ply are bucket-sorted by value
    bool    castlingLost;  // engine castled or moved king or rook: no castling at all
    KeptMap gameBoardMap;  // of gameBoard, for the check test of a castling
    KeptMap nodeMap;       // of the last node whose castling path was tested

    void clearHits() {
        std::memset(hitCount, 0, sizeof hitCount);
        hitNotes[0] = hitNotes[1] = {0, 0};
    }
};
