#pragma once
// Square numbering, piece codes and the move node Tnode: one complete board after one move.
// Every position in Tarn is a plain array of 64 square codes; gameBoard holds the game's.

#include <cstddef>
#include <cstdint>
#include <cstring>

// Squares run 0 (a8) .. 63 (h1) row by row from White's view; row = s / 8 (0 = rank 8), column = s % 8.
// A square holds 2 * kind + colour (colour 0 black, 1 white). EMPTY has colour bit 0: test for it first.
// clang-format off
inline constexpr int32_t BLACK_PAWN   = 0, WHITE_PAWN   = 1;
inline constexpr int32_t BLACK_ROOK   = 2, WHITE_ROOK   = 3;
inline constexpr int32_t BLACK_BISHOP = 4, WHITE_BISHOP = 5;
inline constexpr int32_t BLACK_KNIGHT = 6, WHITE_KNIGHT = 7;
inline constexpr int32_t BLACK_KING   = 8, WHITE_KING   = 9;
inline constexpr int32_t BLACK_QUEEN  = 10, WHITE_QUEEN = 11;
inline constexpr int32_t EMPTY        = 12;
// clang-format on
static_assert(BLACK_PAWN + 10 == BLACK_QUEEN && WHITE_PAWN + 10 == WHITE_QUEEN);  // promotion: code + 10
static_assert(BLACK_KING == 8 && WHITE_KING == 9);                                // king of colour c: 8 + c
static_assert((EMPTY & 1) == 0);                                                  // EMPTY reads as black

inline constexpr int32_t BLACK = 0, WHITE = 1;

// Piece kinds: code = 2 * kind + colour. Their order is the move tables' order of piece tables.
inline constexpr int32_t KIND_PAWN   = 0;
inline constexpr int32_t KIND_ROOK   = 1;
inline constexpr int32_t KIND_BISHOP = 2;
inline constexpr int32_t KIND_KNIGHT = 3;
inline constexpr int32_t KIND_KING   = 4;
inline constexpr int32_t KIND_QUEEN  = 5;
inline constexpr int32_t kindOf(int32_t code) {
    return code >> 1;
}
inline constexpr bool isSlider(int32_t kind) {
    return kind == KIND_ROOK || kind == KIND_BISHOP || kind == KIND_QUEEN;
}
static_assert(kindOf(WHITE_ROOK) == KIND_ROOK && kindOf(BLACK_QUEEN) == KIND_QUEEN &&
              kindOf(WHITE_KING) == KIND_KING);

// The piece letters in code order, BLACK_PAWN .. WHITE_QUEEN: lower case black, upper case white.
inline constexpr char PIECE_LETTERS[] = "pPrRbBnNkKqQ";
static_assert(sizeof PIECE_LETTERS == 13);

// Below this a side has nothing but its king's 1000 and a little more: material thresholds test it.
inline constexpr int32_t LOW_MATERIAL = 1022;

// Markers carried in both `from` and `to` of a node that is not an ordinary move.
inline constexpr uint8_t QUEEN_SIDE_CASTLING = 245;  // -11 as a signed byte
inline constexpr uint8_t KING_SIDE_CASTLING  = 246;  // -10 as a signed byte
inline constexpr uint8_t NO_MOVE             = 254;  // root or scratch node
inline constexpr uint8_t NO_RESULT_MOVE      = 255;  // the driver found no move

inline constexpr int32_t NO_VALUE   = 2147483626;  // 0x7FFFFFEA: node without a value yet
inline constexpr int32_t ROOT_VALUE = 2147483647;  // value a search root starts with

// Castling status bytes. 5 is final; 3 and 4 replace each other; 1 and 2 are never written.
inline constexpr uint8_t CASTLE_BOTH          = 0;
inline constexpr uint8_t CASTLE_NO_KING_SIDE  = 3;
inline constexpr uint8_t CASTLE_NO_QUEEN_SIDE = 4;
inline constexpr uint8_t CASTLE_NONE          = 5;

struct Tnode {
    int32_t board[64];
    uint8_t from;
    uint8_t to;
    int32_t value;
    uint8_t blackCastling;
    uint8_t whiteCastling;
    int8_t  ply;    // stamp of the search; generators read the parent's, never write it
    uint8_t inUse;  // 1 once the slot has taken a committed node; a cleared list keeps it
    // A child is written out only when it is walked to: until then `board` is stale and the child is
    // its parent's board with the move made, `placed` arriving on `to`. Null once written.
    uint8_t      placed;
    const Tnode* pending;
};
static_assert(offsetof(Tnode, whiteCastling) == offsetof(Tnode, blackCastling) + 1);  // copied as one pair

// Makes a pending child's board: the parent's squares with the move made.
inline void writeOut(Tnode& child) {
    const Tnode* parent = child.pending;
    if (parent == nullptr) return;
    int32_t*  board = child.board;
    const int from = child.from, to = child.to, placed = child.placed;
    child.pending = nullptr;
    std::memcpy(board, parent->board, sizeof child.board);
    board[from] = EMPTY;
    board[to]   = placed;
}

inline bool isWhitePiece(int32_t code) {
    return code != EMPTY && (code & 1) == 1;
}
inline bool isBlackPiece(int32_t code) {
    return code != EMPTY && (code & 1) == 0;
}
inline bool hasColour(int32_t code, int32_t colour) {
    return code != EMPTY && (code & 1) == colour;
}

// The four squares a castling changes on a colour's first rank: the rook and king leave theirs, the
// king lands two files over and the rook beside it.
struct CastlingSquares {
    int rookFrom;
    int kingFrom;
    int kingTo;
    int rookTo;
};
inline CastlingSquares castlingSquares(int32_t colour, bool kingSide) {
    const int first = colour == BLACK ? 0 : 56;
    return {first + (kingSide ? 7 : 0), first + 4, first + (kingSide ? 6 : 2), first + (kingSide ? 5 : 3)};
}
inline void castleOnBoard(int32_t* board, int32_t colour, bool kingSide) {
    const CastlingSquares c = castlingSquares(colour, kingSide);
    board[c.rookFrom]       = EMPTY;
    board[c.kingFrom]       = EMPTY;
    board[c.kingTo]         = BLACK_KING + colour;
    board[c.rookTo]         = BLACK_ROOK + colour;
}

// The current game position; the search copies it into its root.
extern int32_t gameBoard[64];

// True when some square of `board` holds `code`.
bool kingPresent(int32_t code, const int32_t* board);
