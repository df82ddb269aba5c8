#include "board/moveTables.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "board/pieceReach.h"
#include "board/resources.h"
#include "board/squareSets.h"
#include "board/tnode.h"

static_assert(std::is_trivially_default_constructible_v<MoveTables>);  // zeroed memory is an empty table

MoveTables*    moveTables = nullptr;
SplitSquareSet squareMask[64];

// One string per piece code; eight groups of eight characters are ranks 8 down to 1.
// clang-format off
const char* const INITIAL_POSITION[12] = {
    "00000000" "11111111" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000",  // BLACK_PAWN
    "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "11111111" "00000000",  // WHITE_PAWN
    "10000001" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000",  // BLACK_ROOK
    "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "10000001",  // WHITE_ROOK
    "00100100" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000",  // BLACK_BISHOP
    "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00100100",  // WHITE_BISHOP
    "01000010" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000",  // BLACK_KNIGHT
    "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "01000010",  // WHITE_KNIGHT
    "00001000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000",  // BLACK_KING
    "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00001000",  // WHITE_KING
    "00010000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000",  // BLACK_QUEEN
    "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00010000",  // WHITE_QUEEN
};
// clang-format on

namespace {

constexpr const char* KNIGHT_WITHOUT_TARGET = "xxxxo =0\n";
constexpr const char* BAD_TABLE_TEXT        = "bad move table text: %s, entry %d\n";

constexpr int ENTRY_LENGTH = 4;  // target (two digits or "-1"), then origin (two digits)

struct TableText {
    const char* name;  // resource name, looked up without regard to case
    int         table;
    int         entries;  // read exactly this many from the start of the text
};

// Load order.
constexpr TableText TABLE_TEXTS[] = {
    {"re", TABLE_KING, 420},
    {"regina", TABLE_QUEEN, 1876},
    {"alfiere", TABLE_BISHOP, 756},
    {"cavallo", TABLE_KNIGHT, 336},
    {"torre", TABLE_ROOK, 1120},
    {"pedonemossa", TABLE_PAWN_PUSH, 56},
    {"pedonePresa", TABLE_PAWN_CAPTURE, 98},
};

// "-1" or two decimal digits naming a square; false for anything else.
bool readSquare(const char* field, int& square) {
    if (field[0] == '-' && field[1] == '1') {
        square = -1;
        return true;
    }
    if (std::isdigit(static_cast<unsigned char>(field[0])) == 0 ||
        std::isdigit(static_cast<unsigned char>(field[1])) == 0)
        return false;
    square = (field[0] - '0') * 10 + (field[1] - '0');
    return square < 64;
}

void loadTable(const TableText& tableText, bool fresh) {
    // Rebuilt from zero: every ray empty and open, so loading again neither keeps nor duplicates rays.
    // Fresh tables are zero already.
    if (!fresh)
        std::memset(static_cast<void*>(moveTables->rays[tableText.table]), 0,
                    sizeof(moveTables->rays[tableText.table]));
    const bool  pawn = tableText.table == TABLE_PAWN_PUSH || tableText.table == TABLE_PAWN_CAPTURE;
    const char* text = findResource(tableText.name);
    // A missing or short text would send the reader past its end.
    if (text == nullptr || std::strlen(text) < static_cast<size_t>(ENTRY_LENGTH * tableText.entries)) {
        std::fprintf(stderr, BAD_TABLE_TEXT, tableText.name, 0);
        return;
    }
    for (int k = 0; k < tableText.entries; ++k) {
        const char* entry = text + ENTRY_LENGTH * k;
        int         target;
        int         origin;
        // A field that is not a square would write outside the board: the rest of the text is not trusted.
        if (!readSquare(entry, target) || !readSquare(entry + 2, origin) || origin < 0) {
            std::fprintf(stderr, BAD_TABLE_TEXT, tableText.name, k + 1);
            return;
        }
        const SplitSquareSet set = entrySet(target, origin);
        appendTarget(moveTables->rays[tableText.table][pawn ? WHITE : 0][origin], set);
        if (tableText.table == TABLE_KNIGHT && set.high == 0 && set.low == 0)
            std::fputs(KNIGHT_WITHOUT_TARGET, stderr);
        // Pawn texts are White's; Black's side is the same entry seen from the other end.
        if (pawn)
            appendTarget(moveTables->rays[tableText.table][BLACK][flippedSquare(origin)],
                         entrySet(target < 0 ? -1 : flippedSquare(target), flippedSquare(origin)));
    }
}

}  // namespace

void buildBoardTables() {
    for (int s = 0; s < 64; ++s)
        squareMask[s] = s < 32 ? SplitSquareSet{0, 1u << s} : SplitSquareSet{1u << (s - 32), 0};
    setupInitialPosition();
    loadMoveTables();
}

void setupInitialPosition() {
    for (int s = 0; s < 64; ++s) gameBoard[s] = EMPTY;
    for (int32_t code = 0; code < 12; ++code)
        for (int i = 1; i <= 64; ++i)
            if (INITIAL_POSITION[code][i - 1] == '1') gameBoard[i - 1] = code;
}

void loadMoveTables() {
    // About 4 MB, once per process, zeroed by the allocator without a pass of our own.
    const bool fresh = moveTables == nullptr;
    if (fresh) {
        moveTables = static_cast<MoveTables*>(std::calloc(1, sizeof(MoveTables)));
        if (moveTables == nullptr) throw std::bad_alloc();
    }
    for (const auto& tableText : TABLE_TEXTS) loadTable(tableText, fresh);
    buildPieceReach();
}

SplitSquareSet entrySet(int target, int origin) {
    return target < 0 || target == origin ? SplitSquareSet{0, 0} : squareMask[target];
}

void appendTarget(Ray* rays, SplitSquareSet set) {
    for (int r = 0; r < RAYS_PER_SQUARE; ++r) {
        Ray& ray = rays[r];
        if (ray.closed) continue;
        if (set.high == 0 && set.low == 0)
            ray.closed = true;
        else if (ray.count < TARGETS_PER_RAY)  // the block's limit; sound tables stay far below it
            ray.targets[ray.count++] = static_cast<uint8_t>(lowestSplitSquare(set));
        return;
    }
}

int lowestSplitSquare(SplitSquareSet set) {
    const SquareSet whole = SquareSet{set.high} << 32 | set.low;
    return whole == 0 ? -1 : lowestSquare(whole);
}
