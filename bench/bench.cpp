// bench: searches a fixed suite of positions in depth mode with the default settings and prints, per
// position, the reply, its value, the nodes (calls of alphaBeta), the time and nodes per second;
// then the totals and a Signature over every move, value and node count. Nothing here reads the
// clock inside the search, so the signature is the same on every machine.
//
// Usage: bench [depth] [repetitions]   (depth 3 and 1 repetition by default; each
// repetition does the same work and the median time is printed)

#include <cstdlib>
#include <string>

#include "bench/benchSuite.h"
#include "board/moveTables.h"

int main(int argc, char** argv) {
    const std::string depth       = argc > 1 ? argv[1] : "3";
    const int         repetitions = argc > 2 ? std::atoi(argv[2]) : 1;
    buildBoardTables();
    runBenchSuite(depth, repetitions > 0 ? repetitions : 1, true);
    return 0;
}
