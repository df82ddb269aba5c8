#include "protocol/gameLog.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "board/tnode.h"

namespace {

char squareLetter(int32_t code) {
    if (code == EMPTY) return '-';
    if (code < BLACK_PAWN || code > WHITE_QUEEN) return '?';
    return PIECE_LETTERS[code];
}

std::string localDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm           parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &parts);
    return text;
}

}  // namespace

std::string gameLogPath() {
    char       path[4096];
    const auto length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    return std::string(path, static_cast<size_t>(length)) + ".log";
}

bool appendLogEntry(const std::string& path, const int32_t* board, const std::string& title) {
    // Two line ends first: the previous entry's last line has none of its own.
    std::string entry      = "\r\n\r\n******** " + localDateTime() + " ******** " + title + "\r\n";
    int         blackKings = 0, whiteKings = 0;
    for (int s = 0; s < 64; ++s) {
        const char letter = squareLetter(board[s]);
        if (letter == 'k') ++blackKings;
        if (letter == 'K') ++whiteKings;
        entry += "  ";
        entry += letter;
        if (s % 8 == 7 && s != 63) entry += "\r\n";
    }
    if (blackKings > 1 || whiteKings > 1) entry += "errore re";

    if (path.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) return false;
    const bool written = std::fwrite(entry.data(), 1, entry.size(), file) == entry.size();
    return std::fclose(file) == 0 && written;
}

void logPosition(const int32_t* board, const std::string& title) {
    appendLogEntry(gameLogPath(), board, title);
}
