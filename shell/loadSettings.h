#pragma once
// loadSettings: copies the ten evaluation weights from their setting texts into the engine before
// every computer move. parseInteger is also the command line's test of a weight text.

#include <cstdint>
#include <string>

#include "engine/uchessEngine.h"
#include "shell/settings.h"

// True when `text` is a signed decimal integer that fits 32 bits: an optional '+' or '-' and one or
// more digits, nothing else. `value` is written only then.
bool parseInteger(const std::string& text, int32_t& value);

void loadSettings(const Settings& settings, eng& target);
