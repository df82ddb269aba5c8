#pragma once
// eng: the single engine object. Settings copied before each search, the weights, the time limit,
// the game state kept between moves, the list pool and the generators' state it hands down.
// Created once at start-up, reached process-wide through `engine`, never destroyed.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "board/upoolList.h"
#include "engine/engineHost.h"
#include "engine/evaluate.h"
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
    bool              timed;            // time mode
    uint8_t           repetitionCount;  // repeated reply pairs; never reset
    TpoolList*        pool;
    std::string       lastReplyText;     // never reset
    std::string       lastOpponentText;  // never reset
    uint8_t           replyCount;        // never reset; its parity selects the text compared
    int32_t           moveCount;         // computer moves in this game; below OPENING_MOVES is the opening
    Material          material;          // totals of the last board the search evaluated
    std::atomic<bool> thinking;          // the one run/stop switch; read at every node
    int32_t           depthReached;
    int32_t           timeLeft;  // engine's clock in seconds ("time")
    Weights           weights;   // loadSettings fills them before every computer move
    std::chrono::steady_clock::time_point searchStart;
    int64_t                               stopAtMs;  // time mode: stop once this many ms have elapsed
    // When the move became due (set by the protocol; zero: unknown). The time spent before the search,
    // on the opponent's move and the game-end test, counts against the time per move.
    std::chrono::steady_clock::time_point turnStart;
    uint64_t                              nodeCount;   // calls of alphaBeta since start-up, for the benchmark
    GeneratorState                        generators;  // hits, switches and kept maps of the generators
    void (*reportIteration)(const IterationReport& report);  // null: nothing is reported
};

// The process-wide engine object.
extern eng* engine;

void createEngine(bool logGame, EngineHost* host);  // all fields zero, then resetEngine
void resetEngine(EngineHost* host);                 // new game or newly loaded position
