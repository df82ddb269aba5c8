#include "engine/uchessEngine.h"

eng* engine = nullptr;

void createEngine(bool logGame, EngineHost* host) {
    engine          = new eng();  // value-initialised: every field zero
    engine->logGame = logGame;
    resetEngine(host);
}

void resetEngine(EngineHost* host) {
    engine->thinking                = false;
    engine->blackMaterial           = 2147483647;
    engine->whiteMaterial           = 2147483647;
    engine->generators.castlingLost = false;
    engine->lastPawnFrom            = -1;
    engine->generators.sortMoves    = host->settings.ordinamento;
    if (engine->pool == nullptr) engine->pool = new TpoolList();
    engine->host = host;
    engine->pool->releaseAll();
}
