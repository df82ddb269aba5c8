#pragma once
// The debug view's drawing rules that need no window toolkit: the piece letters, the board colours and
// the square size for a window size. view/uchessView.cpp and the FLTK window both use them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Letter drawn for a piece code: p r l n k q for pawn, rook, bishop, knight, king, queen of either colour
// (the text colour tells the side); a blank for EMPTY and any other code.
char viewPieceLetter(int32_t code);

// Half the side of one square for an outer window size; 0 or below when the window is too low.
int32_t halfSquareFor(int width, int height);

// Where the fonts list is looked for, in this order: the current folder, beside the executable (a built
// Tarn started from any folder), the installed data folder.
std::vector<std::filesystem::path> fontListPlaces();

// The fonts list of the first place whose file opens, up to its first empty line; empty without one.
std::vector<std::string> readFontList(const std::vector<std::filesystem::path>& places);

struct Rgb {
    uint8_t red, green, blue;
};
inline constexpr Rgb lightSquareColor = {192, 192, 192};  // light squares; memo background
inline constexpr Rgb darkSquareColor  = {0, 64, 128};     // dark squares; memo text
inline constexpr Rgb whitePieceColor  = {128, 128, 192};
inline constexpr Rgb blackPieceColor  = {128, 0, 64};

inline constexpr int BOARD_ORIGIN_X = 10;  // client pixel of the top-left corner of a8
inline constexpr int BOARD_ORIGIN_Y = 40;
inline constexpr int VIEW_WIDTH     = 655;  // outer width, held once the engine exists
inline constexpr int VIEW_HEIGHT    = 700;  // outer height, at most
