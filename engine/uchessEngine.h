#pragma once
// eng: the single engine object. Settings copied before each search, the weights, the time limit,
// the game state kept between moves, the list pool and the generators' state it hands down.
// Created once at start-up, reached process-wide through `engine`, never destroyed.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "board/tnode.h"
#include "board/upoolList.h"
#include "engine/engineHost.h"
#include "movegen/generatorState.h"

// One completed iteration of a search: its depth, the raw value of the chosen move (positive favours
// black), ms since the search start, calls of alphaBeta since this thinkMove began, the move.
struct IterationReport {
    int32_t  depth;
    int32_t  value;
    int64_t  elapsedMs;
    uint64_t nodes;
    uint8_t  from;
    uint8_t  to;
};

// Castling rights of the game, one bit a wing. The board alone cannot tell a king or rook that has moved
// and come back; the front end's position (a FEN) can.
inline constexpr uint8_t WHITE_KING_SIDE_RIGHT  = 1;
inline constexpr uint8_t WHITE_QUEEN_SIDE_RIGHT = 2;
inline constexpr uint8_t BLACK_KING_SIDE_RIGHT  = 4;
inline constexpr uint8_t BLACK_QUEEN_SIDE_RIGHT = 8;
inline constexpr uint8_t ALL_CASTLING_RIGHTS    = 15;

inline uint8_t castlingRight(int32_t colour, bool kingSide) {
    if (colour == WHITE) return kingSide ? WHITE_KING_SIDE_RIGHT : WHITE_QUEEN_SIDE_RIGHT;
    return kingSide ? BLACK_KING_SIDE_RIGHT : BLACK_QUEEN_SIDE_RIGHT;
}

// A colour's castling status byte with the wings `rights` does not give refused as well.
inline uint8_t withRights(uint8_t status, int32_t colour, uint8_t rights) {
    const bool kingSide = (status == CASTLE_BOTH || status == CASTLE_NO_QUEEN_SIDE) &&
                          (rights & castlingRight(colour, true)) != 0;
    const bool queenSide = (status == CASTLE_BOTH || status == CASTLE_NO_KING_SIDE) &&
                           (rights & castlingRight(colour, false)) != 0;
    if (kingSide) return queenSide ? CASTLE_BOTH : CASTLE_NO_QUEEN_SIDE;
    return queenSide ? CASTLE_NO_KING_SIDE : CASTLE_NONE;
}

class eng {
public:
    EngineHost*       host;          // settings, notes, board lock and game log; not owned
    bool              logGame;       // debugMode when the engine was created
    int32_t           maxDepth;      // ply stamp = maxDepth - remaining depth
    int32_t           limitSeconds;  // time limit split into 0..60 s,
    int32_t           limitMinutes;  // 0..60 min
    int32_t           limitHours;    // and hours
    bool              quiescence;    // fquiescenza at search start
    int32_t           lastPawnFrom;  // engine's last move if made by its pawn, else -1
    int32_t           lastPawnTo;
    bool              timed;  // time mode
    int32_t           doubledWeight, backwardWeight, isolatedWeight, passedWeight, kingWeight;
    uint8_t           repetitionCount;  // repeated reply pairs; never reset
    TpoolList*        pool;
    std::string       lastReplyText;     // never reset
    std::string       lastOpponentText;  // never reset
    uint8_t           replyCount;        // never reset; its parity selects the text compared
    int32_t           moveCount;         // computer moves in this game; below OPENING_MOVES is the opening
    int32_t           blackMaterial;     // totals of the last position the material term counted
    int32_t           whiteMaterial;
    std::atomic<bool> thinking;  // the one run/stop switch; read at every node
    int32_t           depthReached;
    int32_t           timeLeft;  // engine's clock in seconds ("time")
    int64_t           clockMs;   // the same clock in ms; UNKNOWN_CLOCK until a front end gives it
    int32_t           materialWeight, mobilityWeight, spaceWeight, developmentWeight, pawnStructureWeight;
    std::chrono::steady_clock::time_point searchStart;
    int64_t                               stopAtMs;    // time mode: stop once this many ms have elapsed
    uint64_t                              stopAtNode;  // time mode: stop once nodeCount reaches it; 0: never
    uint64_t clockPhase;  // time mode: nodeCount mod CLOCK_INTERVAL at the search start
    // When the move became due (set by the protocol; zero: unknown). The time spent before the search,
    // on the opponent's move and the game-end test, counts against the time per move.
    std::chrono::steady_clock::time_point turnStart;
    uint64_t                              nodeCount;   // calls of alphaBeta since start-up, for the benchmark
    GeneratorState                        generators;  // hits, switches and kept maps of the generators
    void (*reportIteration)(const IterationReport& report);  // null: nothing is reported
    uint8_t castlingRights;  // wings the game still allows (the *_RIGHT bits); all at reset
};

// The process-wide engine object.
extern eng* engine;

void createEngine(bool logGame, EngineHost* host);  // all fields zero, then resetEngine
void resetEngine(EngineHost* host);                 // new game or newly loaded position
