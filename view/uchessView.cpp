// The window-independent members of TForm1's debug view: last-move line, square size, fonts list.

#include "view/uchessView.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "engine/uchessEngine.h"
#include "view/dataFolder.h"
#include "view/uchess.h"

namespace {

const char* const FONTS_LIST_FILE = "fonts/fonts.txt";

}  // namespace

char viewPieceLetter(int32_t code) {
    static const char LETTERS[] = "pprrllnnkkqq";  // indexed by piece code
    if (code < 0 || code >= static_cast<int32_t>(sizeof LETTERS - 1)) return ' ';
    return LETTERS[code];
}

int32_t halfSquareFor(int width, int height) {
    const int32_t byHeight = (height - 275) / 17;  // C++ division truncates toward zero, as the rule asks
    const int32_t byWidth  = (width - 230) / 17;
    return byHeight < byWidth ? byHeight : byWidth;
}

// Pixels from the board's top-left corner; a castling code lands both ends on one point, so no line shows.
void TForm1::recordLastMove(int8_t from, int8_t to) {
    std::lock_guard<std::mutex> lock(boardMutex);
    const int32_t               d = 2 * halfSquare;
    lastMoveLine[0]               = (from % 8) * d;
    lastMoveLine[1]               = (from / 8) * d;
    lastMoveLine[2]               = (to % 8) * d;
    lastMoveLine[3]               = (to / 8) * d;
}

// The caller has put the window's new outer size into width and height; the window follows them back.
void TForm1::FormResize() {
    if (engine != nullptr) width = VIEW_WIDTH;
    if (height > VIEW_HEIGHT) height = VIEW_HEIGHT;
    {
        std::lock_guard<std::mutex> lock(boardMutex);
        halfSquare = halfSquareFor(width, height);
    }
    nodeToBoard();
    invalidate();
}

std::vector<std::filesystem::path> fontListPlaces() {
    std::vector<std::filesystem::path> places = {FONTS_LIST_FILE};
    for (const std::filesystem::path& folder : {executableFolder(), installedDataFolder()})
        if (!folder.empty()) places.push_back(folder / FONTS_LIST_FILE);
    return places;
}

// A place without a file is passed over; an empty line ends the list.
std::vector<std::string> readFontList(const std::vector<std::filesystem::path>& places) {
    std::vector<std::string> fonts;
    std::ifstream            file;
    for (const std::filesystem::path& place : places) {
        file.open(place);
        if (file.is_open()) break;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // lists written with CR LF
        if (line.empty()) break;
        fonts.push_back(line);
    }
    return fonts;
}

void TForm1::loadFontList() {
    ComboFont     = readFontList(fontListPlaces());
    pieceFontName = ComboFont.empty() ? std::string() : ComboFont.front();
}
