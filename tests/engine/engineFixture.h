#pragma once
// EngineFixture: the move tables, the engine object and a settings holder for engine tests. The engine
// is created once per process and reset for every test; gameBoard and the engine's game state are put
// back afterwards, so tests may run in any order.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/moveTables.h"
#include "board/placement.h"
#include "board/tnode.h"
#include "engine/settings.h"
#include "engine/uchessEngine.h"
#include "view/formLink.h"

// The engine keeps a reference to its settings holder, so the holder outlives every test.
inline TformLink& engineTestForm() {
    static TformLink* form = new TformLink();
    return *form;
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::memcpy(savedBoard_, gameBoard, sizeof gameBoard);
        buildBoardTables();
        TformLink& form = engineTestForm();
        form.settings   = defaultSettings();
        form.plymemo.set("");
        form.StatusBar1.set("");
        if (engine == nullptr)
            createEngine(false, &form);
        else
            resetEngine(&form);
        engine->moveCount               = 5;  // past the opening unless a test says otherwise
        engine->timeLeft                = 0;
        engine->timed                   = false;
        engine->quiescence              = false;
        engine->generators.sortMoves    = false;
        engine->maxDepth                = 0;
        engine->generators.castlingLost = false;
        engine->generators.clearHits();
        freshSlotPlies();
        loadSettings(form.settings, *engine);
    }

    void TearDown() override {
        engine->thinking = false;
        engine->pool->releaseAll();
        freshSlotPlies();
        resetEngine(&engineTestForm());
        engine->moveCount = 0;
        engine->timed     = false;
        engine->generators.clearHits();
        engineTestForm().settings = defaultSettings();
        std::memcpy(gameBoard, savedBoard_, sizeof gameBoard);
    }

    Settings& settings() { return engineTestForm().settings; }

    // Every weight 0 except the ones named, then copied into the engine as before a computer move.
    struct WeightTexts {
        const char* material    = "0";
        const char* mobility    = "0";
        const char* space       = "0";
        const char* development = "0";
        const char* pawns       = "0";
        const char* king        = "0";
        const char* doubled     = "0";
        const char* isolated    = "0";
        const char* backward    = "0";
        const char* passed      = "0";
    };
    void useWeights(const WeightTexts& w) {
        Settings& s       = settings();
        s.pesomateriale   = w.material;
        s.pesomobilita    = w.mobility;
        s.pesospazio      = w.space;
        s.pesosviluppo    = w.development;
        s.pesostrpedonale = w.pawns;
        s.pesoking        = w.king;
        s.pesodoppiato    = w.doubled;
        s.pesoisolato     = w.isolated;
        s.pesoarretrato   = w.backward;
        s.pesopassato     = w.passed;
        loadSettings(s, *engine);
    }

    // A search root or scratch node on `placement`: no move, no value yet, no castling.
    static Tnode nodeOf(const std::string& placement, uint8_t blackCastling = CASTLE_NONE,
                        uint8_t whiteCastling = CASTLE_NONE) {
        Tnode node{};
        EXPECT_TRUE(boardFromPlacement(placement, node.board)) << placement;
        node.from          = NO_MOVE;
        node.to            = NO_MOVE;
        node.value         = ROOT_VALUE;
        node.blackCastling = blackCastling;
        node.whiteCastling = whiteCastling;
        return node;
    }

    static void placeOnGameBoard(const std::string& placement) {
        ASSERT_TRUE(boardFromPlacement(placement, gameBoard)) << placement;
    }

    // A list slot keeps the ply stamp of its last occupant and the generators read it to decide on
    // sorting, so one search can change the move order of the next. Every test starts, and leaves the
    // pool, as a new process has it: all stamps 0; a test comparing two searches starts each so.
    static void freshSlotPlies() {
        for (int i = 0; i < POOL_SIZE; ++i)
            for (auto& bucket : engine->pool->listAt(i)->buckets)
                for (Tnode& slot : bucket) slot.ply = 0;
    }

private:
    int32_t savedBoard_[64];
};
