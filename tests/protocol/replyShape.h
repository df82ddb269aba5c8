#pragma once
// Replies whose moves depend on the evaluation are compared by their form.

#include <cstring>
#include <string>

// True when `text` reads as `shape`, each '#' of the shape standing for one file letter or rank digit
// (a-h, A-H, 1-8) and every other character for itself.
inline bool hasShape(const std::string& text, const std::string& shape) {
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool coordinate =
            text[i] != '\0' && std::strchr("abcdefghABCDEFGH12345678", text[i]) != nullptr;
        if (shape[i] == '#' ? !coordinate : text[i] != shape[i]) return false;
    }
    return true;
}
