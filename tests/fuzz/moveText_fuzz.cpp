// Fuzz target: the opponent's move text (coordinate moves, promotion letters, castling texts) applied
// to a position and answered by a one-ply search, as the command loop does with a move line.
// Input: a flag byte (bit 0: the engine plays White; bit 1: the next 64 bytes are the board, one
// square code each, a zero byte EMPTY; otherwise the initial position), the engine's last pawn move as
// two bytes (from-square or none, to-square), then the move text.

#include <cstdlib>
#include <string>

#include "protocol/moveInput.h"
#include "tests/fuzz/fuzzHarness.h"

namespace {

bool isSquareText(const std::string& text, size_t at) {
    return text[at] >= 'A' && text[at] <= 'H' && text[at + 1] >= '1' && text[at + 1] <= '8';
}

// "", "-", the castling texts or a from-square and a to-square in upper case.
bool isReplyText(const std::string& reply) {
    if (reply.empty() || reply == "-" || reply == "O-O" || reply == "O-O-O") return true;
    return reply.size() == 4 && isSquareText(reply, 0) && isSquareText(reply, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    TForm1& form = fuzz::window();
    fuzz::newGame(form);

    const bool engineWhite      = data[0] & 1;
    form.settings.white_checked = engineWhite;
    form.settings.black_checked = !engineWhite;
    engine->lastPawnFrom        = data[1] % 65 - 1;
    engine->lastPawnTo          = data[2] % 64;
    size_t at                   = 3;
    if ((data[0] & 2) && size >= at + 64) {
        for (int s = 0; s < 64; ++s) gameBoard[s] = (data[at + s] + EMPTY) % (EMPTY + 1);
        at += 64;
        form.nodeToBoard();
    }
    const std::string text(reinterpret_cast<const char*>(data) + at, size - at);

    // Castling texts come only from the king's two-square moves; any other text passes unchanged.
    const std::string castling = castlingText(text);
    if (castling != text && castling != "O-O" && castling != "O-O-O") std::abort();

    // The loop hands over only move texts, and the empty text for "go".
    if (text.empty() || isMoveText(text)) {
        fuzz::startInput();
        const std::string reply = answerMove(form, text);
        fuzz::endInput();
        if (!isReplyText(reply)) std::abort();
    }
    fuzz::checkBoards(form);
    return 0;
}
