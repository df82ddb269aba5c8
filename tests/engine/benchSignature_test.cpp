// The benchmark suite at depth 3 against its frozen signature: any change of a move, a value or a
// node count anywhere in the suite fails here. A change that is meant to alter search results
// updates the frozen value (and says so in its commit).

#include <gtest/gtest.h>

#include "bench/benchSuite.h"
#include "board/moveTables.h"

TEST(benchSuite, DepthThreeSignatureIsFrozen) {
    buildBoardTables();
    EXPECT_EQ(runBenchSuite("3", 1, false), 0x57538409ad428ac9ULL);
}

// Repetitions start from the list state of the first, so they neither change the figures nor fail the
// check that each repetition finds what the first found.
TEST(benchSuite, RepetitionsKeepTheSignature) {
    buildBoardTables();
    EXPECT_EQ(runBenchSuite("3", 2, false), 0x57538409ad428ac9ULL);
}
