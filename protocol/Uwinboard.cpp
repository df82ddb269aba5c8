#include "protocol/Uwinboard.h"

#include <cctype>
#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>

#include "board/tnode.h"
#include "engine/settings.h"
#include "engine/uchessEngine.h"
#include "protocol/fenFile.h"
#include "protocol/gameLog.h"
#include "protocol/moveInput.h"
#include "protocol/thinkingOutput.h"
#include "protocol/uciDoor.h"
#include "view/uchess.h"

Twinboard* winboard = nullptr;

namespace {

const char* const UNKNOWN_COMMAND    = "Error (unknown command): ";
const char* const TRACE_IN           = "\r\nINPUT:";
const char* const TRACE_OUT          = "\r\nOUTPUT: ";
const char* const PONG               = "pong ";
const char* const DRAW_OFFER         = "offer draw";
const char* const MOVE               = "move ";
const char* const WHITE_MATES        = "1-0 {White mates}";
const char* const BLACK_MATES        = "0-1 {Black mates}";
const char* const STALEMATE          = "1/2-1/2 {Stalemate}";
const char* const DRAW_BY_REPETITION = "1/2-1/2 {Draw by repetition}";
constexpr size_t  KEPT_LINE_CAPACITY = 4096;  // far beyond any command a front end sends

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

void writeGameLog(const int32_t* board, const char* title) {
    logPosition(board, title);
}

}  // namespace

std::string firstWord(const std::string& line) {
    const auto blank = line.find(' ');
    return blank == std::string::npos ? std::string() : line.substr(0, blank);
}

std::string argumentOf(const std::string& line) {
    const auto blank = line.find(' ');
    return blank == std::string::npos ? std::string() : line.substr(blank + 1);
}

// Tried top to bottom; the first match acts, so the order is behaviour.
// clang-format off
const Twinboard::Row Twinboard::COMMAND_TABLE[] = {
    {Test::Prefix,          "result",   nullptr,                 &Twinboard::doResult},
    {Test::Line,            "hard",     nullptr,                 &Twinboard::doNothing},
    {Test::LineOrFirstWord, "otim",     nullptr,                 &Twinboard::doNothing},
    {Test::FirstWord,       "load",     nullptr,                 &Twinboard::doLoad},
    {Test::FirstWord,       "st",       nullptr,                 &Twinboard::doSt},
    {Test::FirstWord,       "ping",     nullptr,                 &Twinboard::doPing},
    {Test::FirstWord,       "sd",       nullptr,                 &Twinboard::doSd},
    {Test::Line,            "post",     nullptr,                 &Twinboard::doPost},
    {Test::Line,            "nopost",   nullptr,                 &Twinboard::doNopost},
    {Test::Line,            "edit",     nullptr,                 &Twinboard::doEdit},
    {Test::Line,            "c",        nullptr,                 &Twinboard::doBlackPieces},
    {Test::Line,            "#",        nullptr,                 &Twinboard::doClearBoard},
    {Test::Line,            ".",        nullptr,                 &Twinboard::doLeaveEdit},
    {Test::Custom,          "",         &Twinboard::isPlacement, &Twinboard::doPlacePiece},  // edit mode only
    {Test::Line,            "easy",     nullptr,                 &Twinboard::doNothing},
    {Test::Line,            "draw",     nullptr,                 &Twinboard::doDraw},
    {Test::Prefix,          "time",     nullptr,                 &Twinboard::doTime},
    {Test::Line,            "xboard",   nullptr,                 &Twinboard::doXboard},
    {Test::Line,            "white",    nullptr,                 &Twinboard::doWhite},
    {Test::Line,            "black",    nullptr,                 &Twinboard::doBlack},
    {Test::Line,            "computer", nullptr,                 &Twinboard::doNothing},
    {Test::Line,            "new",      nullptr,                 &Twinboard::doNew},
    {Test::Custom,          "",         &Twinboard::isMoveShape, &Twinboard::doMove},
};
// clang-format on

Twinboard::Twinboard(TForm1* form, std::istream& in, std::ostream& out)
    : form(form),
      editing(false),
      placingWhite(0),
      whiteMates(false),
      blackMates(false),
      drawByRepetition(false),
      stalemate(false),
      goPending(false),
      in(in),
      out(out) {
    winboard = this;
    // The search driver writes its "Tarn" entries through the window.
    form->writeGameLog = &writeGameLog;
    // Thinking output is off until this run's front end asks for it.
    doNopost("");
}

Twinboard::~Twinboard() {
    doNopost("");
    if (winboard == this) winboard = nullptr;
}

bool Twinboard::readLine(std::string& line) {
    line.clear();
    char c   = 0;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n') break;
        line += c;
    }
    if (!any) return false;
    // Blanks and control characters go from both ends, the CR of a CR LF line end with them.
    const auto kept  = [](char k) { return static_cast<unsigned char>(k) > ' '; };
    size_t     first = 0;
    while (first < line.size() && !kept(line[first])) ++first;
    size_t last = line.size();
    while (last > first && !kept(line[last - 1])) --last;
    line.erase(last);
    line.erase(0, first);
    // The buffer of an overlong line is not kept for the ordinary lines after it.
    if (line.capacity() > KEPT_LINE_CAPACITY) line.shrink_to_fit();
    return true;
}

bool Twinboard::readCommand(std::string& line) {
    if (!readLine(line)) return false;
    form->Memo1.append(TRACE_IN + line);
    return true;
}

void Twinboard::sendLine(const std::string& message) {
    std::string wire = message;
    if (!wire.empty() && wire[0] != 'O') {
        // The error prefix keeps its capital E: front ends look for "Error" to end their wait.
        const size_t keep = startsWith(wire, UNKNOWN_COMMAND) ? 1 : 0;
        for (size_t i = keep; i < wire.size(); ++i)
            wire[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(wire[i])));
    }
    send(message, wire);
}

void Twinboard::sendVerbatim(const std::string& message) {
    send(message, message);
}

// The trace and the wire under one lock, so both show the lines in the order they went out.
void Twinboard::send(const std::string& trace, const std::string& wire) {
    std::lock_guard<std::mutex> lock(outMutex);
    form->Memo1.append(TRACE_OUT + trace);
    out << wire << '\n' << std::flush;
}

void Twinboard::parseTime(const std::string& line) {
    // Centiseconds; a text that is no number keeps the old clock. The "auto" estimate reads whole
    // seconds; the cap that keeps a short clock from running out reads it to the centisecond.
    int32_t centiseconds = 0;
    if (line.size() > 5 && parseInteger(line.substr(5), centiseconds)) {
        engine->timeLeft = centiseconds / 100;
        engine->clockMs  = int64_t{centiseconds} * 10;
    }
}

bool Twinboard::placePiece(const std::string& text) {
    if (text.size() != 3) return false;
    // x with a square empties it, as some front ends send.
    const int32_t code = (text[0] == 'x' || text[0] == 'X') ? EMPTY : pieceFromLetter(text[0]);
    if (code == NO_PIECE) return false;
    const char file = text[1], rank = text[2];
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return false;
    {
        std::lock_guard<std::mutex> lock(form->boardMutex);
        gameBoard[('8' - rank) * 8 + (file - 'a')] = code;
    }
    form->nodeToBoard();
    return true;
}

bool Twinboard::matches(const Row& row, const std::string& line) const {
    switch (row.test) {
        case Test::Prefix:
            return startsWith(line, row.text);
        case Test::Line:
            return line == row.text;
        case Test::LineOrFirstWord:
            return line == row.text || firstWord(line) == row.text;
        case Test::FirstWord:
            return firstWord(line) == row.text;
        case Test::Custom:
            return (this->*row.matcher)(line);
    }
    return false;
}

// In edit mode every three-character line is a placement text, "new" included.
bool Twinboard::isPlacement(const std::string& line) const {
    return editing && line.size() == 3;
}

bool Twinboard::isMoveShape(const std::string& line) const {
    const auto digit = [](char c) { return c >= '0' && c <= '8'; };
    return line.size() == 3 || line.size() == 4 || (line.size() == 5 && digit(line[1]) && digit(line[3]));
}

bool Twinboard::doNothing(const std::string&) {
    return true;
}

bool Twinboard::doResult(const std::string&) {
    goPending                    = false;
    form->settings.black_checked = false;
    engine->thinking             = false;
    form->settings.white_checked = false;
    return true;
}

bool Twinboard::doLoad(const std::string& line) {
    form->fenFileName = argumentOf(line);
    loadPositionFile(*form);
    return true;
}

bool Twinboard::doSt(const std::string& line) {
    int32_t seconds = 0;
    if (!parseInteger(argumentOf(line), seconds)) return true;  // no number: the old time stands
    form->settings.ID     = true;
    form->settings.deep   = false;
    form->settings.idtime = std::to_string(seconds);
    return true;
}

bool Twinboard::doPing(const std::string& line) {
    sendLine(PONG + argumentOf(line));
    return true;
}

bool Twinboard::doSd(const std::string& line) {
    form->settings.deep          = true;
    form->settings.ID            = false;
    form->settings.maxProfondita = argumentOf(line);
    return true;
}

// The driver reads the clock for its reports only while someone listens, so "nopost" removes the listener.
bool Twinboard::doPost(const std::string&) {
    if (engine != nullptr) engine->reportIteration = &postIteration;
    return true;
}

bool Twinboard::doNopost(const std::string&) {
    if (engine != nullptr && engine->reportIteration == &postIteration) engine->reportIteration = nullptr;
    return true;
}

bool Twinboard::doEdit(const std::string&) {
    pendingMove.clear();
    return true;
}

bool Twinboard::doBlackPieces(const std::string&) {
    placingWhite = 0;
    return true;
}

// The last pawn move and the lost castling belonged to the position just cleared: kept, they would
// turn an opponent's capture on the edited board into an en passant capture, or forbid its castlings.
bool Twinboard::doClearBoard(const std::string&) {
    editing = true;
    form->ToolButton14Click();
    engine->lastPawnFrom            = -1;
    engine->lastPawnTo              = -1;
    engine->generators.castlingLost = false;
    placingWhite                    = 1;
    return true;
}

bool Twinboard::doLeaveEdit(const std::string&) {
    pendingMove = "*";
    editing     = false;
    return true;
}

bool Twinboard::doPlacePiece(const std::string& line) {
    std::string text = line;
    if (placingWhite == 0) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return placePiece(text);
}

bool Twinboard::doDraw(const std::string&) {
    // Deliberate: every draw offer is accepted.
    sendLine(DRAW_OFFER);
    return true;
}

bool Twinboard::doTime(const std::string& line) {
    parseTime(line);
    return true;
}

bool Twinboard::doXboard(const std::string&) {
    sendLine("");
    return true;
}

bool Twinboard::doWhite(const std::string&) {
    form->settings.black_checked = false;
    form->settings.white_checked = true;
    return true;
}

bool Twinboard::doBlack(const std::string&) {
    form->settings.black_checked = true;
    form->settings.white_checked = false;
    return true;
}

bool Twinboard::doNew(const std::string&) {
    goPending                    = false;
    form->settings.black_checked = true;
    engine->thinking             = false;
    form->settings.white_checked = false;
    whiteMates                   = false;
    blackMates                   = false;
    drawByRepetition             = false;
    stalemate                    = false;
    pendingMove                  = "*";
    form->New2Click();
    return true;
}

// Texts of move length that are no move (hint, undo, exit, ping alone) are refused: answered as
// moves they would make the engine move again.
bool Twinboard::doMove(const std::string& line) {
    if (!isMoveText(line)) return false;
    pendingMove = line;
    goPending   = true;
    return true;
}

void Twinboard::answerPending() {
    // 7.1 "*" asks for a move without an opponent move to apply.
    if (pendingMove == "*") pendingMove.clear();
    // 7.2-7.4 The time per move runs from here, the moment the reply became due.
    engine->turnStart       = std::chrono::steady_clock::now();
    goPending               = false;
    const std::string reply = answerMove(*form, pendingMove);
    pendingMove.clear();
    // 7.5 "-": the engine was finished before it could move; empty: it had no move to make.
    if (reply != "-" && !reply.empty()) sendLine(MOVE + reply);
    // 7.6 Flags stay set until "new", so every later answer repeats the result.
    if (whiteMates)
        sendLine(WHITE_MATES);
    else if (blackMates)
        sendLine(BLACK_MATES);
    else if (stalemate)
        sendLine(STALEMATE);
    else if (drawByRepetition)
        sendLine(DRAW_BY_REPETITION);
}

void Twinboard::Execute() {
    // The engine plays neither side until told.
    form->settings.black_checked = false;
    form->settings.white_checked = false;
    pendingMove                  = "*";

    std::string line;
    // 1. The end of input ends the run as "quit" does: no front end is left to answer.
    // 2. Each line read is traced.
    while (readCommand(line)) {
        // 3. "quit" ends the loop; "uci" hands the rest of the run to the UCI door, whatever mode the
        //    loop is in (in edit mode three characters would place a piece).
        if (line == "quit") break;
        if (line == UCI_COMMAND) {
            runUciDoor(*this);
            break;
        }
        // 4. Nothing has answered the line yet.
        bool handled = false;
        // 5. The first matching row of the table acts.
        for (const Row& row : COMMAND_TABLE) {
            if (matches(row, line)) {
                handled = (this->*row.handler)(line);
                break;
            }
        }
        // 6. "go" and "?" ask the engine to move.
        if (line == "go" || line == "?") {
            goPending = true;
            handled   = true;
        }
        // 7. Answer the pending move when one is due and the engine has a side.
        if (goPending && !pendingMove.empty() &&
            (form->settings.black_checked || form->settings.white_checked)) {
            answerPending();
            handled = true;
        }
        // 8. Anything else is unknown.
        if (!handled) sendLine(UNKNOWN_COMMAND + line);
    }
    form->endprocesstimer.enable();
}

void startProtocolThread(TForm1* form) {
    auto* thread = new Twinboard(form, std::cin, std::cout);
    std::thread([thread] {
        thread->Execute();
        delete thread;
    }).detach();
}
