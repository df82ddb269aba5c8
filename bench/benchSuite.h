#pragma once
// The benchmark suite: fixed positions searched in depth mode with the default settings. The
// signature hashes every move, value and node count, so any change of search results changes it.

#include <cstdint>
#include <string>

// Runs the suite at `depth`, each position `repetitions` times from the same list state (the median
// time is kept); prints a table when `print` is set. Needs the move tables built. Returns the signature.
uint64_t runBenchSuite(const std::string& depth, int repetitions, bool print);
