// Fuzz target: edit-mode placement texts, one per input line, as the command loop hands them to
// placePiece. A refused text leaves the board as it was; an accepted one changes at most its square.

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "protocol/Uwinboard.h"
#include "tests/fuzz/fuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TForm1& form = fuzz::window();
    fuzz::newGame(form);
    std::istringstream in;
    std::ostringstream out;
    Twinboard          loop(&form, in, out);

    for (const std::string& text : fuzz::linesOf(data, size)) {
        int32_t before[64];
        std::memcpy(before, gameBoard, sizeof before);
        const bool placed  = loop.placePiece(text);
        int        changed = 0;
        for (int s = 0; s < 64; ++s) changed += gameBoard[s] != before[s];
        if (changed > (placed ? 1 : 0)) std::abort();
        fuzz::checkBoards(form);
    }
    return 0;
}
