#include "engine/uchessEngine.h"

eng* engine = nullptr;

void createEngine(bool logGame, TformLink* window) {
    engine          = new eng();  // value-initialised: every field zero
    engine->logGame = logGame;
    resetEngine(window);
}

void resetEngine(TformLink* window) {
    engine->thinking                = false;
    engine->blackMaterial           = 2147483647;
    engine->whiteMaterial           = 2147483647;
    engine->generators.castlingLost = false;
    engine->lastPawnFrom            = -1;
    engine->generators.sortMoves    = window->settings.ordinamento;
    if (engine->pool == nullptr) engine->pool = new TpoolList();
    engine->form = window;
    engine->pool->releaseAll();
}
