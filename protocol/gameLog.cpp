/*
 * Appends a text picture of a board to a log file named after the running executable. Each entry
 * is a header line with the local date, time and title, then one letter per square, each preceded
 * by two spaces. Eight squares make a row. The entry is built before the path is checked, so an
 * empty path or a failed open only returns false. logPosition drops that result.
 */
#include "protocol/gameLog.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "board/tnode.h"

namespace {

const char* const ENTRY_MARK     = "******** ";
const char* const KING_ERROR     = "errore re";  // "king error": a colour has more than one king
const char* const DATE_TIME      = "%d/%m/%Y %H:%M:%S";
const char* const LOG_EXTENSION  = ".log";
const char        EMPTY_LETTER   = '-';
const char        UNKNOWN_LETTER = '?';

char squareLetter(int32_t code) {
    if (code == EMPTY) return EMPTY_LETTER;
    // Codes outside BLACK_PAWN..WHITE_QUEEN show '?', which keeps the PIECE_LETTERS lookup within
    // that range.
    if (code < BLACK_PAWN || code > WHITE_QUEEN) return UNKNOWN_LETTER;
    return PIECE_LETTERS[code];
}

std::string localDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm           parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, DATE_TIME, &parts);
    return text;
}

}  // namespace

std::string gameLogPath() {
    char       path[4096];
    // readlink adds no terminating zero; the returned length bounds the string, and one byte of
    // the buffer stays unused.
    const auto length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    return std::string(path, static_cast<size_t>(length)) + LOG_EXTENSION;
}

bool appendLogEntry(const std::string& path, const int32_t* board, const std::string& title) {
    // Two line ends first: the previous entry's last line has none of its own.
    std::string entry =
        std::string("\r\n\r\n") + ENTRY_MARK + localDateTime() + " " + ENTRY_MARK + title + "\r\n";
    int blackKings = 0, whiteKings = 0;
    for (int s = 0; s < 64; ++s) {
        const char letter = squareLetter(board[s]);
        if (board[s] == BLACK_KING) ++blackKings;
        if (board[s] == WHITE_KING) ++whiteKings;
        entry += "  ";
        entry += letter;
        // Row breaks come after squares 7, 15 … 55 but not after 63, so the entry ends without a
        // line end.
        if (s % 8 == 7 && s != 63) entry += "\r\n";
    }
    // The note is appended right after the last square, on the same line.
    if (blackKings > 1 || whiteKings > 1) entry += KING_ERROR;

    if (path.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) return false;
    const bool written = std::fwrite(entry.data(), 1, entry.size(), file) == entry.size();
    // fclose is checked as well, since buffered data may fail to reach the file only when it
    // closes.
    return std::fclose(file) == 0 && written;
}

void logPosition(const int32_t* board, const std::string& title) {
    appendLogEntry(gameLogPath(), board, title);
}
