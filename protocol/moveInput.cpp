#include "protocol/moveInput.h"

#include <cctype>
#include <mutex>

#include "board/tnode.h"
#include "engine/uchessEngine.h"
#include "protocol/gameLog.h"
#include "view/uchess.h"

namespace {

constexpr int32_t E8 = 4, E1 = 60;  // the kings' home squares
// Rows count from the top (0 = rank 8). A double step leaves a pawn's start row for the row two on.
constexpr int32_t ROW                  = 8;  // squares per row
constexpr int32_t BLACK_PAWN_START_ROW = 1, BLACK_DOUBLE_STEP_ROW = 3;
constexpr int32_t WHITE_PAWN_START_ROW = 6, WHITE_DOUBLE_STEP_ROW = 4;

const char* const OPPONENT_LOG_TITLE = "Avversario ";  // "opponent": the log entry before its move

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool isFile(char c) {
    return upper(c) >= 'A' && upper(c) <= 'H';
}
bool isRank(char c) {
    return c >= '1' && c <= '8';
}
bool isPromotionLetter(char c) {
    const char l = lower(c);
    return l == 'q' || l == 'r' || l == 'b' || l == 'n';
}

bool isCoordinateMove(const std::string& text) {
    if (text.size() != 4 && text.size() != 5) return false;
    if (!isFile(text[0]) || !isRank(text[1]) || !isFile(text[2]) || !isRank(text[3])) return false;
    return text.size() == 4 || isPromotionLetter(text[4]);
}

// Square index of a file letter (either case) and a rank digit: a8 is 0, h1 is 63.
int32_t squareOf(char file, char rank) {
    return ('8' - rank) * 8 + (upper(file) - 'A');
}

void setSquare(TForm1& form, int32_t square, int32_t code) {
    std::lock_guard<std::mutex> lock(form.boardMutex);
    form.cell(square / 8 + 1, square % 8 + 1) = static_cast<uint8_t>(code);
}

int32_t squareCode(TForm1& form, int32_t square) {
    std::lock_guard<std::mutex> lock(form.boardMutex);
    return form.cell(square / 8 + 1, square % 8 + 1);
}

std::string upperTrimmed(const std::string& text) {
    std::string result;
    for (const char c : text) result += upper(c);
    const auto first = result.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return result.substr(first, result.find_last_not_of(' ') - first + 1);
}

}  // namespace

int32_t pieceFromLetter(char letter) {
    for (int32_t code = BLACK_PAWN; code <= WHITE_QUEEN; ++code)
        if (PIECE_LETTERS[code] == letter) return code;
    return NO_PIECE;
}

std::string squareText(int32_t square) {
    return {static_cast<char>('A' + square % 8), static_cast<char>('8' - square / 8)};
}

bool isMoveText(const std::string& text) {
    const std::string word = upperTrimmed(text);
    return word == KING_SIDE_TEXT || word == QUEEN_SIDE_TEXT || isCoordinateMove(text);
}

std::string castlingText(const std::string& text) {
    if (gameBoard[E8] == BLACK_KING) {
        if (text == "E8G8") return KING_SIDE_TEXT;
        if (text == "E8C8") return QUEEN_SIDE_TEXT;
    }
    if (gameBoard[E1] == WHITE_KING) {
        if (text == "E1G1") return KING_SIDE_TEXT;
        if (text == "E1C1") return QUEEN_SIDE_TEXT;
    }
    return text;
}

void removeEnPassantPawn(TForm1& form, int32_t from, int32_t to) {
    const int32_t passed = engine->lastPawnFrom;
    if (passed == -1) return;
    const int32_t mover   = squareCode(form, from);
    const bool    isPawn  = mover == WHITE_PAWN || mover == BLACK_PAWN;
    const int32_t landed  = engine->lastPawnTo;
    bool          capture = false;
    if (form.settings.black_checked)
        capture = passed / ROW == BLACK_PAWN_START_ROW && landed / ROW == BLACK_DOUBLE_STEP_ROW &&
                  to == passed + ROW;
    else
        capture = passed / ROW == WHITE_PAWN_START_ROW && landed / ROW == WHITE_DOUBLE_STEP_ROW &&
                  to == passed - ROW;
    if (!capture || !isPawn) return;
    setSquare(form, landed, EMPTY);
    form.boardToNode();
}

std::string answerMove(TForm1& form, const std::string& received) {
    // 1. The log shows the position before the opponent's move.
    if (engine->logGame) logPosition(gameBoard, OPPONENT_LOG_TITLE);

    // 2. The promotion letter names the piece; the opponent's colour is added below.
    int32_t promotion = NO_PIECE;
    if (received.size() == 5) promotion = pieceFromLetter(lower(received[4]));

    // 3.-4. Upper case without blanks; castling written as O-O or O-O-O.
    const std::string text = castlingText(upperTrimmed(received));

    if (isCoordinateMove(text)) {
        // 5. A coordinate move; the front end is trusted for legality.
        const int32_t from = squareOf(text[0], text[1]);
        const int32_t to   = squareOf(text[2], text[3]);
        removeEnPassantPawn(form, from, to);
        setSquare(form, to, squareCode(form, from));
        setSquare(form, from, EMPTY);
        if (text.size() == 5) setSquare(form, to, promotion + (form.settings.black_checked ? 1 : 0));
    } else if (text == KING_SIDE_TEXT || text == QUEEN_SIDE_TEXT) {
        // 6., 7. The opponent castles: Black when the engine plays White.
        const int32_t         colour = form.settings.white_checked ? BLACK : WHITE;
        const CastlingSquares c      = castlingSquares(colour, text == KING_SIDE_TEXT);
        setSquare(form, c.rookFrom, EMPTY);
        setSquare(form, c.kingFrom, EMPTY);
        setSquare(form, c.kingTo, BLACK_KING + colour);
        setSquare(form, c.rookTo, BLACK_ROOK + colour);
    }
    // 8. Any other text leaves the board as it is.

    // 9. The window's board into gameBoard.
    form.boardToNode();

    // 10.-11. The engine answers.
    engine->thinking        = true;
    const std::string reply = form.computerMove(text);
    engine->thinking        = false;
    return reply;
}
