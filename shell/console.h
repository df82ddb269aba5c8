#pragma once
// The start-up texts on standard output. They are written whole and flushed at once, so a front end
// reading the pipe sees each piece as soon as it is printed.

#include <cstdio>
#include <string>

inline void writeConsole(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}
