#include "protocol/uciDoor.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "board/squareSets.h"
#include "board/tnode.h"
#include "engine/evaluate.h"
#include "engine/settings.h"
#include "engine/timeBudget.h"
#include "engine/uchessEngine.h"
#include "protocol/Uwinboard.h"
#include "protocol/computerMove.h"
#include "protocol/moveInput.h"
#include "protocol/thinkingOutput.h"
#include "protocol/uciPosition.h"
#include "view/uchess.h"

namespace {

const char* const ID_NAME       = "id name Tarn " TARN_VERSION;
const char* const ID_AUTHOR     = "id author tarn developers";
const char* const UCI_OK        = "uciok";
const char* const READY_OK      = "readyok";
const char* const BEST_MOVE     = "bestmove ";
const char* const NO_MOVE_TEXT  = "0000";  // UCI's null move: the side to move has none
const char* const INFO_STRING   = "info string ";
const char* const STARTPOS      = "startpos";
const char* const QUIESCENCE    = "Quiescence";
constexpr size_t  LONGEST_LINE  = 64 * 1024;  // some 13000 moves; anything longer is refused
constexpr size_t  QUOTED_LENGTH = 80;         // of a refused line quoted back
// The time of a search that only stop, a node count or a depth ends: far beyond any game.
constexpr int64_t                   UNLIMITED_MS = int64_t{1} << 40;
constexpr std::chrono::milliseconds STOP_REPEAT{1};  // how often a stop is repeated until the search ends

// The evaluation weights as spin options, named for people; their range holds the defaults of the
// command line too.
constexpr int32_t WEIGHT_MIN = -100000, WEIGHT_MAX = 100000;
struct WeightOption {
    const char* name;
    std::string Settings::*field;
};
// clang-format off
const WeightOption WEIGHT_OPTIONS[] = {
    {"Material",       &Settings::pesomateriale},
    {"Mobility",       &Settings::pesomobilita},
    {"Space",          &Settings::pesospazio},
    {"Development",    &Settings::pesosviluppo},
    {"Pawn structure", &Settings::pesostrpedonale},
    {"King safety",    &Settings::pesoking},
    {"Doubled pawn",   &Settings::pesodoppiato},
    {"Isolated pawn",  &Settings::pesoisolato},
    {"Backward pawn",  &Settings::pesoarretrato},
    {"Passed pawn",    &Settings::pesopassato},
};
// clang-format on

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream       stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::string joined(const std::vector<std::string>& words, size_t first, size_t end) {
    std::string text;
    for (size_t i = first; i < end && i < words.size(); ++i) text += (text.empty() ? "" : " ") + words[i];
    return text;
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A line as it may be quoted back: at most QUOTED_LENGTH characters.
std::string shortened(const std::string& line) {
    return line.size() <= QUOTED_LENGTH ? line : line.substr(0, QUOTED_LENGTH) + "...";
}

// A game as the client states it: where it starts and the moves since, as normalised texts.
struct GameRecord {
    std::string              start;  // "startpos" or "fen" and the FEN's fields
    std::vector<std::string> moves;
};

// What a "position" command asks for, checked in full before anything changes.
struct PositionRequest {
    GameRecord  game;
    UciPosition startPosition;
    UciPosition position;  // after all the moves
};

// The limits of one "go".
struct GoRequest {
    int64_t  clock[2]     = {-1, -1};  // wtime/btime by colour; -1 when not given
    int64_t  increment[2] = {0, 0};
    int32_t  movesToGo    = 0;
    int64_t  moveTime     = -1;
    int32_t  depth        = 0;
    uint64_t nodes        = 0;
    bool     infinite     = false;
};

class UciDoor;
UciDoor* activeDoor = nullptr;  // the door whose search reports its iterations
void     reportUciIteration(const IterationReport& report);

class UciDoor {
public:
    explicit UciDoor(Twinboard& loop) : loop_(loop), form_(*loop.form), base_(form_.settings) {
        activeDoor              = this;
        engine->reportIteration = &reportUciIteration;
    }
    ~UciDoor() {
        finishSearch();
        if (engine->reportIteration == &reportUciIteration) engine->reportIteration = nullptr;
        activeDoor = nullptr;
    }
    UciDoor(const UciDoor&)            = delete;
    UciDoor& operator=(const UciDoor&) = delete;

    void run();
    void report(const IterationReport& report);

private:
    using Handler = void (UciDoor::*)(const std::vector<std::string>& words, const std::string& line);
    struct Row {
        const char* command;
        bool        waitsForSearch;  // changes what a running search reads: the search ends first
        Handler     handler;
    };
    static const Row COMMAND_TABLE[];

    void send(const std::string& line) { loop_.sendVerbatim(line); }
    void refuse(const std::string& what) { send(INFO_STRING + what); }

    void doUci(const std::vector<std::string>&, const std::string&);
    void doNothing(const std::vector<std::string>&, const std::string&) {}
    void doIsReady(const std::vector<std::string>&, const std::string&) { send(READY_OK); }
    void doSetOption(const std::vector<std::string>& words, const std::string& line);
    void doNewGame(const std::vector<std::string>&, const std::string&);
    void doPosition(const std::vector<std::string>& words, const std::string& line);
    void doGo(const std::vector<std::string>& words, const std::string& line);
    void doStop(const std::vector<std::string>&, const std::string&) { finishSearch(); }

    bool        readPosition(const std::vector<std::string>& words, PositionRequest& request);
    void        adopt(const PositionRequest& request);
    void        replay(const PositionRequest& request);
    void        showOnBoards(const UciPosition& position);
    GoRequest   readGo(const std::vector<std::string>& words);
    void        setLimits(const GoRequest& go);
    void        think();
    std::string bestMove(const std::string& reply);
    std::string moveOfReport(const IterationReport& report) const;
    void        requestStop();
    void        finishSearch();

    Twinboard&     loop_;
    TForm1&        form_;
    const Settings base_;  // the command line's settings: a bare "go" searches by them

    // The game Tarn's boards hold (`known`): `game` ends in `current`. `pending` is the opponent's
    // move that the next "go" hands to the move input, `target` the position after it.
    bool        known_ = false;
    GameRecord  game_;
    UciPosition current_{};
    std::string pending_;
    UciPosition target_{};
    int32_t     tarnColour_ = -1;  // the side Tarn plays in this game, -1 before its first "go"

    // The running search.
    std::thread             worker_;
    std::atomic<bool>       stopRequested_{false};
    std::atomic<bool>       searchDone_{false};
    std::mutex              stopMutex_;
    std::condition_variable stopped_;
    bool                    waitForStop_ = false;  // "go infinite": bestmove only after "stop"
    int32_t                 depthLimit_  = 0;      // a search by time ends after this depth; 0: none
};

void reportUciIteration(const IterationReport& report) {
    if (activeDoor != nullptr) activeDoor->report(report);
}

// clang-format off
const UciDoor::Row UciDoor::COMMAND_TABLE[] = {
    {"uci",        false, &UciDoor::doUci},
    {"debug",      false, &UciDoor::doNothing},
    {"isready",    false, &UciDoor::doIsReady},
    {"setoption",  true,  &UciDoor::doSetOption},
    {"register",   false, &UciDoor::doNothing},
    {"ucinewgame", true,  &UciDoor::doNewGame},
    {"position",   true,  &UciDoor::doPosition},
    {"go",         true,  &UciDoor::doGo},
    {"stop",       false, &UciDoor::doStop},
    {"ponderhit",  false, &UciDoor::doNothing},
};
// clang-format on

void UciDoor::run() {
    doUci({}, UCI_COMMAND);
    std::string line;
    while (loop_.readCommand(line)) {
        if (line.size() > LONGEST_LINE) {
            refuse("refused a line of " + std::to_string(line.size()) + " characters: " + shortened(line));
            continue;
        }
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) continue;
        if (words[0] == "quit") break;
        const Row* row = nullptr;
        for (const Row& r : COMMAND_TABLE)
            if (words[0] == r.command) row = &r;
        if (row == nullptr) {
            refuse("unknown command: " + shortened(line));
            continue;
        }
        if (row->waitsForSearch) finishSearch();
        (this->*row->handler)(words, line);
    }
    finishSearch();
}

void UciDoor::doUci(const std::vector<std::string>&, const std::string&) {
    send(ID_NAME);
    send(ID_AUTHOR);
    for (const WeightOption& option : WEIGHT_OPTIONS) {
        int32_t value = 0;
        parseInteger(base_.*option.field, value);
        send(std::string("option name ") + option.name + " type spin default " + std::to_string(value) +
             " min " + std::to_string(std::min(WEIGHT_MIN, value)) + " max " +
             std::to_string(std::max(WEIGHT_MAX, value)));
    }
    send(std::string("option name ") + QUIESCENCE + " type check default " +
         (base_.fquiescenza ? "true" : "false"));
    send(UCI_OK);
}

void UciDoor::doSetOption(const std::vector<std::string>& words, const std::string& line) {
    // setoption name <name, maybe several words> value <value>
    const auto valueAt = std::find(words.begin(), words.end(), "value") - words.begin();
    if (words.size() < 3 || words[1] != "name") {
        refuse("refused: " + shortened(line) + " (setoption name <name> value <value>)");
        return;
    }
    const std::string name  = lowerCase(joined(words, 2, static_cast<size_t>(valueAt)));
    const std::string value = joined(words, static_cast<size_t>(valueAt) + 1, words.size());
    if (name == lowerCase(QUIESCENCE)) {
        if (value != "true" && value != "false") {
            refuse("refused: " + std::string(QUIESCENCE) + " takes true or false, not " + shortened(value));
            return;
        }
        form_.settings.fquiescenza = value == "true";
        return;
    }
    for (const WeightOption& option : WEIGHT_OPTIONS) {
        if (name != lowerCase(option.name)) continue;
        int32_t current = 0, wanted = 0;
        parseInteger(base_.*option.field, current);
        const int32_t low = std::min(WEIGHT_MIN, current), high = std::max(WEIGHT_MAX, current);
        if (!parseInteger(value, wanted) || wanted < low || wanted > high) {
            refuse("refused: " + std::string(option.name) + " takes a whole number from " +
                   std::to_string(low) + " to " + std::to_string(high) + ", not " + shortened(value));
            return;
        }
        form_.settings.*option.field = std::to_string(wanted);
        return;
    }
    refuse("refused: no option named " + shortened(joined(words, 2, static_cast<size_t>(valueAt))));
}

// A new game as "new" starts one: the initial position, move count 0, the engine's game state reset.
void UciDoor::doNewGame(const std::vector<std::string>&, const std::string&) {
    form_.New2Click();
    known_ = true;
    game_  = {STARTPOS, {}};
    std::string error;
    parseFen(START_FEN, current_, error);
    target_ = current_;
    pending_.clear();
    tarnColour_ = -1;
}

bool UciDoor::readPosition(const std::vector<std::string>& words, PositionRequest& request) {
    const auto  movesAt = static_cast<size_t>(std::find(words.begin(), words.end(), "moves") - words.begin());
    std::string error;
    if (words.size() >= 2 && words[1] == STARTPOS && movesAt == 2) {
        parseFen(START_FEN, request.startPosition, error);
        request.game.start = STARTPOS;
    } else if (words.size() >= 2 && words[1] == "fen") {
        const std::string fen = joined(words, 2, movesAt);
        if (!parseFen(fen, request.startPosition, error)) {
            refuse("refused the FEN " + shortened(fen) + ": " + error);
            return false;
        }
        request.game.start = "fen " + fen;
    } else {
        refuse("refused: " + shortened(joined(words, 0, words.size())) +
               " (position startpos|fen <FEN> [moves <move> ...])");
        return false;
    }
    request.position = request.startPosition;
    for (size_t i = movesAt + 1; i < words.size(); ++i) {
        UciMove move{};
        if (!parseMove(request.position, words[i], move, error)) {
            refuse("refused the position: move " + std::to_string(i - movesAt) + ": " + shortened(error));
            return false;
        }
        makeMove(request.position, move);
        request.game.moves.push_back(moveText(move));
    }
    return true;
}

void UciDoor::doPosition(const std::vector<std::string>& words, const std::string&) {
    PositionRequest request;
    if (readPosition(words, request)) adopt(request);
}

// A position that continues the game on Tarn's boards by one opponent move (or by none) only waits
// for "go", which hands the move to the move input as the xboard loop does; the state the engine
// carries between moves stays its own. Any other position starts a new game.
void UciDoor::adopt(const PositionRequest& request) {
    const std::vector<std::string>& now  = request.game.moves;
    const std::vector<std::string>& then = game_.moves;
    const bool sameGame = known_ && request.game.start == game_.start && now.size() >= then.size() &&
                          now.size() <= then.size() + 1 && std::equal(then.begin(), then.end(), now.begin());
    const bool sameColour = tarnColour_ == -1 || tarnColour_ == request.position.sideToMove;
    if (sameGame && sameColour) {
        pending_ = now.size() > then.size() ? now.back() : std::string();
        target_  = request.position;
        return;
    }
    replay(request);
}

void UciDoor::showOnBoards(const UciPosition& position) {
    {
        std::lock_guard<std::mutex> lock(form_.boardMutex);
        for (int s = 0; s < 64; ++s)
            form_.cell(s / 8 + 1, s % 8 + 1) = static_cast<uint8_t>(position.board[s]);
    }
    form_.boardToNode();
}

// A new game from the request's start, its moves but the last made on the boards. The moves of the
// side to move at the end, Tarn's side, count as Tarn's own: its move count, lost castling, last pawn
// move and repetition texts follow them as if it had played them. The last move, the opponent's, is
// left for "go".
void UciDoor::replay(const PositionRequest& request) {
    form_.New2Click();
    const int32_t tarn = request.position.sideToMove;
    UciPosition   p    = request.startPosition;
    // A double step just before the start counts as Tarn's last pawn move when it was Tarn's.
    if (p.enPassant >= 0 && 1 - p.sideToMove == tarn) {
        const int32_t ahead  = tarn == WHITE ? -8 : 8;
        engine->lastPawnFrom = p.enPassant - ahead;
        engine->lastPawnTo   = p.enPassant + ahead;
    }
    const std::vector<std::string>& moves = request.game.moves;
    std::string                     opponentText;
    bool                            tarnMoved = false;
    for (size_t i = 0; i + 1 < moves.size(); ++i) {
        UciMove     move{};
        std::string error;
        parseMove(p, moves[i], move, error);
        const int32_t piece = p.board[move.from];
        // The move as the move input and the computer move write it.
        std::string text = squareText(move.from) + squareText(move.to);
        if (isCastling(p, move.from, move.to)) text = move.to > move.from ? KING_SIDE_TEXT : QUEEN_SIDE_TEXT;
        if (p.sideToMove == tarn) {
            tarnMoved = true;
            ++engine->moveCount;
            if (kindOf(piece) == KIND_KING || kindOf(piece) == KIND_ROOK)
                engine->generators.castlingLost = true;
            engine->lastPawnFrom = kindOf(piece) == KIND_PAWN ? move.from : -1;
            engine->lastPawnTo   = move.to;
            countRepetition(text, opponentText);
        } else {
            opponentText = text + (move.promotes ? std::string(1, PIECE_LETTERS[move.placed | 1]) : "");
        }
        makeMove(p, move);
    }
    showOnBoards(p);
    engine->castlingRights = p.castling;
    // The low-material switch reads the material of Tarn's last search: here, of the position it left.
    if (tarnMoved) engine->material = materialTerm(boardSetsOf(p.board), engine->weights).totals;

    known_      = true;
    game_       = {request.game.start, {moves.begin(), moves.end() - (moves.empty() ? 0 : 1)}};
    current_    = p;
    pending_    = moves.empty() ? std::string() : moves.back();
    target_     = request.position;
    tarnColour_ = tarn;
}

GoRequest UciDoor::readGo(const std::vector<std::string>& words) {
    GoRequest go;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "infinite") {
            go.infinite = true;
            continue;
        }
        if (word == "ponder") continue;
        int64_t    number      = 0;
        const bool takesNumber = word == "wtime" || word == "btime" || word == "winc" || word == "binc" ||
                                 word == "movestogo" || word == "movetime" || word == "depth" ||
                                 word == "nodes" || word == "mate";
        if (!takesNumber) {
            refuse("go: ignored " + shortened(word));
            continue;
        }
        if (i + 1 >= words.size() || !parseInteger(words[i + 1], number)) {
            refuse("go: ignored " + word + " without a whole number");
            continue;
        }
        ++i;
        const int64_t positive = std::max<int64_t>(number, 0);
        if (word == "wtime") go.clock[WHITE] = positive;
        if (word == "btime") go.clock[BLACK] = positive;
        if (word == "winc") go.increment[WHITE] = positive;
        if (word == "binc") go.increment[BLACK] = positive;
        if (word == "movestogo") go.movesToGo = static_cast<int32_t>(std::min<int64_t>(positive, 1000));
        if (word == "movetime") go.moveTime = positive;
        if (word == "depth") go.depth = static_cast<int32_t>(std::clamp<int64_t>(number, 1, 1000));
        if (word == "nodes") go.nodes = static_cast<uint64_t>(positive);
    }
    return go;
}

// The mode of the search: a depth alone is the fixed-depth search of "sd"; every other limit is a
// search by time, which a node count, a depth reached or "stop" may end sooner.
void UciDoor::setLimits(const GoRequest& go) {
    Settings&     s      = form_.settings;
    const int32_t colour = target_.sideToMove;
    s.ID                 = base_.ID;
    s.deep               = base_.deep;
    s.idtime             = base_.idtime;
    s.maxProfondita      = base_.maxProfondita;
    s.moveTimeMs         = 0;
    s.nodeLimit          = go.nodes;
    depthLimit_          = 0;
    const bool timeGiven = go.moveTime >= 0 || go.clock[colour] >= 0;
    if (!timeGiven && !go.infinite && go.nodes == 0) {
        if (go.depth > 0) {
            s.ID            = false;
            s.deep          = true;
            s.maxProfondita = std::to_string(go.depth);
        }
        return;  // a bare "go" searches as the command line says
    }
    int64_t moveTime = UNLIMITED_MS;
    if (!go.infinite && go.moveTime >= 0)
        moveTime = go.moveTime;
    else if (!go.infinite && go.clock[colour] >= 0)
        moveTime = clockBudgetMs(go.clock[colour], go.increment[colour], go.movesToGo);
    s.ID   = true;
    s.deep = false;
    // 0 would read as no time given: an empty clock makes Tarn move at once.
    s.moveTimeMs = std::max<int64_t>(moveTime, 1);
    depthLimit_  = go.depth;
}

void UciDoor::doGo(const std::vector<std::string>& words, const std::string&) {
    // Without a position the game starts from the initial one; a second "go" without one asks Tarn to
    // play the other side, whose moves so far it then takes as its own.
    if (!known_ || (tarnColour_ != -1 && tarnColour_ != target_.sideToMove)) {
        std::vector<std::string> words = wordsOf("position " + (known_ ? game_.start : STARTPOS));
        words.push_back("moves");
        if (known_) words.insert(words.end(), game_.moves.begin(), game_.moves.end());
        if (known_ && !pending_.empty()) words.push_back(pending_);
        PositionRequest request;
        if (!readPosition(words, request)) return;
        replay(request);
    }
    const GoRequest go = readGo(words);
    setLimits(go);
    tarnColour_                  = target_.sideToMove;
    form_.settings.white_checked = tarnColour_ == WHITE;
    form_.settings.black_checked = tarnColour_ == BLACK;
    waitForStop_                 = go.infinite;
    stopRequested_               = false;
    searchDone_                  = false;
    engine->turnStart            = std::chrono::steady_clock::now();
    worker_                      = std::thread(&UciDoor::think, this);
}

// The search thread: the opponent's move and Tarn's reply through the move input, then bestmove.
void UciDoor::think() {
    const std::string reply = answerMove(form_, pending_);
    if (waitForStop_) {
        std::unique_lock<std::mutex> lock(stopMutex_);
        stopped_.wait(lock, [this] { return stopRequested_.load(); });
    }
    send(BEST_MOVE + bestMove(reply));
    searchDone_ = true;
}

// The reply in the client's notation, and the game record moved on by both moves. A reply that the
// rules refuse, or boards that no longer show the game, leave the game unknown: the next position
// starts afresh.
std::string UciDoor::bestMove(const std::string& reply) {
    if (!pending_.empty()) game_.moves.push_back(pending_);
    pending_.clear();
    current_ = target_;
    if (reply.empty() || reply == "-") return NO_MOVE_TEXT;
    std::string text = lowerCase(reply);
    if (reply == KING_SIDE_TEXT || reply == QUEEN_SIDE_TEXT) {
        const CastlingSquares c = castlingSquares(current_.sideToMove, reply == KING_SIDE_TEXT);
        text                    = squareName(c.kingFrom) + squareName(c.kingTo);
    }
    UciMove     move{};
    std::string error;
    if (parseMove(current_, text, move, error)) {
        makeMove(current_, move);
        text = moveText(move);
        game_.moves.push_back(text);
        known_ = std::equal(current_.board, current_.board + 64, gameBoard);
    } else {
        known_ = false;
    }
    target_ = current_;
    return text;
}

std::string UciDoor::moveOfReport(const IterationReport& report) const {
    const int32_t colour = target_.sideToMove;
    if (report.from == KING_SIDE_CASTLING || report.from == QUEEN_SIDE_CASTLING) {
        const CastlingSquares c = castlingSquares(colour, report.from == KING_SIDE_CASTLING);
        return squareName(c.kingFrom) + squareName(c.kingTo);
    }
    if (report.from > 63 || report.to > 63) return NO_MOVE_TEXT;
    const bool promotes = gameBoard[report.from] == BLACK_PAWN + colour && (report.to < 8 || report.to >= 56);
    return squareName(report.from) + squareName(report.to) + (promotes ? "q" : "");
}

// On the search thread, after each completed iteration.
void UciDoor::report(const IterationReport& report) {
    const SideScore score =
        sideScore(report.value, report.depth, target_.sideToMove, engine->weights.material);
    const int64_t  ms  = std::max<int64_t>(report.elapsedMs, 0);
    const uint64_t nps = report.nodes * 1000 / static_cast<uint64_t>(std::max<int64_t>(ms, 1));
    send("info depth " + std::to_string(report.depth) +
         (score.mate ? " score mate " + std::to_string(score.mateMoves)
                     : " score cp " + std::to_string(score.centipawns)) +
         " time " + std::to_string(ms) + " nodes " + std::to_string(report.nodes) + " nps " +
         std::to_string(nps) + " pv " + moveOfReport(report));
    if (stopRequested_ || (depthLimit_ > 0 && report.depth >= depthLimit_)) engine->thinking = false;
}

void UciDoor::requestStop() {
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        stopRequested_ = true;
    }
    stopped_.notify_all();
    engine->thinking = false;
}

// Ends a running search, which sends its bestmove, and waits for its thread. The move input raises
// `thinking` as the search starts, so a stop that comes before that is repeated until the thread ends.
void UciDoor::finishSearch() {
    if (!worker_.joinable()) return;
    requestStop();
    while (!searchDone_) {
        engine->thinking = false;
        std::this_thread::sleep_for(STOP_REPEAT);
    }
    worker_.join();
}

}  // namespace

void runUciDoor(Twinboard& loop) {
    UciDoor door(loop);
    door.run();
}
