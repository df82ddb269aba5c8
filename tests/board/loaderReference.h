#pragma once
// The move-table loader's literal reading of one text entry, kept as the reference of the direct form in
// board/moveTables.cpp: an entry is drawn as 64 characters, '1' on its target and 'x' on its origin
// (written second, so it covers a target on the origin), its set is every '1', Black's pawn entry is the
// drawing with its ranks in reverse order, and the lowest square of a set is found square by square.

#include <string>

#include "board/moveTables.h"

namespace loaderReference {

inline std::string entryToBits(int target, int origin) {
    std::string bits(64, '0');
    if (target != -1) bits[target] = '1';
    bits[origin] = 'x';
    return bits;
}

inline SplitSquareSet bitsOf(const std::string& bits) {
    SplitSquareSet set{0, 0};
    for (int s = 0; s < 64; ++s) {
        if (bits[s] != '1') continue;
        if (s < 32)
            set.low |= 1u << s;
        else
            set.high |= 1u << (s - 32);
    }
    return set;
}

inline std::string flipRanks(const std::string& bits) {
    std::string flipped(64, '0');
    for (int row = 0; row < 8; ++row) flipped.replace((7 - row) * 8, 8, bits, row * 8, 8);
    return flipped;
}

inline int lowestSplitSquare(SplitSquareSet set) {
    for (int s = 0; s < 64; ++s)
        if ((set.high & squareMask[s].high) != 0 || (set.low & squareMask[s].low) != 0) return s;
    return -1;
}

}  // namespace loaderReference
