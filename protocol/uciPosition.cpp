/*
 * Holds a chess position for the UCI door as a 64-square array with row 0 as rank 8 and column 0
 * as file a, plus side to move, castling rights and an en passant square. parseFen builds a
 * position from FEN text, checking placement, armies, each field and that the side not to move is
 * not in check, and hands the result over only when every check passes. legalMoves collects
 * pseudo-legal moves per piece into a MoveSink, adds castling, then keeps those that leave the
 * mover's king unattacked after playOnBoard on a copy. parseMove looks coordinate text up in that
 * list, makeMove applies one move and updates rights, en passant square and side, and moveText
 * writes a move back as text.
 */
#include "protocol/uciPosition.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "board/tnode.h"
#include "engine/gameOver.h"
#include "protocol/moveInput.h"

namespace {

// NO_SQUARE is -1 and never equals a board index 0 to 63, so with no en passant square no pawn
// target can match it; a FEN may omit both move counters, hence four to six fields.
constexpr int32_t NO_SQUARE      = -1;
constexpr size_t  MIN_FEN_FIELDS = 4, MAX_FEN_FIELDS = 6;

// Squares are numbered row * 8 + column, so e1 is 7 * 8 + 4 = 60 and e8 is 4.
int32_t rowOf(int32_t s) {
    return s / 8;  // 0 is rank 8
}
int32_t columnOf(int32_t s) {
    return s % 8;  // 0 is file a
}
bool onBoard(int32_t row, int32_t column) {
    return row >= 0 && row < 8 && column >= 0 && column < 8;
}
int32_t colourOf(int32_t code) {
    return code & 1;
}
// The low bit of a code is its colour, so colourOf(kindCode(kind, colour)) gives colour back.
int32_t kindCode(int32_t kind, int32_t colour) {
    return 2 * kind + colour;
}

// A pawn of `colour` moves towards row 0 when White.
int32_t forward(int32_t colour) {
    return colour == WHITE ? -1 : 1;
}
// The row on which a pawn of colour promotes: row 0, rank 8, for White.
int32_t lastRow(int32_t colour) {
    return colour == WHITE ? 0 : 7;
}
// The row a pawn of colour starts on, the only row from which it may advance two squares.
int32_t startRow(int32_t colour) {
    return colour == WHITE ? 6 : 1;
}

// Each pair is a row offset and a column offset; stepMoves takes the knight and king steps once
// and follows the rays until blocked.
const int32_t KNIGHT_STEPS[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
const int32_t KING_STEPS[8][2]   = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
const int32_t ROOK_RAYS[4][2]    = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
const int32_t BISHOP_RAYS[4][2]  = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

// The promotion pieces a pawn may become, the queen first.
const int32_t PROMOTION_KINDS[] = {KIND_QUEEN, KIND_ROOK, KIND_BISHOP, KIND_KNIGHT};

// Collects candidate moves for one position; promotes is set when the placed kind differs from the
// moving piece's kind, which happens only when a pawn lands on its last row.
struct MoveSink {
    const UciPosition&    p;
    std::vector<UciMove>& moves;

    void add(int32_t from, int32_t to, int32_t placed) {
        moves.push_back({from, to, placed, kindOf(placed) != kindOf(p.board[from])});
    }
    bool free(int32_t s) const { return p.board[s] == EMPTY; }
    // Occupied by the side not to move; a square holding the mover's own piece is neither free nor
    // enemy.
    bool enemy(int32_t s) const { return p.board[s] != EMPTY && colourOf(p.board[s]) != p.sideToMove; }
};

void pawnMoves(MoveSink& sink, int32_t from) {
    const int32_t colour = sink.p.sideToMove;
    const int32_t piece  = sink.p.board[from];
    const int32_t row = rowOf(from), column = columnOf(from), ahead = row + forward(colour);
    // A pawn on its last row would step off the board, so the guard returns no moves rather than
    // indexing outside it.
    if (!onBoard(ahead, column)) return;
    const auto land = [&](int32_t to) {
        if (rowOf(to) != lastRow(colour)) {
            sink.add(from, to, piece);
            return;
        }
        for (const int32_t kind : PROMOTION_KINDS) sink.add(from, to, kindCode(kind, colour));
    };
    const int32_t step = ahead * 8 + column;
    if (sink.free(step)) {
        land(step);
        // The double push needs the single step free as well, which is why it sits inside this
        // branch; it never reaches the last row, so it bypasses land.
        const int32_t twoAhead = ahead + forward(colour);
        if (row == startRow(colour) && sink.free(twoAhead * 8 + column))
            sink.add(from, twoAhead * 8 + column, piece);
    }
    // Diagonals take an enemy piece, or move onto the empty en passant square; a diagonal onto an
    // own piece adds nothing.
    for (const int32_t side : {-1, 1}) {
        if (!onBoard(ahead, column + side)) continue;
        const int32_t to = ahead * 8 + column + side;
        if (sink.enemy(to))
            land(to);
        else if (to == sink.p.enPassant)
            sink.add(from, to, piece);
    }
}

// For each of count offsets, steps once when slide is false, otherwise repeatedly until leaving
// the board or meeting a piece; an enemy square is added and ends the ray, an own piece ends it
// without a move.
void stepMoves(MoveSink& sink, int32_t from, const int32_t (*steps)[2], int count, bool slide) {
    for (int i = 0; i < count; ++i) {
        int32_t row = rowOf(from), column = columnOf(from);
        for (;;) {
            row += steps[i][0];
            column += steps[i][1];
            if (!onBoard(row, column)) break;
            const int32_t to = row * 8 + column;
            if (sink.free(to) || sink.enemy(to)) sink.add(from, to, sink.p.board[from]);
            if (!sink.free(to) || !slide) break;
        }
    }
}

// The king's square of `colour` on `board`, NO_SQUARE without one.
int32_t kingSquare(const int32_t* board, int32_t colour) {
    for (int32_t s = 0; s < 64; ++s)
        if (board[s] == BLACK_KING + colour) return s;
    return NO_SQUARE;
}

// True when the king of `colour` would be attacked standing on `square` of `board`.
bool attackedAt(const int32_t* board, int32_t colour, int32_t square) {
    // Works on a copy so the position is untouched; the real king is lifted first so it cannot
    // shield the trial square along a line, then a king of colour is set on square for
    // kingAttacked to test.
    int32_t trial[64];
    std::memcpy(trial, board, sizeof trial);
    const int32_t king = kingSquare(trial, colour);
    if (king != NO_SQUARE) trial[king] = EMPTY;
    trial[square] = BLACK_KING + colour;
    return kingAttacked(colour, trial);
}

// Adds the king's two-square move for each side whose right is held, with king and rook on their
// home squares and every square strictly between them empty.
void castlingMoves(MoveSink& sink) {
    const UciPosition& p      = sink.p;
    const int32_t      colour = p.sideToMove;
    for (const bool kingSide : {false, true}) {
        if ((p.castling & castlingRight(colour, kingSide)) == 0) continue;
        const CastlingSquares c = castlingSquares(colour, kingSide);
        if (p.board[c.kingFrom] != BLACK_KING + colour || p.board[c.rookFrom] != BLACK_ROOK + colour)
            continue;
        bool          clear = true;
        // low to high, high excluded, spans the squares between king and rook on either side, so
        // on the queen side the square beside the rook must be empty but need not be safe.
        const int32_t low   = kingSide ? c.kingFrom + 1 : c.rookFrom + 1,
                      high  = kingSide ? c.rookFrom : c.kingFrom;
        for (int32_t s = low; s < high; ++s) clear = clear && sink.free(s);
        // The king may not castle out of, through or into an attack; the last is every move's test.
        if (!clear || kingAttacked(colour, p.board) || attackedAt(p.board, colour, c.rookTo)) continue;
        sink.add(c.kingFrom, c.kingTo, BLACK_KING + colour);
    }
}

// The board after the move: the en passant victim and the castling rook go with it.
void playOnBoard(int32_t* board, const UciPosition& p, const UciMove& m) {
    // An en passant capture is a pawn reaching the en passant square while it is still empty; the
    // taken pawn stands one row behind to, e.g. White e5 to d6: 19 - (-1 * 8) = 27, d5.
    const int32_t piece = board[m.from];
    if (kindOf(piece) == KIND_PAWN && m.to == p.enPassant && board[m.to] == EMPTY)
        board[m.to - forward(colourOf(piece)) * 8] = EMPTY;
    // Tested before the board changes, since isCastling looks for the king still on from and reads
    // p's side to move.
    if (isCastling(p, m.from, m.to)) {
        const bool            kingSide = m.to > m.from;
        const CastlingSquares c        = castlingSquares(colourOf(piece), kingSide);
        board[c.rookFrom]              = EMPTY;
        board[c.rookTo]                = BLACK_ROOK + colourOf(piece);
    }
    board[m.from] = EMPTY;
    // placed, not the moving piece, is put down, so a promotion leaves the new piece on to.
    board[m.to]   = m.placed;
}

// The rights that a move from or to a square ends: a king or rook leaves home, a rook is taken.
uint8_t rightsTouched(int32_t square) {
    // Squares 60, 63 and 56 are e1, h1 and a1; 4, 7 and 0 are e8, h8 and a8. makeMove applies this
    // to both ends of a move, so taking a rook on its home square also ends that right.
    switch (square) {
        case 60:
            return WHITE_KING_SIDE_RIGHT | WHITE_QUEEN_SIDE_RIGHT;
        case 63:
            return WHITE_KING_SIDE_RIGHT;
        case 56:
            return WHITE_QUEEN_SIDE_RIGHT;
        case 4:
            return BLACK_KING_SIDE_RIGHT | BLACK_QUEEN_SIDE_RIGHT;
        case 7:
            return BLACK_KING_SIDE_RIGHT;
        case 0:
            return BLACK_QUEEN_SIDE_RIGHT;
        default:
            return 0;
    }
}

// Reads two characters starting at at; the file letter may be either case, the rank must be a
// digit 1 to 8, e.g. e4 gives ('8' - '4') * 8 + 4 = 36.
bool readSquare(const std::string& text, size_t at, int32_t& square) {
    if (text.size() < at + 2) return false;
    const char file = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
    const char rank = text[at + 1];
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return false;
    square = ('8' - rank) * 8 + (file - 'a');
    return true;
}

// Sets the message and returns false so a caller can return its result directly.
bool overfull(std::string& error) {
    error = "a rank of the placement holds more than 8 squares";
    return false;
}

// Fills board from rank 8 down; each '/' needs a full rank of 8 and may not open a ninth, and a
// digit writes that many empty squares. All 64 squares are written only on success, which the
// final check demands; on failure board is left partly written.
bool readPlacement(const std::string& text, int32_t* board, std::string& error) {
    int32_t row = 0, column = 0;
    for (const char c : text) {
        if (c == '/') {
            if (column != 8 || row == 7) {
                error = column != 8 ? "a rank of the placement does not hold 8 squares"
                                    : "the placement has more than 8 ranks";
                return false;
            }
            ++row;
            column = 0;
        } else if (c >= '1' && c <= '8') {
            column += c - '0';
            if (column > 8) return overfull(error);
            for (int32_t s = column - (c - '0'); s < column; ++s) board[row * 8 + s] = EMPTY;
        } else {
            const int32_t code = pieceFromLetter(c);
            if (code == NO_PIECE) {
                error = std::string("the placement holds '") + c + "'";
                return false;
            }
            if (column >= 8) return overfull(error);
            board[row * 8 + column++] = code;
        }
    }
    if (row != 7 || column != 8) {
        error = "the placement does not hold 8 ranks of 8 squares";
        return false;
    }
    return true;
}

// Demands exactly one king of each colour and no pawn on row 0 or row 7; the first fault found
// sets error.
bool checkArmies(const int32_t* board, std::string& error) {
    int kings[2] = {0, 0};
    for (int32_t s = 0; s < 64; ++s) {
        if (board[s] == BLACK_KING || board[s] == WHITE_KING) ++kings[colourOf(board[s])];
        if ((board[s] == BLACK_PAWN || board[s] == WHITE_PAWN) && (rowOf(s) == 0 || rowOf(s) == 7)) {
            error = "a pawn stands on " + squareName(s);
            return false;
        }
    }
    if (kings[WHITE] != 1 || kings[BLACK] != 1) {
        error = kings[WHITE] != 1 ? "White must have one king" : "Black must have one king";
        return false;
    }
    return true;
}

// A letter that is none of K, Q, k, q or repeats one already read fails the whole field.
bool readCastling(const std::string& text, const int32_t* board, uint8_t& rights, std::string& error) {
    rights = 0;
    if (text == "-") return true;
    for (const char c : text) {
        const uint8_t right = c == 'K'   ? WHITE_KING_SIDE_RIGHT
                              : c == 'Q' ? WHITE_QUEEN_SIDE_RIGHT
                              : c == 'k' ? BLACK_KING_SIDE_RIGHT
                              : c == 'q' ? BLACK_QUEEN_SIDE_RIGHT
                                         : 0;
        if (right == 0 || (rights & right) != 0) {
            error = "the castling field " + text + " is not one of K, Q, k, q in that order";
            return false;
        }
        rights |= right;
    }
    // A right without its king and rook at home is no right: dropped, as the board says.
    for (const int32_t colour : {WHITE, BLACK}) {
        for (const bool kingSide : {false, true}) {
            // rightsTouched of a rook's home square yields just that one right, so a king away
            // from home drops both of its side's rights over the two passes.
            const CastlingSquares c = castlingSquares(colour, kingSide);
            if (board[c.kingFrom] != BLACK_KING + colour || board[c.rookFrom] != BLACK_ROOK + colour)
                rights &= static_cast<uint8_t>(~(rightsTouched(c.rookFrom)));
        }
    }
    return true;
}

// The move counters are only checked to be one to nine decimal digits; their values are not kept.
bool isCount(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// The inverse of readSquare: 36 gives "e4".
std::string squareName(int32_t square) {
    return {static_cast<char>('a' + columnOf(square)), static_cast<char>('8' - rowOf(square))};
}

// The king-side kingFrom serves as the king's home for both sides; any two-file king move from
// there counts, and rights are left to castlingMoves.
bool isCastling(const UciPosition& position, int32_t from, int32_t to) {
    const int32_t colour = position.sideToMove;
    return position.board[from] == BLACK_KING + colour && from == castlingSquares(colour, true).kingFrom &&
           (to == from + 2 || to == from - 2);
}

// Builds into the local p and copies it to position only at the end, so a failed parse leaves
// position as it was.
bool parseFen(const std::string& fen, UciPosition& position, std::string& error) {
    std::istringstream       words(fen);
    std::vector<std::string> fields;
    // Reading stops once a seventh word is in, which is enough to reject an overlong FEN.
    for (std::string word; words >> word && fields.size() <= MAX_FEN_FIELDS;) fields.push_back(word);
    if (fields.size() < MIN_FEN_FIELDS || fields.size() > MAX_FEN_FIELDS) {
        error = "a FEN has 6 fields";
        return false;
    }
    UciPosition p{};
    if (!readPlacement(fields[0], p.board, error) || !checkArmies(p.board, error)) return false;
    if (fields[1] != "w" && fields[1] != "b") {
        error = "the side to move is " + fields[1];
        return false;
    }
    p.sideToMove = fields[1] == "w" ? WHITE : BLACK;
    if (!readCastling(fields[2], p.board, p.castling, error)) return false;
    p.enPassant = NO_SQUARE;
    if (fields[3] != "-") {
        int32_t square = NO_SQUARE;
        // The square behind a pawn of the side that just moved, which it passed over.
        const int32_t mover = 1 - p.sideToMove;
        // The row must be 5, rank 3, when White just moved (startRow 6 plus forward -1) and 2,
        // rank 6, when Black did.
        if (!readSquare(fields[3], 0, square) || fields[3].size() != 2 ||
            rowOf(square) != startRow(mover) + forward(mover)) {
            error = "the en passant square " + fields[3] + " is not on the third or sixth rank";
            return false;
        }
        // Without the pawn that passed it the square means nothing.
        if (p.board[square + forward(mover) * 8] == BLACK_PAWN + mover && p.board[square] == EMPTY)
            p.enPassant = square;
    }
    for (size_t i = MIN_FEN_FIELDS; i < fields.size(); ++i) {
        if (!isCount(fields[i])) {
            error = "the move counter " + fields[i] + " is no number";
            return false;
        }
    }
    // If the king of the side not to move is attacked now, the side to move could capture it, so
    // the position is refused.
    if (kingAttacked(1 - p.sideToMove, p.board)) {
        error = "the side to move can capture the king";
        return false;
    }
    position = p;
    return true;
}

// An empty result means the side to move has no legal move; castling right, blocking and path
// checks happen in castlingMoves before this filter.
std::vector<UciMove> legalMoves(const UciPosition& position) {
    std::vector<UciMove> pseudo;
    MoveSink             sink{position, pseudo};
    for (int32_t s = 0; s < 64; ++s) {
        const int32_t code = position.board[s];
        if (code == EMPTY || colourOf(code) != position.sideToMove) continue;
        switch (kindOf(code)) {
            case KIND_PAWN:
                pawnMoves(sink, s);
                break;
            case KIND_KNIGHT:
                stepMoves(sink, s, KNIGHT_STEPS, 8, false);
                break;
            case KIND_KING:
                stepMoves(sink, s, KING_STEPS, 8, false);
                break;
            case KIND_ROOK:
                stepMoves(sink, s, ROOK_RAYS, 4, true);
                break;
            case KIND_BISHOP:
                stepMoves(sink, s, BISHOP_RAYS, 4, true);
                break;
            case KIND_QUEEN:
                stepMoves(sink, s, ROOK_RAYS, 4, true);
                stepMoves(sink, s, BISHOP_RAYS, 4, true);
                break;
        }
    }
    castlingMoves(sink);
    std::vector<UciMove> legal;
    for (const UciMove& m : pseudo) {
        int32_t after[64];
        std::memcpy(after, position.board, sizeof after);
        playOnBoard(after, position, m);
        if (!kingAttacked(position.sideToMove, after)) legal.push_back(m);
    }
    return legal;
}

// Text must be two squares and an optional promotion letter in either case; the move is then
// looked up among legalMoves, so only a legal move comes back.
bool parseMove(const UciPosition& position, const std::string& text, UciMove& move, std::string& error) {
    int32_t from = NO_SQUARE, to = NO_SQUARE;
    if (text.size() < 4 || text.size() > 5 || !readSquare(text, 0, from) || !readSquare(text, 2, to)) {
        error = "the move " + text + " is no coordinate move";
        return false;
    }
    int32_t promotion = NO_PIECE;
    if (text.size() == 5) {
        const char    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[4])));
        const int32_t code   = pieceFromLetter(letter);
        if (letter == 'k' || letter == 'p' || code == NO_PIECE) {
            error = "the move " + text + " names no promotion piece";
            return false;
        }
        promotion = kindOf(code);
    }
    for (const UciMove& m : legalMoves(position)) {
        if (m.from != from || m.to != to) continue;
        // A promoting move needs the named kind, or the queen when none is named, so e7e8 means
        // e7e8q; a non-promoting move must carry no letter.
        if (m.promotes ? kindOf(m.placed) == (promotion == NO_PIECE ? KIND_QUEEN : promotion)
                       : promotion == NO_PIECE) {
            move = m;
            return true;
        }
    }
    error = "the move " + text + " is not legal here";
    return false;
}

// piece is read first because playOnBoard empties from. Only a double pawn push sets an en passant
// square, its midpoint: e2 (52) to e4 (36) gives 44, e3.
void makeMove(UciPosition& position, const UciMove& move) {
    const int32_t piece = position.board[move.from];
    playOnBoard(position.board, position, move);
    position.castling &= static_cast<uint8_t>(~(rightsTouched(move.from) | rightsTouched(move.to)));
    position.enPassant = NO_SQUARE;
    if (kindOf(piece) == KIND_PAWN && (move.to - move.from == 16 || move.from - move.to == 16))
        position.enPassant = (move.from + move.to) / 2;
    position.sideToMove = 1 - position.sideToMove;
}

// Gives the text parseMove reads: four characters, with a fifth for a promotion.
std::string moveText(const UciMove& move) {
    std::string text = squareName(move.from) + squareName(move.to);
    if (move.promotes) text += PIECE_LETTERS[move.placed & ~1];  // the black letter is the lower-case one
    return text;
}
