// Fuzz target: the FEN reader on arbitrary file contents. A refused file leaves windowBoard as it was;
// an accepted one fills all 64 squares with square codes.

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "protocol/fenFile.h"
#include "tests/fuzz/fuzzHarness.h"

namespace {

const std::string& fileName() {
    static const std::string name = "/tmp/tarn-fuzz-" + std::to_string(getpid()) + ".fen";
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TForm1& form = fuzz::window();
    fuzz::newGame(form);
    {
        std::ofstream file(fileName(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    uint8_t before[8][8];
    std::memcpy(before, form.windowBoard, sizeof before);
    const bool loaded = loadFen(form, fileName());
    if (!loaded && std::memcmp(before, form.windowBoard, sizeof before) != 0) std::abort();

    // The protocol's "load" path: the board copied into gameBoard and the engine reset.
    form.fenFileName = fileName();
    loadPositionFile(form);
    fuzz::checkBoards(form);
    return 0;
}
