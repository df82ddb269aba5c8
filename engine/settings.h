#pragma once
// The engine settings, named after the main window's controls (the host keeps them; the engine reads
// them before every search), and loadSettings, which copies the ten evaluation weights from their
// texts into the engine before every computer move. parseInteger is also the command line's test of
// a weight text.

#include <cstdint>
#include <string>

class eng;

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
    // Limits a front end's clock sets; 0 leaves the rules above alone.
    int64_t  moveTimeMs;  // with ID: the time per move in ms, in place of idtime
    uint64_t nodeLimit;   // with ID: the search stops after this many nodes, keeping the last iteration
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
        .moveTimeMs      = 0,
        .nodeLimit       = 0,
        .white_checked   = false,
        .black_checked   = true,
    };
}

// True when `text` is a signed decimal integer that fits 32 bits: an optional '+' or '-' and one or
// more digits, nothing else. `value` is written only then.
bool parseInteger(const std::string& text, int32_t& value);

void loadSettings(const Settings& settings, eng& target);
