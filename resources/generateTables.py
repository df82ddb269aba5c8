#!/usr/bin/env python3
"""Writes Tarn's seven move-table texts next to this script: RE, REGINA, ALFIERE, CAVALLO, TORRE,
PEDONEMOSSA and PEDONEPRESA (.txt).

A text is one run of 4-character entries with no separators: the target square as two digits, or
"-1" to end the current ray of the origin, then the origin square as two digits. Squares run 0 (a8)
to 63 (h1) row by row from White's view. A slider ray lists the squares of one direction outward
from the origin to the edge and ends with a "-1" entry; a direction that leaves the board at once has
no ray. Knight, king and pawn texts hold one ray per origin and no end entries. The pawn texts are
written for White only: the loader flips each entry's ranks to make Black's side.

The generation order of the engine follows the order of the rays and of the targets inside them, so
the fixed orders below (the exceptions included) are part of the tables and must not be tidied.

Usage: python3 resources/generateTables.py   (standard library only)
"""

import os

# Directions as seen from White: (row step, column step); row 0 is rank 8.
DIRECTIONS = {
    "N": (-1, 0), "S": (1, 0), "E": (0, 1), "W": (0, -1),
    "NE": (-1, 1), "NW": (-1, -1), "SE": (1, 1), "SW": (1, -1),
}

B8, B7, B6, B5, G7 = 1, 9, 17, 25, 14

ROOK_ORDER = ["N", "S", "E", "W"]
ROOK_FIXED = {B8: ["W", "S", "E"], G7: ["S", "N", "E", "W"]}  # fixed order of the table

BISHOP_ORDER = ["NE", "SE", "NW", "SW"]
BISHOP_FIXED = {  # fixed order of the table
    B7: ["NW", "NE", "SE", "SW"],
    B6: ["NW", "NE", "SE", "SW"],
    B5: ["NE", "NW", "SW", "SE"],
}

QUEEN_ORDER = ["N", "S", "E", "NE", "SE", "NW", "W", "SW"]
QUEEN_RANK_1_ORDER = ["N", "E", "NE", "W", "NW"]  # fixed order of the table on rank 1
QUEEN_FIXED = {  # fixed order of the table
    B8: ["W", "S", "E", "SE", "SW"],
    B7: ["NW", "N", "S", "E", "NE", "SE", "W", "SW"],
    B5: ["N", "S", "E", "NE", "SE", "W", "NW", "SW"],
}

# King: clockwise starting from W.
KING_STEPS = [DIRECTIONS[d] for d in ["W", "NW", "N", "NE", "E", "SE", "S", "SW"]]

# Knight: toward rank 8 first, then toward rank 1; on each, the file-a side before the file-h side;
# on each side, the two-rank jump before the one-rank jump.
KNIGHT_STEPS = [(-2, -1), (-1, -2), (-2, 1), (-1, 2), (2, -1), (1, -2), (2, 1), (1, 2)]


def square(row, col):
    return row * 8 + col


def on_board(row, col):
    return 0 <= row < 8 and 0 <= col < 8


def walk(origin, direction):
    """The squares of one direction outward from origin up to the edge."""
    drow, dcol = DIRECTIONS[direction]
    row, col = divmod(origin, 8)
    targets = []
    row, col = row + drow, col + dcol
    while on_board(row, col):
        targets.append(square(row, col))
        row, col = row + drow, col + dcol
    return targets


def steps(origin, deltas):
    row, col = divmod(origin, 8)
    return [square(row + dr, col + dc) for dr, dc in deltas if on_board(row + dr, col + dc)]


def entry(target, origin):
    return ("-1" if target == -1 else "%02d" % target) + "%02d" % origin


def slider_text(order_of):
    entries = []
    for origin in range(64):
        order = order_of(origin)
        open_directions = [d for d in order if walk(origin, d)]
        # An order must name every direction that has a ray, once.
        every = [d for d in DIRECTIONS if walk(origin, d) and d in order_of_all(order_of)]
        assert sorted(open_directions) == sorted(every), (origin, order)
        for direction in open_directions:
            entries += [entry(t, origin) for t in walk(origin, direction)]
            entries.append(entry(-1, origin))
    return entries


def order_of_all(order_of):
    """Every direction the piece moves in (those of a central square)."""
    return set(order_of(27))


def rook_order(origin):
    return ROOK_FIXED.get(origin, ROOK_ORDER)


def bishop_order(origin):
    return BISHOP_FIXED.get(origin, BISHOP_ORDER)


def queen_order(origin):
    if origin in QUEEN_FIXED:
        return QUEEN_FIXED[origin]
    return QUEEN_RANK_1_ORDER if origin // 8 == 7 else QUEEN_ORDER


def jumper_text(deltas):
    return [entry(t, origin) for origin in range(64) for t in steps(origin, deltas)]


def pawn_push_text():
    # Origins on White's first rank are included, though no pawn stands there.
    return [entry(origin - 8, origin) for origin in range(8, 64)]


def pawn_capture_text():
    entries = []
    for origin in range(8, 64):
        col = origin % 8
        east = [origin - 7] if col < 7 else []
        west = [origin - 9] if col > 0 else []
        # Fixed order of the table: rank 1 takes toward file a first.
        targets = west + east if origin // 8 == 7 else east + west
        entries += [entry(t, origin) for t in targets]
    return entries


TABLES = [  # name, entries, expected entry count
    ("RE", jumper_text(KING_STEPS), 420),
    ("REGINA", slider_text(queen_order), 1876),
    ("ALFIERE", slider_text(bishop_order), 756),
    ("CAVALLO", jumper_text(KNIGHT_STEPS), 336),
    ("TORRE", slider_text(rook_order), 1120),
    ("PEDONEMOSSA", pawn_push_text(), 56),
    ("PEDONEPRESA", pawn_capture_text(), 98),
]


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for name, entries, expected in TABLES:
        assert len(entries) == expected, (name, len(entries), expected)
        assert all(len(e) == 4 for e in entries)
        with open(os.path.join(folder, name + ".txt"), "w", newline="\n") as f:
            f.write("".join(entries) + "\n")
        print("%-12s %5d entries" % (name, len(entries)))


if __name__ == "__main__":
    main()
