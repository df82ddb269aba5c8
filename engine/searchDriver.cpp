#include "engine/searchDriver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/alphaBeta.h"
#include "engine/gameOver.h"
#include "engine/uchessEngine.h"
#include "movegen/generators.h"

namespace {

// A whole decimal number, or false for anything else (empty, blanks inside, junk, out of range).
bool wholeNumber(const std::string& text, long& value) {
    if (text.empty()) return false;
    errno             = 0;
    char*      end    = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || text[0] == ' ') return false;
    value = parsed;
    return true;
}

// The fixed depth: 3 when the text is no number or below 1, at most MAX_SEARCH_DEPTH.
int32_t depthSetting(const std::string& text) {
    long value = 0;
    if (!wholeNumber(text, value) || value < 1) return 3;
    return static_cast<int32_t>(std::min<long>(value, MAX_SEARCH_DEPTH));
}

std::string trimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void copyResult(Tnode& result, const Tnode& r) {
    result.from  = r.from;
    result.to    = r.to;
    result.value = r.value;
    result.ply   = r.ply;
}

}  // namespace

void castlingStatus(Tnode& root) {
    const int32_t* b = root.board;
    for (int32_t colour = BLACK; colour <= WHITE; ++colour) {
        const int     first = colour == BLACK ? 0 : 56;
        const int32_t rook  = BLACK_ROOK + colour;
        uint8_t       status;
        if (b[first + 4] == BLACK_KING + colour && (b[first] == rook || b[first + 7] == rook)) {
            if (b[first] != rook)
                status = CASTLE_NO_QUEEN_SIDE;
            else if (b[first + 7] != rook)
                status = CASTLE_NO_KING_SIDE;
            else
                status = CASTLE_BOTH;
        } else {
            status = CASTLE_NONE;
        }
        (colour == BLACK ? root.blackCastling : root.whiteCastling) = status;
    }
}

Tnode thinkMove(int32_t colour, const int32_t* position) {
    eng&      e        = *engine;
    Settings& settings = e.host->settings;
    Tnode     result{};
    // Each completed iteration is reported when someone listens; only then does a search by depth read
    // the clock.
    using Clock                          = std::chrono::steady_clock;
    const uint64_t          nodesAtStart = e.nodeCount;
    const Clock::time_point reportStart  = e.reportIteration != nullptr ? Clock::now() : Clock::time_point{};
    const auto              report       = [&](const Tnode& r, int32_t depth) {
        if (e.reportIteration == nullptr) return;
        const int64_t ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - reportStart).count();
        e.reportIteration({depth, r.value, ms, e.nodeCount - nodesAtStart, r.from, r.to});
    };
    // 1. Low material: quiescence goes off for the rest of the run.
    if (e.blackMaterial < LOW_MATERIAL || e.whiteMaterial < LOW_MATERIAL) {
        e.host->notes("\nCHIUSURA");
        settings.fquiescenza = false;
    }
    // 2.
    GeneratorState& state = e.generators;
    state.clearHits();
    // 3.
    e.quiescence            = settings.fquiescenza;
    state.incrementalSearch = settings.incremental;
    state.sortMoves         = settings.ordinamento;
    // 4.
    e.maxDepth     = depthSetting(settings.maxProfondita);
    e.depthReached = e.maxDepth;
    // 5. The root starts zeroed, so its ply stamp is 0.
    Tnode* root     = new Tnode();
    root->value     = NO_VALUE;
    root->isCapture = 0;
    for (int s = 0; s < 64; ++s) root->board[s] = position[s];
    root->from = NO_MOVE;
    root->to   = NO_MOVE;
    castlingStatus(*root);
    root->value = ROOT_VALUE;
    // 6.
    int32_t depth = e.maxDepth;
    // 7. The root's own hits start the counts.
    for (int s = 0; s < 64; ++s) generateFromSquare(state, s, nullptr, 0, *root);
    // 8.
    e.timed                = false;
    const bool whiteToMove = colour == WHITE;
    bool       found       = false;
    if (settings.ID) {
        // 9.
        e.timed         = true;
        depth           = 2;
        settings.idtime = trimBlanks(settings.idtime);
        long seconds    = 0;
        if (settings.idtime == "auto" || !wholeNumber(settings.idtime, seconds)) {
            seconds = std::max<int32_t>(e.timeLeft / 60, 1);
            e.host->notes("\nestimated time: " + std::to_string(seconds));
        }
        seconds        = std::clamp<long>(seconds, 1, INT_MAX / 1000);
        e.limitHours   = 0;
        e.limitMinutes = 0;
        e.limitSeconds = static_cast<int32_t>(seconds);
        if (e.limitSeconds > 3600) {
            e.limitHours   = e.limitSeconds / 3600;
            e.limitSeconds = e.limitSeconds % 3600;
        }
        if (e.limitSeconds > 60) {
            e.limitMinutes = e.limitSeconds / 60;
            e.limitSeconds = e.limitSeconds % 60;
        }
        if (e.logGame)
            e.host->status("Estimated time: " + std::to_string(e.limitHours) + ":" +
                                   std::to_string(e.limitMinutes) + ":" + std::to_string(e.limitSeconds));
        // The search stops a margin before the limit so that the reply arrives within it.
        const int64_t limitMs =
            (static_cast<int64_t>(e.limitHours) * 3600 + e.limitMinutes * 60LL + e.limitSeconds) * 1000;
        e.searchStart = std::chrono::steady_clock::now();
        int64_t spent = 0;
        if (e.turnStart.time_since_epoch().count() != 0 && e.turnStart <= e.searchStart)
            spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(e.searchStart - e.turnStart).count();
        e.stopAtMs       = limitMs - std::max<int64_t>(limitMs / 20, 100) - spent;
        e.depthReached   = 0;
        while (e.thinking) {
            Tnode* r = alphaBeta(root, nullptr, nullptr, depth, whiteToMove);
            if (r != nullptr) {
                copyResult(result, *r);
                found = true;
                report(*r, depth);
                if (depth >= MAX_SEARCH_DEPTH) break;
            } else {
                --depth;
            }
            ++depth;
            if (e.depthReached < depth) e.depthReached = depth;
        }
    } else {
        // 10.
        Tnode* r = alphaBeta(root, nullptr, nullptr, depth, whiteToMove);
        if (r != nullptr) {
            copyResult(result, *r);
            found = true;
            report(*r, depth);
        }
    }
    // Without a finished iteration the engine still plays a move that keeps its king, when it has one.
    if (!found) {
        Tnode move{};
        if (firstSafeMove(colour, position, move)) {
            copyResult(result, move);
        } else {
            result.from = NO_RESULT_MOVE;
            result.to   = NO_RESULT_MOVE;
        }
    }
    // 11. The engine's castling goes on the game board here; ordinary moves are the caller's.
    const int32_t engineColour = settings.black_checked ? BLACK : WHITE;
    if (result.from == KING_SIDE_CASTLING || result.from == QUEEN_SIDE_CASTLING) {
        {
            std::unique_lock<std::mutex> lock;
            if (e.host->boardLock != nullptr) lock = std::unique_lock<std::mutex>(*e.host->boardLock);
            castleOnBoard(gameBoard, engineColour, result.from == KING_SIDE_CASTLING);
        }
        e.lastPawnFrom = -1;
    } else if (result.from < 64 && position[result.from] == colour) {
        e.lastPawnFrom = result.from;
        e.lastPawnTo   = result.to;
    } else {
        e.lastPawnFrom = -1;
    }
    // 12.
    delete root;
    e.turnStart = {};
    // 14.
    if (e.logGame && e.host->writeGameLog != nullptr) e.host->writeGameLog(gameBoard, "Tarn");
    // 13.
    return result;
}
