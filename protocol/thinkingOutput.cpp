#include "protocol/thinkingOutput.h"

#include <algorithm>

#include "board/tnode.h"
#include "engine/alphaBeta.h"
#include "engine/evaluate.h"
#include "protocol/Uwinboard.h"
#include "view/uchess.h"

namespace {

constexpr int64_t UNITS_PER_CENTIPAWN = 10;      // a pawn of the default material weight, 1000
constexpr int64_t MATE_SHOWN          = 100000;  // xboard reads a score past this as a mate

std::string squareText(int32_t square) {
    return {static_cast<char>('A' + square % 8), static_cast<char>('8' - square / 8)};
}

std::string moveText(uint8_t from, uint8_t to) {
    if (from == KING_SIDE_CASTLING) return "O-O";
    if (from == QUEEN_SIDE_CASTLING) return "O-O-O";
    if (from > 63 || to > 63) return "";
    return squareText(from) + squareText(to);
}

}  // namespace

SideScore sideScore(int32_t value, int32_t depth, int32_t colour, int32_t materialWeight) {
    // Values favour Black when positive: White's side is the negation. 64 bits keep both exact.
    const int64_t raw = colour == BLACK ? int64_t{value} : -int64_t{value};
    SideScore score{false, materialWeight > 0 ? raw * 100 / materialWeight : raw / UNITS_PER_CENTIPAWN, 0};
    // A board without a king scores MATE_SCORE plus the depth still left where it was reached, so the
    // value tells the ply of the king's capture: odd when the side to move takes it, even when it loses
    // its own. The capture comes one move after the mate.
    const int64_t left = (raw < 0 ? -raw : raw) - MATE_SCORE;
    if (left < QUIESCENCE_LEAF || left > MAX_SEARCH_DEPTH) return score;
    const int64_t ply = depth - left;
    score.mate        = true;
    if (raw > 0)
        score.mateMoves = static_cast<int32_t>(std::max<int64_t>(ply / 2, 1));
    else
        score.mateMoves = -static_cast<int32_t>(std::max<int64_t>((ply - 1) / 2, 1));
    return score;
}

std::string thinkingLine(const IterationReport& report, int32_t engineColour, int32_t materialWeight) {
    const SideScore score = sideScore(report.value, report.depth, engineColour, materialWeight);
    const int64_t   shown = !score.mate           ? score.centipawns
                            : score.mateMoves > 0 ? MATE_SHOWN + score.mateMoves
                                                  : -MATE_SHOWN + score.mateMoves;
    return std::to_string(report.depth) + " " + std::to_string(shown) + " " +
           std::to_string(report.elapsedMs / 10) + " " + std::to_string(report.nodes) + " " +
           moveText(report.from, report.to);
}

void postIteration(const IterationReport& report) {
    if (winboard == nullptr) return;
    const int32_t colour = winboard->form->settings.white_checked ? WHITE : BLACK;
    winboard->sendLine(thinkingLine(report, colour, engine->materialWeight));
}
