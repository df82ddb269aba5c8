#pragma once
// Where an installed Tarn keeps the debug view's data (the fonts list and the piece font): a folder
// found from the executable's own place, so the view finds it from any current directory, in a
// staged or relocated install as well.

#include <filesystem>

// The folder of the running executable; the empty path when its place is unknown.
std::filesystem::path executableFolder();

// The installed data folder; the empty path when the executable's place is unknown.
std::filesystem::path installedDataFolder();
