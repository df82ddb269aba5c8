/*
 * Reads the piece placement of a FEN file into windowBoard and copies it into gameBoard. loadFen
 * takes characters until 64 squares are filled: a piece letter fills one square, a digit fills
 * that many empty squares, and separators are skipped. Any other character, or an early end of
 * file, shows a message and returns false. Reading stops at the 64th square, so the later FEN
 * fields are never read.
 */
#include "protocol/fenFile.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <mutex>

#include "board/tnode.h"
#include "engine/uchessEngine.h"
#include "protocol/moveInput.h"
#include "view/uchess.h"

namespace {

const char* const BAD_FEN_FORMAT = "bad .fen format";

}  // namespace

void showMessage(TForm1& form, const std::string& text) {
    std::cerr << text << std::endl;
    if (form.debugMode) form.Memo1.append("\r\n" + text);
}

bool loadFen(TForm1& form, const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file.is_open()) return false;

    // Squares collect here first, so a failed read leaves windowBoard untouched.
    int32_t squares[64];
    int     i = 0;
    char    c = 0;
    while (i < 64) {
        if (!file.get(c)) {
            showMessage(form, BAD_FEN_FORMAT);
            return false;
        }
        const int32_t piece = pieceFromLetter(c);
        if (piece != NO_PIECE) {
            squares[i++] = piece;
        } else if (c >= '0' && c <= '9') {
            // A count past the last square stops there: ranks are not checked, squares shift.
            for (int n = c - '0'; n > 0 && i < 64; --n) squares[i++] = EMPTY;
        } else if (c != '/' && c != ' ' && c != '-' && c != '\r' && c != '\n') {
            showMessage(form, BAD_FEN_FORMAT);
            return false;
        }
    }

    std::lock_guard<std::mutex> lock(form.boardMutex);
    // cell counts from 1, so square 9 (b7) goes to cell(2, 2).
    for (int s = 0; s < 64; ++s) form.cell(s / 8 + 1, s % 8 + 1) = static_cast<uint8_t>(squares[s]);
    return true;
}

void loadPositionFile(TForm1& form) {
    if (form.fenFileName.empty()) return;
    // The result is ignored, and gameBoard is still copied from windowBoard as it now stands.
    loadFen(form, form.fenFileName);
    form.boardToNode();
    resetEngine(&form);
}
