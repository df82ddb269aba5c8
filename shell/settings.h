#pragma once
// The engine settings, named after the main window's controls, and the part of the main window that
// the engine reaches through its `form` reference (settings, the per-move notes, the status line).
// Header-only so that the engine library needs nothing from the application layer.

#include <cstdint>
#include <mutex>
#include <string>

#include "shell/sharedText.h"

struct Settings {
    // Evaluation weights: texts as typed, parsed by loadSettings before every computer move.
    std::string pesomateriale;    // material
    std::string pesomobilita;     // mobility
    std::string pesospazio;       // space
    std::string pesosviluppo;     // development
    std::string pesostrpedonale;  // pawn formations
    std::string pesoking;         // king safety
    std::string pesodoppiato;     // doubled pawn
    std::string pesoisolato;      // isolated pawn
    std::string pesoarretrato;    // backward pawn
    std::string pesopassato;      // passed pawn
    // Search control.
    bool        ID;             // iterative deepening by time ...
    bool        deep;           // ... or a fixed depth: exactly one of the two is on
    std::string idtime;         // "auto" or whole seconds per move
    std::string maxProfondita;  // fixed depth in plies
    bool        fquiescenza;    // quiescence search
    bool        ordinamento;    // move ordering
    bool        incremental;    // incremental search (never on)
    // Side played by the engine: at most one is on.
    bool white_checked;
    bool black_checked;
};

// Built by initialisation, not assignment: GCC 12 warns falsely (-Wrestrict) on inlined string assignments.
inline Settings defaultSettings() {
    return Settings{
        .pesomateriale   = "1000",
        .pesomobilita    = "100",
        .pesospazio      = "1",
        .pesosviluppo    = "200",
        .pesostrpedonale = "40",
        .pesoking        = "1",
        .pesodoppiato    = "-3",
        .pesoisolato     = "-3",
        .pesoarretrato   = "-3",
        .pesopassato     = "5",
        .ID              = true,
        .deep            = false,
        .idtime          = "auto",
        .maxProfondita   = "3",
        .fquiescenza     = true,
        .ordinamento     = true,
        .incremental     = false,
        .white_checked   = false,
        .black_checked   = true,
    };
}

// What the engine needs of the main window. TForm1 is one of these.
struct TformLink {
    Settings   settings = defaultSettings();
    SharedText plymemo;     // per-move notes
    SharedText StatusBar1;  // one status text at a time
    // gameBoard, windowBoard and the last-move line: the protocol thread writes them under this lock,
    // the main thread reads them under it when it paints or resizes.
    std::mutex boardMutex;
    // Game log writer of debug runs (set by the application; null writes nothing).
    void (*writeGameLog)(const int32_t* board, const char* title) = nullptr;
};
