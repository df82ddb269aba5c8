#pragma once
// UciPosition: a position as a UCI client states it (a FEN, or the start position, and moves), kept
// by the full rules of chess: castling rights, the en passant square, every promotion piece, no move
// that leaves the own king attacked. The UCI door checks each FEN and move here before Tarn's boards
// see it, and writes Tarn's replies back in the client's notation.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/uchessEngine.h"  // the castling rights' bits

inline constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct UciPosition {
    int32_t board[64];   // square codes, a8 = 0 .. h1 = 63, as gameBoard
    int32_t sideToMove;  // WHITE or BLACK
    uint8_t castling;    // the castling rights still held, as the engine's bits
    int32_t enPassant;   // the square a pawn passed over on the last move, -1 when none
};

struct UciMove {
    int32_t from;
    int32_t to;
    int32_t placed;    // the code that lands on `to`: the moving piece, or the promotion piece
    bool    promotes;  // a pawn becomes `placed`
};

// Reads a FEN of six fields (the two move counters may be left out). On a fault it returns false,
// leaves `position` as it was and names the fault in `error`.
bool parseFen(const std::string& fen, UciPosition& position, std::string& error);

// Every legal move of the side to move, in square order of the origin.
std::vector<UciMove> legalMoves(const UciPosition& position);

// A move in coordinate notation (e2e4, e7e8q, castling as the king's move e1g1) that is legal in
// `position`; a pawn reaching the last rank without a letter becomes a queen. False, with `error`
// naming the fault, for anything else.
bool parseMove(const UciPosition& position, const std::string& text, UciMove& move, std::string& error);

void        makeMove(UciPosition& position, const UciMove& move);  // `move` legal in `position`
std::string moveText(const UciMove& move);                         // e2e4, e7e8q, e1g1

// True when `from` -> `to` is a castling in `position`: the king of the side to move two files over.
bool isCastling(const UciPosition& position, int32_t from, int32_t to);

std::string squareName(int32_t square);  // "e4"
