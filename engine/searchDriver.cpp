#include "engine/searchDriver.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>

#include "engine/alphaBeta.h"
#include "engine/gameOver.h"
#include "engine/timeBudget.h"
#include "engine/uchessEngine.h"
#include "movegen/generators.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t DEFAULT_DEPTH     = 3;  // a fixed depth that is no number, or below 1
constexpr int32_t FIRST_TIMED_DEPTH = 2;

const char* const LOW_MATERIAL_NOTE = "\nCHIUSURA";  // "closing": quiescence goes off for good
const char* const ESTIMATED_NOTE    = "\nestimated time: ";
const char* const ESTIMATED_STATUS  = "Estimated time: ";
const char* const GAME_LOG_TITLE    = "Tarn";

// The fixed depth: DEFAULT_DEPTH when the text is no number or below 1, at most MAX_SEARCH_DEPTH.
int32_t depthSetting(const std::string& text) {
    long value = 0;
    if (!wholeNumber(text, value) || value < 1) return DEFAULT_DEPTH;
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

// Reports each completed iteration when someone listens; only then does a search by depth read the
// clock.
class IterationReporter {
public:
    explicit IterationReporter(eng& e)
        : e_(e),
          nodesAtStart_(e.nodeCount),
          start_(e.reportIteration != nullptr ? Clock::now() : Clock::time_point{}) {}
    void operator()(const Tnode& r, int32_t depth) const {
        if (e_.reportIteration == nullptr) return;
        const int64_t ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
        e_.reportIteration({depth, r.value, ms, e_.nodeCount - nodesAtStart_, r.from, r.to});
    }

private:
    eng&              e_;
    uint64_t          nodesAtStart_;
    Clock::time_point start_;
};

// Steps 1 to 4: the settings this search runs with, and counters that start from zero.
void prepareSearch(eng& e, Settings& settings) {
    // 1. Low material: quiescence goes off for the rest of the run.
    if (e.blackMaterial < LOW_MATERIAL || e.whiteMaterial < LOW_MATERIAL) {
        e.host->notes(LOW_MATERIAL_NOTE);
        settings.fquiescenza = false;
    }
    // 2. The hit counts start from zero.
    GeneratorState& state = e.generators;
    state.clearHits();
    // 3. Take the switches of the search.
    e.quiescence            = settings.fquiescenza;
    state.incrementalSearch = settings.incremental;
    state.sortMoves         = settings.ordinamento;
    // 4. Take the fixed depth.
    e.maxDepth     = depthSetting(settings.maxProfondita);
    e.depthReached = e.maxDepth;
}

// Step 5: the root on the position, its castling bytes from its board. It starts zeroed, so its ply
// stamp is 0.
Tnode* newRoot(const int32_t* position) {
    Tnode* root     = new Tnode();
    root->value     = NO_VALUE;
    root->isCapture = 0;
    for (int s = 0; s < 64; ++s) root->board[s] = position[s];
    root->from = NO_MOVE;
    root->to   = NO_MOVE;
    castlingStatus(*root);
    root->value = ROOT_VALUE;
    return root;
}

// Steps 9.2 to 9.6: the time per move into the engine's limit fields, and the clock started.
void startClock(eng& e, Settings& settings) {
    // 9.2 The time text is kept trimmed.
    settings.idtime = trimBlanks(settings.idtime);
    // 9.3 The limit, from the text or from the clock; the time spent on this move so far counts too.
    e.searchStart = Clock::now();
    int64_t spent = 0;
    if (e.turnStart.time_since_epoch().count() != 0 && e.turnStart <= e.searchStart)
        spent = std::chrono::duration_cast<std::chrono::milliseconds>(e.searchStart - e.turnStart).count();
    const TimeBudget budget = timeBudget(settings.idtime, e.timeLeft, spent, settings.moveTimeMs, e.clockMs);
    if (budget.estimated) e.host->notes(ESTIMATED_NOTE + std::to_string(budget.estimatedSeconds));
    // 9.4 The limit split into hours, minutes and seconds.
    e.limitHours   = budget.hours;
    e.limitMinutes = budget.minutes;
    e.limitSeconds = budget.seconds;
    e.stopAtMs     = budget.stopAtMs;
    e.stopAtNode   = settings.nodeLimit > 0 ? e.nodeCount + settings.nodeLimit : 0;
    e.clockPhase   = e.nodeCount % CLOCK_INTERVAL;
    // 9.5 Debug runs show the limit.
    if (e.logGame)
        e.host->status(ESTIMATED_STATUS + std::to_string(e.limitHours) + ":" +
                       std::to_string(e.limitMinutes) + ":" + std::to_string(e.limitSeconds));
    // 9.6 No depth is reached yet.
    e.depthReached = 0;
}

// Step 9.7: iterations at depth 2, 3, ... until the clock stops one (or MAX_SEARCH_DEPTH is done). The
// stopped iteration returns none; the result keeps the last completed one. True when one completed.
bool deepen(eng& e, Tnode* root, bool whiteToMove, Tnode& result, const IterationReporter& report) {
    int32_t depth = FIRST_TIMED_DEPTH;
    bool    found = false;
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
    return found;
}

// True when the result's move may not be played on `position`: it leaves the king of `colour` to be
// taken, or castles out of check or without the right. Only the squares the move empties and fills
// matter to that, so a promotion reads as a pawn. The board is looked at alone: no list or counter
// changes, so a legal move leaves the next search as it was.
bool unplayable(int32_t colour, const int32_t* position, const Tnode& result) {
    const bool castling = result.from == KING_SIDE_CASTLING || result.from == QUEEN_SIDE_CASTLING;
    if (!castling && (result.from > 63 || result.to > 63)) return false;  // no move
    int32_t after[64];
    for (int s = 0; s < 64; ++s) after[s] = position[s];
    if (castling) {
        const bool kingSide = result.from == KING_SIDE_CASTLING;
        if ((engine->castlingRights & castlingRight(colour, kingSide)) == 0 || kingAttacked(colour, position))
            return true;
        castleOnBoard(after, colour, kingSide);
    } else {
        after[result.to]   = after[result.from];
        after[result.from] = EMPTY;
    }
    return kingAttacked(colour, after);
}

// Step 10: one search at the fixed depth. Depth 1 does not look at the replies, so the move it chooses
// may leave the king to be taken (a pinned piece, a king stepping into check); only then is the position
// searched again at depth 2, where the reply that takes the king shows.
bool searchByDepth(eng& e, Tnode* root, int32_t colour, const int32_t* position, Tnode& result,
                   const IterationReporter& report) {
    int32_t depth = e.maxDepth;
    Tnode*  r     = alphaBeta(root, nullptr, nullptr, depth, colour == WHITE);
    if (r != nullptr && depth < FIRST_TIMED_DEPTH && unplayable(colour, position, *r)) {
        depth          = FIRST_TIMED_DEPTH;
        e.maxDepth     = depth;
        e.depthReached = depth;
        root->value    = ROOT_VALUE;
        r              = alphaBeta(root, nullptr, nullptr, depth, colour == WHITE);
    }
    if (r == nullptr) return false;
    copyResult(result, *r);
    report(*r, depth);
    return true;
}

// Without a finished iteration the engine still plays a move that keeps its king, when it has one.
void fallbackMove(int32_t colour, const int32_t* position, Tnode& result) {
    Tnode move{};
    if (firstSafeMove(colour, position, move)) {
        copyResult(result, move);
    } else {
        result.from = NO_RESULT_MOVE;
        result.to   = NO_RESULT_MOVE;
    }
}

// Step 11: the engine's castling goes on the game board here, ordinary moves are the caller's; the
// engine's last pawn move is kept for the opponent's en passant.
void recordEngineMove(eng& e, const Settings& settings, int32_t colour, const int32_t* position,
                      const Tnode& result) {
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
}

}  // namespace

void castlingStatus(Tnode& root) {
    const int32_t* b = root.board;
    for (int32_t colour = BLACK; colour <= WHITE; ++colour) {
        const CastlingSquares queenSide = castlingSquares(colour, false);
        const CastlingSquares kingSide  = castlingSquares(colour, true);
        const int32_t         rook      = BLACK_ROOK + colour;
        const bool            queenRook = b[queenSide.rookFrom] == rook;
        const bool            kingRook  = b[kingSide.rookFrom] == rook;
        uint8_t               status;
        if (b[kingSide.kingFrom] == BLACK_KING + colour && (queenRook || kingRook)) {
            if (!queenRook)
                status = CASTLE_NO_QUEEN_SIDE;
            else if (!kingRook)
                status = CASTLE_NO_KING_SIDE;
            else
                status = CASTLE_BOTH;
        } else {
            status = CASTLE_NONE;
        }
        // A wing the game's rights no longer give is refused whatever the board shows.
        (colour == BLACK ? root.blackCastling : root.whiteCastling) =
            withRights(status, colour, engine->castlingRights);
    }
}

Tnode thinkMove(int32_t colour, const int32_t* position) {
    eng&                    e        = *engine;
    Settings&               settings = e.host->settings;
    const IterationReporter report(e);
    Tnode                   result{};
    // 1.-4. Low-material switch, hit counts, switches and the fixed depth.
    prepareSearch(e, settings);
    // 5. Build the root on the position.
    Tnode* root = newRoot(position);
    // 6. The fixed depth (e.maxDepth) is the depth searched by depth.
    // 7. The root's own hits start the counts.
    for (int s = 0; s < 64; ++s) generateFromSquare(e.generators, s, nullptr, 0, *root);
    // 8. By depth unless the time mode says otherwise.
    e.timed                = false;
    const bool whiteToMove = colour == WHITE;
    bool       found       = false;
    if (settings.ID) {
        // 9. By time: deepen from depth 2 until the time per move runs out.
        e.timed = true;
        startClock(e, settings);
        found = deepen(e, root, whiteToMove, result, report);
    } else {
        // 10. By depth: one search at the fixed depth.
        found = searchByDepth(e, root, colour, position, result, report);
    }
    // A move that may not be played is never handed back: every search from depth 2 sees the reply that
    // takes the king, so this is a side without a legal move, which gets none.
    if (!found || unplayable(colour, position, result)) fallbackMove(colour, position, result);
    // 11. Record the engine's move: its castling on the game board, its pawn squares.
    recordEngineMove(e, settings, colour, position, result);
    // 12. Release the root. The turn is over: the next one's start is unknown until the protocol sets it.
    delete root;
    e.turnStart = {};
    // 13. Debug runs log the game board.
    if (e.logGame && e.host->writeGameLog != nullptr) e.host->writeGameLog(gameBoard, GAME_LOG_TITLE);
    // 14. Hand the result to the caller.
    return result;
}
