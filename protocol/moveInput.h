#pragma once
// The opponent's move as the front end sends it: coordinate texts (e2e4, e7e8q), castling texts,
// promotion letters and en passant. answerMove applies the move to windowBoard, copies it into
// gameBoard and runs the computer move.

#include <cstdint>
#include <string>

class TForm1;

inline constexpr int32_t NO_PIECE = 99;  // pieceFromLetter of a character that names no piece

// Castling as both sides' moves are written inside Tarn (lower case on the wire).
inline constexpr const char* KING_SIDE_TEXT  = "O-O";
inline constexpr const char* QUEEN_SIDE_TEXT = "O-O-O";

int32_t pieceFromLetter(char letter);  // upper case White, lower case Black, else NO_PIECE

// A square 0..63 (a8 .. h1) as the engine writes it in its replies: upper-case file, then rank ("E2").
std::string squareText(int32_t square);

// A coordinate move (files a-h, ranks 1-8, either case, optional promotion letter q, r, b or n in
// either case) or a castling text ("O-O", "O-O-O", either case). Nothing else may reach answerMove.
bool isMoveText(const std::string& text);

// E8G8/E8C8 with the Black king on e8, E1G1/E1C1 with the White king on e1 become "O-O"/"O-O-O".
std::string castlingText(const std::string& text);

// Removes the engine's pawn that the opponent takes en passant right after its double step.
void removeEnPassantPawn(TForm1& form, int32_t from, int32_t to);

// Applies the opponent's move (the empty text: none) and returns the engine's reply text:
// E7E5, "O-O", "O-O-O", "-" when the engine is already finished, empty when it has no move.
std::string answerMove(TForm1& form, const std::string& received);
