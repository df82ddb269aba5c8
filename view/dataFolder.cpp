#include "view/dataFolder.h"

#include <system_error>

// The data folder relative to the folder of the installed executable. The build sets it from the install
// folders; this default matches the default ones (games/tarn and share/games/tarn).
#ifndef TARN_DATA_FROM_EXE
#define TARN_DATA_FROM_EXE "../share/games/tarn"
#endif

std::filesystem::path executableFolder() {
    std::error_code             error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return executable.parent_path();
}

std::filesystem::path installedDataFolder() {
    const std::filesystem::path folder = executableFolder();
    if (folder.empty()) return {};
    return (folder / TARN_DATA_FROM_EXE).lexically_normal();
}
