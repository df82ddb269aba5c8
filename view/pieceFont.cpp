#include "view/pieceFont.h"

#include <FL/Fl.H>
#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <system_error>

#include "view/dataFolder.h"

namespace {

const char* const FONT_FOLDER = "fonts";

void addFontFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str()));
}

}  // namespace

Fl_Font pieceFontFace(const std::string& family) {
    addFontFolder(FONT_FOLDER);
    const std::filesystem::path beside = executableFolder();
    if (!beside.empty()) addFontFolder(beside / FONT_FOLDER);
    const std::filesystem::path installed = installedDataFolder();
    if (!installed.empty()) addFontFolder(installed / FONT_FOLDER);

    if (family.empty()) return FL_HELVETICA;
    // The toolkit keeps the pointer; a leading blank asks for the plain style whatever the name's first
    // letter (B, I and P would select bold or italic).
    static std::string faceName;
    faceName = " " + family;
    Fl::set_font(FL_FREE_FONT, faceName.c_str());
    return FL_FREE_FONT;
}
