/*
 * Owns the process-wide engine object. createEngine allocates it zeroed, marks the clock unknown,
 * then calls resetEngine, which restores the per-game state and takes move ordering from the
 * host's settings. resetEngine requires engine to exist already.
 */
#include "engine/uchessEngine.h"

#include <limits>

#include "engine/timeBudget.h"

eng* engine = nullptr;

namespace {
// The material totals before any count: far above the low-material limit.
constexpr int32_t NOT_COUNTED = std::numeric_limits<int32_t>::max();
}  // namespace

void createEngine(bool logGame, EngineHost* host) {
    engine          = new eng();  // value-initialised: every field zero
    engine->logGame = logGame;
    engine->clockMs = UNKNOWN_CLOCK;
    resetEngine(host);
}

void resetEngine(EngineHost* host) {
    engine->thinking                = false;
    engine->blackMaterial           = NOT_COUNTED;
    engine->whiteMaterial           = NOT_COUNTED;
    engine->generators.castlingLost = false;
    engine->castlingRights          = ALL_CASTLING_RIGHTS;
    engine->lastPawnFrom            = -1;
    engine->generators.sortMoves    = host->settings.ordinamento;
    // The pool is allocated on the first reset only and reused afterwards; releaseAll empties it
    // for the new game.
    if (engine->pool == nullptr) engine->pool = new TpoolList();
    engine->host = host;
    engine->pool->releaseAll();
}
