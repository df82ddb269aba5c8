/*
 * Finds an embedded text by walking resourceText entries from index 0, matching names
 * case-insensitively.
 */
#include "board/resources.h"

#include <cctype>

namespace {
bool sameNoCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // Equal only when both strings end together, so a prefix does not match.
    return *a == *b;
}
}  // namespace

const char* findResource(const char* name) {
    const char* entryName = nullptr;
    for (size_t i = 0;; ++i) {
        const char* text = resourceText(i, &entryName);
        if (text == nullptr) return nullptr;
        if (sameNoCase(entryName, name)) return text;
    }
}
