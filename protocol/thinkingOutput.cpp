#include "protocol/thinkingOutput.h"

#include "board/tnode.h"
#include "protocol/Uwinboard.h"
#include "protocol/moveInput.h"
#include "view/uchess.h"

namespace {

constexpr int64_t UNITS_PER_CENTIPAWN = 10;  // a pawn of the default material weight, 1000

std::string moveText(uint8_t from, uint8_t to) {
    if (from == KING_SIDE_CASTLING) return "O-O";
    if (from == QUEEN_SIDE_CASTLING) return "O-O-O";
    if (from > 63 || to > 63) return "";
    return squareText(from) + squareText(to);
}

}  // namespace

std::string thinkingLine(const IterationReport& report, int32_t engineColour, int32_t materialWeight) {
    // Values favour Black when positive: White's side is the negation. 64 bits keep both exact.
    const int64_t raw   = engineColour == BLACK ? int64_t{report.value} : -int64_t{report.value};
    const int64_t score = materialWeight > 0 ? raw * 100 / materialWeight : raw / UNITS_PER_CENTIPAWN;
    return std::to_string(report.depth) + " " + std::to_string(score) + " " +
           std::to_string(report.elapsedMs / 10) + " " + std::to_string(report.nodes) + " " +
           moveText(report.from, report.to);
}

void postIteration(const IterationReport& report) {
    if (winboard == nullptr) return;
    const int32_t colour = winboard->form->settings.white_checked ? WHITE : BLACK;
    winboard->sendLine(thinkingLine(report, colour, engine->weights.material));
}
