#pragma once
// The move-table texts embedded in the executable, found by name without regard to case.

#include <cstddef>

// Entry `index` of the embedded texts, its name through `name`; null past the last one.
const char* resourceText(size_t index, const char** name);

// The text named `name` (any case), or null when there is none.
const char* findResource(const char* name);
