#!/usr/bin/python3
"""Builds Tarn's piece font: the filled chess figures of a source font put on the letters that the
debug view draws (p r l n k q), under a family name of its own so it never shadows the source font.

Usage: makePieceFont.py SOURCE.ttf OUTPUT.ttf
"""

import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Tarn Pieces"

# Letter drawn by the view -> filled chess figure in the source font.
FIGURES = {
    "p": 0x265F,  # pawn
    "r": 0x265C,  # rook
    "l": 0x265D,  # bishop
    "n": 0x265E,  # knight
    "k": 0x265A,  # king
    "q": 0x265B,  # queen
}


def main(source, output):
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it cannot subset are dropped
    font = TTFont(source)
    cmap = font.getBestCmap()
    missing = [hex(code) for code in FIGURES.values() if code not in cmap]
    if missing:
        sys.stderr.write("makePieceFont: %s has no glyph for %s\n" % (source, ", ".join(missing)))
        return 1

    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = []
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=list(FIGURES.values()) + [0x20])
    subsetter.subset(font)

    glyphFor = {ord(letter): cmap[code] for letter, code in FIGURES.items()}
    glyphFor[0x20] = cmap[0x20]
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap = dict(glyphFor)
    font["cmap"].tables = [t for t in font["cmap"].tables if t.isUnicode()]

    # Family, full and PostScript names: the font must not answer to the source font's names.
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 16):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 4:
            names.setName(FAMILY, 4, record.platformID, record.platEncID, record.langID)
        elif record.nameID in (2, 17):
            names.setName("Regular", record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(FAMILY.replace(" ", ""), 6, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 3:
            names.setName(FAMILY.replace(" ", "") + "-Regular", 3, record.platformID, record.platEncID,
                          record.langID)

    font.save(output)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
