#pragma once
// MoveTables: per table, side and square the ordered rays of target squares, loaded once at start-up
// from the seven embedded texts. The generators only walk these arrays; no geometry is computed later.

#include <cstdint>

#include "board/tnode.h"

inline constexpr int TABLE_PAWN_PUSH    = 0;  // side 0: black (ranks flipped), side 1: white
inline constexpr int TABLE_ROOK         = 1;  // pieces use side 0 only
inline constexpr int TABLE_BISHOP       = 2;
inline constexpr int TABLE_KNIGHT       = 3;
inline constexpr int TABLE_KING         = 4;
inline constexpr int TABLE_QUEEN        = 5;
inline constexpr int TABLE_PAWN_CAPTURE = 6;  // side 0: black (ranks flipped), side 1: white
// A piece's table is its kind; only the pawn needs two tables of its own.
static_assert(TABLE_ROOK == KIND_ROOK && TABLE_BISHOP == KIND_BISHOP && TABLE_KNIGHT == KIND_KNIGHT);
static_assert(TABLE_KING == KIND_KING && TABLE_QUEEN == KIND_QUEEN && TABLE_PAWN_PUSH == KIND_PAWN);

inline constexpr int RAYS_PER_SQUARE = 64;
inline constexpr int TARGETS_PER_RAY = 65;

struct Ray {
    uint8_t targets[TARGETS_PER_RAY];
    uint8_t count;  // a walk stops at the first ray with count 0
    bool    closed;
};

struct MoveTables {
    Ray rays[7][2][64][RAYS_PER_SQUARE];
};

extern MoveTables* moveTables;  // built by buildBoardTables, lives until the process ends

inline const Ray* raysOf(int table, int side, int square) {
    return moveTables->rays[table][side][square];
}

// The loader's square set in two halves: `high` holds squares 32..63 (bit s - 32), `low` squares 0..31.
struct SplitSquareSet {
    uint32_t high;
    uint32_t low;
};
extern SplitSquareSet squareMask[64];

extern const char* const INITIAL_POSITION[12];  // per piece code, '1' where it starts; char i = square i

void buildBoardTables();      // squareMask, initial position, then the seven tables
void setupInitialPosition();  // writes the initial position into gameBoard
void loadMoveTables();        // RE, REGINA, ALFIERE, CAVALLO, TORRE, PEDONEMOSSA, PEDONEPRESA,
                              // then the reach table of board/pieceReach.h from them
// The square set of one text entry: its target's bit; none for -1, the entry that closes a ray, and none
// for a target on the origin itself, which the origin's mark covers.
SplitSquareSet entrySet(int target, int origin);
// The same square seen from the other end of the board: ranks reversed, files kept.
inline constexpr int flippedSquare(int square) {
    return square ^ 56;
}
void appendTarget(Ray* rays, SplitSquareSet set);  // into the first open ray; empty set closes it
int  lowestSplitSquare(SplitSquareSet set);        // -1 for the empty set
