#pragma once
// The one processor switch: TARN_PROCESSOR_BUILDS, put before the definition of each function below,
// builds it three times, for x86-64 level 3 (bit manipulation, population count and lzcnt
// instructions), for popcount alone, and for any x86-64 processor; the loader picks the one the
// processor runs. Everything these functions inline is built with them.
//
// The functions, and why each:
// - expandAllMoves (movegen/expandNode.cpp), expandNode's every-move expansion: the walk over the
//   side's pieces is a bit scan per piece.
// - walkedCapturesOnly (movegen/generators.cpp): quiescence's expansion, bit scans over the pieces
//   kind by kind, their ray sets and their targets.
//   Where the processor gathers bits, generateCapturesOnly takes gatheredCapturesOnly instead, built
//   for level 3 alone.
// - walkedArmies (movegen/countingWalks.cpp): the evaluation's mobility and space, population counts of
//   reached squares and space planes; the walks over the sets inline into them. Where the processor
//   gathers bits, countArmies takes gatheredArmies instead, built for level 3 alone.
// - evaluateWithKings (engine/evaluate.cpp): the evaluation at every leaf; its terms (material,
//   development, pawn structure, king safety) are public for the tests, and flatten inlines them into it.
//
// The CMake option TARN_CPU (plain, popcount, v3) compiles the whole program for one level instead and
// defines TARN_CPU_FORCED; the switch is then empty. It is empty also where target clones cannot work:
// other compilers and processors, and ThreadSanitizer, whose runtime is not up yet when the loader runs
// the picking code (the instrumented picker crashes). The plain level also defines TARN_PORTABLE: the
// board conversions of board/squareSets.h then read square by square instead of with SSE2.

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(TARN_CPU_FORCED) && \
    !defined(__SANITIZE_THREAD__)
#define TARN_PROCESSOR_BUILDS __attribute__((target_clones("arch=x86-64-v3", "popcnt", "default")))
#else
#define TARN_PROCESSOR_BUILDS
#endif
