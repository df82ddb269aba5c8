#pragma once
// The computer move's bookkeeping that a door may need outside a search (TForm1::computerMove is the
// turn itself): the repetition count that outlives a game.

#include <string>

// One more reply: compares it (even replies) or the opponent's move before it (odd replies) with the
// same side's move two replies earlier, and counts the matches in a row in the engine.
void countRepetition(const std::string& reply, const std::string& opponentText);
