// The engine's turn: the game-end test before the search, the search, the move on both boards, the
// reply text, the repetition bookkeeping that outlives a game, and the game-end test after the move.

#include "protocol/computerMove.h"

#include <cstdint>
#include <mutex>
#include <string>

#include "board/tnode.h"
#include "engine/gameOver.h"
#include "engine/searchDriver.h"
#include "engine/settings.h"
#include "engine/uchessEngine.h"
#include "protocol/Uwinboard.h"
#include "protocol/moveInput.h"
#include "view/uchess.h"

namespace {

const char* const CAPTION                = "TARN V. " TARN_VERSION " ";
const char* const WHITE_WON_NOTE         = "flg_WIN_WHITE";      // the engine, Black, has been mated
const char* const BLACK_WON_NOTE         = "flg_WIN_BLACK";      // the engine, White, has been mated
const char* const NO_MOVE_STATUS         = "nessuna soluzione";  // "no solution": the engine has no move
const char* const DRAW_STATUS            = "PATTA";              // "draw": by repetition
const char* const DEPTH_NOTE             = "\r\nply: ";
const char* const VALUE_NOTE             = "\r\nvalue: ";
constexpr uint8_t REPETITIONS_FOR_A_DRAW = 6;                         // matching comparisons in a row
constexpr int32_t PROMOTION_STEP         = WHITE_QUEEN - WHITE_PAWN;  // a pawn's code plus this is its queen
constexpr int32_t FIRST_ROW_END          = 8;                         // squares below this are on rank 8
constexpr int32_t LAST_ROW_START         = 56;                        // squares from this on are on rank 1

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

void countRepetition(const std::string& reply, const std::string& opponentText) {
    ++engine->replyCount;
    std::string& previous  = engine->replyCount % 2 == 0 ? engine->lastReplyText : engine->lastOpponentText;
    const std::string& now = engine->replyCount % 2 == 0 ? reply : opponentText;
    if (now == previous) {
        if (engine->repetitionCount < UINT8_MAX) ++engine->repetitionCount;  // it stays at its top
    } else {
        engine->repetitionCount = 0;
    }
    previous = now;
}

std::string TForm1::computerMove(const std::string& opponentText) {
    const int32_t colour   = settings.white_checked ? WHITE : BLACK;
    const int32_t opponent = 1 - colour;

    // 1. Finished before the search: the opponent has mated (or stalemated) the engine.
    if (gameOver(opponent, gameBoard)) {
        if (kingAttacked(colour, gameBoard))
            plymemo.append(colour == WHITE ? BLACK_WON_NOTE : WHITE_WON_NOTE);
        markFinished(colour);
        engine->thinking = false;
        return "-";
    }

    // 2.-4. Caption, weights, then the search with thinking raised.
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
        StatusBar1.set(NO_MOVE_STATUS);
        return "";
    }

    // 5.-6. The view marks the move; one more computer move.
    recordLastMove(static_cast<int8_t>(from), static_cast<int8_t>(to));
    ++engine->moveCount;
    invalidate();

    // 7. The move on gameBoard and the reply text.
    std::string reply;
    if (castling) {
        // The driver has placed the same pieces already.
        engine->generators.castlingLost = true;
        castle(from == KING_SIDE_CASTLING, colour, boardMutex);
        reply = from == KING_SIDE_CASTLING ? KING_SIDE_TEXT : QUEEN_SIDE_TEXT;
    } else {
        const int32_t piece = gameBoard[from];
        if (piece == BLACK_ROOK || piece == WHITE_ROOK || piece == BLACK_KING || piece == WHITE_KING)
            engine->generators.castlingLost = true;
        // The engine always promotes to a queen; its reply carries no promotion letter.
        const bool promotes =
            (piece == WHITE_PAWN && to < FIRST_ROW_END) || (piece == BLACK_PAWN && to >= LAST_ROW_START);
        {
            std::lock_guard<std::mutex> lock(boardMutex);
            gameBoard[from] = EMPTY;
            gameBoard[to]   = promotes ? piece + PROMOTION_STEP : piece;
        }
        plymemo.append(DEPTH_NOTE + std::to_string(engine->depthReached));
        plymemo.append(VALUE_NOTE + std::to_string(result.value));
        StatusBar1.set("");
        reply = squareText(from) + squareText(to);
    }

    // 8. The window shows the new position.
    nodeToBoard();
    engine->thinking = false;

    // 9. Each reply compares one side's move with that side's move two replies earlier.
    countRepetition(reply, opponentText);

    // 10. Finished after the move: the engine has mated (or stalemated) the opponent.
    if (gameOver(colour, gameBoard)) {
        markFinished(opponent);
        engine->thinking = false;
    }

    // 11. Six repetitions in a row: a draw.
    if (engine->repetitionCount >= REPETITIONS_FOR_A_DRAW) {
        StatusBar1.set(DRAW_STATUS);
        if (winboard != nullptr) winboard->drawByRepetition = true;
        engine->thinking = false;
    }

    // 12. Hand the reply back.
    return reply;
}
