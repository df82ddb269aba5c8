#pragma once
// The piece font of the debug view: the fonts in "fonts" beside the fonts list (current directory),
// beside the executable and in the installed data folder become known to the toolkit, so the list may
// name them by family.

#include <FL/Enumerations.H>

#include <string>

// Registers the font folders, then gives the face that draws `family`; an empty family gives the
// toolkit's default face. A family no folder provides falls back to a default font: letters show.
Fl_Font pieceFontFace(const std::string& family);
