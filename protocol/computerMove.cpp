// The engine's turn: the game-end test before the search, the search, the move on both boards, the
// reply text, the repetition bookkeeping that outlives a game, and the game-end test after the move.

#include <mutex>
#include <string>

#include "board/tnode.h"
#include "engine/gameOver.h"
#include "engine/searchDriver.h"
#include "engine/settings.h"
#include "engine/uchessEngine.h"
#include "protocol/Uwinboard.h"
#include "view/uchess.h"

namespace {

const char* const CAPTION = "TARN V. 0.4.3 ";

std::string squareText(int32_t square) {
    return {static_cast<char>('A' + square % 8), static_cast<char>('8' - square / 8)};
}

// `loser` has no move that keeps its king: mated when its king is attacked now, else stalemated.
void markFinished(int32_t loser) {
    if (winboard == nullptr) return;
    if (!kingAttacked(loser, gameBoard))
        winboard->stalemate = true;
    else if (loser == WHITE)
        winboard->blackMates = true;
    else
        winboard->whiteMates = true;
}

void castle(bool kingSide, int32_t colour, std::mutex& boardMutex) {
    std::lock_guard<std::mutex> lock(boardMutex);
    castleOnBoard(gameBoard, colour, kingSide);
}

}  // namespace

std::string TForm1::computerMove(const std::string& opponentText) {
    const int32_t colour   = settings.white_checked ? WHITE : BLACK;
    const int32_t opponent = 1 - colour;

    // 1. Finished before the search: the opponent has mated (or stalemated) the engine.
    if (gameOver(opponent, gameBoard)) {
        if (kingAttacked(colour, gameBoard))
            plymemo.append(colour == WHITE ? "flg_WIN_BLACK" : "flg_WIN_WHITE");
        markFinished(colour);
        engine->thinking = false;
        return "-";
    }

    // 2.-4.
    caption.set(CAPTION);
    loadSettings(settings, *engine);
    engine->thinking   = true;
    const Tnode result = thinkMove(colour, gameBoard);
    engine->thinking   = false;

    const int32_t from     = result.from;
    const int32_t to       = result.to;
    const bool    castling = from == KING_SIDE_CASTLING || from == QUEEN_SIDE_CASTLING;
    // No move: the engine has none left, or the result names no real move. The board stays as it is
    // and no move goes out; a move line without a move would leave the front end waiting.
    if (from == NO_RESULT_MOVE || (!castling && (from > 63 || to > 63 || gameBoard[to] == gameBoard[from]))) {
        StatusBar1.set("nessuna soluzione");
        return "";
    }

    // 5.-6.
    recordLastMove(static_cast<int8_t>(from), static_cast<int8_t>(to));
    ++engine->moveCount;
    invalidate();

    // 7.
    std::string reply;
    if (castling) {
        // The driver has placed the same pieces already.
        engine->generators.castlingLost = true;
        castle(from == KING_SIDE_CASTLING, colour, boardMutex);
        reply = from == KING_SIDE_CASTLING ? "O-O" : "O-O-O";
    } else {
        const int32_t piece = gameBoard[from];
        if (piece == BLACK_ROOK || piece == WHITE_ROOK || piece == BLACK_KING || piece == WHITE_KING)
            engine->generators.castlingLost = true;
        // The engine always promotes to a queen; its reply carries no promotion letter.
        const bool promotes = (piece == WHITE_PAWN && to < 8) || (piece == BLACK_PAWN && to > 55);
        {
            std::lock_guard<std::mutex> lock(boardMutex);
            gameBoard[from] = EMPTY;
            gameBoard[to]   = promotes ? piece + 10 : piece;
        }
        plymemo.append("\r\nply: " + std::to_string(engine->depthReached));
        plymemo.append("\r\nvalue: " + std::to_string(result.value));
        StatusBar1.set("");
        reply = squareText(from) + squareText(to);
    }

    // 8.
    nodeToBoard();
    engine->thinking = false;

    // 9. Each reply compares one side's move with that side's move two replies earlier.
    ++engine->replyCount;
    std::string& previous  = engine->replyCount % 2 == 0 ? engine->lastReplyText : engine->lastOpponentText;
    const std::string& now = engine->replyCount % 2 == 0 ? reply : opponentText;
    if (now == previous) {
        if (engine->repetitionCount < 255) ++engine->repetitionCount;
    } else {
        engine->repetitionCount = 0;
    }
    previous = now;

    // 10. Finished after the move: the engine has mated (or stalemated) the opponent.
    if (gameOver(colour, gameBoard)) {
        markFinished(opponent);
        engine->thinking = false;
    }

    // 11.
    if (engine->repetitionCount > 5) {
        StatusBar1.set("PATTA");
        if (winboard != nullptr) winboard->drawByRepetition = true;
        engine->thinking = false;
    }

    // 12.
    return reply;
}
