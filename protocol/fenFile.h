#pragma once
// Start positions from FEN files: only the piece placement is read, into windowBoard, and copied
// into gameBoard. Used at start-up (-loadfen) and by the protocol command "load".

#include <string>

class TForm1;

// Fills windowBoard from the file. A missing file is silent; a bad character or a file that ends
// before 64 squares shows "bad .fen format". Either way windowBoard stays as it was.
bool loadFen(TForm1& form, const std::string& fileName);

// With a fenFileName set: loadFen, then gameBoard := windowBoard and the engine's game state reset,
// whether or not the file could be read.
void loadPositionFile(TForm1& form);

// A message box for the hidden window: standard error, and the protocol trace in debug runs.
void showMessage(TForm1& form, const std::string& text);
