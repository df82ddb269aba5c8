#!/usr/bin/env python3
"""Pixel checks of one screenshot of Tarn's debug view, for scripts/test-view.sh.

Usage: checkShot.py SHOT.ppm KIND [ARGS]
  board                     colours, extent and outlines of the board at the full window size
  pieces WHITE BLACK EMPTY  comma-separated squares (or -) holding a white piece, a black piece, nothing
  ink SQUARE white|black    prints the count of piece-coloured pixels on SQUARE
  line MOVE                 the red last-move line of MOVE (e2e4)
  noline                    no red pixel anywhere
  small                     the 32 x 32 board of a window 325 pixels high
  tiny HEIGHT               a window too low for squares shows only its face above the trace
Prints each problem found on standard error; exits 1 when there is any.
"""
import collections, sys

LIGHT, DARK = (192, 192, 192), (0, 64, 128)
WHITE_PIECE, BLACK_PIECE = (128, 128, 192), (128, 0, 64)
BLACK, RED, FACE = (0, 0, 0), (255, 0, 0), (240, 240, 240)

def readPpm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]

width, height, pixels = readPpm(sys.argv[1])
kind, args = sys.argv[2], sys.argv[3:]
problems = []

def pixel(x, y):
    i = 3 * (y * width + x)
    return tuple(pixels[i:i + 3])

def expect(what, got, wanted):
    if got != wanted:
        problems.append("%s: %s, expected %s" % (what, got, wanted))

def squareArea(file, rank, d=50):   # file 1 = a, rank 1..8
    left, top = 10 + (file - 1) * d, 40 + (8 - rank) * d
    return [(x, y) for x in range(left + 1, left + d) for y in range(top + 1, top + d)]

def squareColour(file, rank):
    return collections.Counter(pixel(x, y) for x, y in squareArea(file, rank)).most_common(1)[0][0]

def ink(file, rank, colour):
    return sum(1 for x, y in squareArea(file, rank) if pixel(x, y) == colour)

def redPixels():
    return sum(1 for y in range(height) for x in range(width) if pixel(x, y) == RED)

def name(file, rank):
    return "abcdefgh"[file - 1] + str(rank)

if kind == "board":
    # 50-pixel squares from (10, 40), a8 and h1 light, shared black outlines from 10 to 410 and 40 to 440.
    expect("window size", (width, height), (655, 700))
    for file in range(1, 9):
        for rank in range(1, 9):
            expect(name(file, rank), squareColour(file, rank), DARK if (file + rank) % 2 == 0 else LIGHT)
    for t in range(40, 441, 20):
        expect("left outline at y %d" % t, pixel(10, t), BLACK)
        expect("right outline at y %d" % t, pixel(410, t), BLACK)
    for t in range(10, 411, 20):
        expect("top outline at x %d" % t, pixel(t, 40), BLACK)
        expect("bottom outline at x %d" % t, pixel(t, 440), BLACK)
    for x, y in ((9, 200), (411, 200), (200, 39), (200, 441)):
        expect("outside the board at (%d, %d)" % (x, y), pixel(x, y), FACE)
elif kind == "pieces":
    # Each rank's side in its colour; ARGS: squares that must hold a white piece, a black piece, nothing.
    white, black, empty = (a.split(",") if a != "-" else [] for a in args)
    for square in white:
        if ink(ord(square[0]) - 96, int(square[1]), WHITE_PIECE) == 0:
            problems.append(square + ": no white piece")
    for square in black:
        if ink(ord(square[0]) - 96, int(square[1]), BLACK_PIECE) == 0:
            problems.append(square + ": no black piece")
    for square in empty:
        f, r = ord(square[0]) - 96, int(square[1])
        if ink(f, r, WHITE_PIECE) + ink(f, r, BLACK_PIECE) != 0:
            problems.append(square + ": not empty")
elif kind == "ink":
    # Prints the piece-coloured pixels of one square.
    print(ink(ord(args[0][0]) - 96, int(args[0][1]), BLACK_PIECE if args[1] == "black" else WHITE_PIECE))
elif kind == "line":
    # A red line between the points of MOVE's squares: 2 pixels right of and 15 above their centres.
    move = args[0]
    ends = []
    for square in (move[0:2], move[2:4]):
        column, row = ord(square[0]) - 97, 8 - int(square[1])
        ends.append((column * 50 + 37, row * 50 + 50))
    for k in range(1, 4):
        x = ends[0][0] + (ends[1][0] - ends[0][0]) * k // 4
        y = ends[0][1] + (ends[1][1] - ends[0][1]) * k // 4
        expect("last-move line at (%d, %d)" % (x, y), pixel(x, y), RED)
elif kind == "noline":
    expect("red pixels", redPixels(), 0)
elif kind == "small":
    # Height 325: 4-pixel squares, a 32 x 32 board from (10, 40) to (42, 72).
    expect("window size", (width, height), (655, 325))
    expect("a8", pixel(12, 42), LIGHT)
    expect("h8", pixel(40, 42), DARK)
    expect("a1", pixel(12, 70), DARK)
    expect("h1", pixel(40, 70), LIGHT)
    expect("left outline", pixel(10, 56), BLACK)
    expect("right outline", pixel(42, 56), BLACK)
    expect("bottom outline", pixel(26, 72), BLACK)
    expect("right of the board", pixel(43, 56), FACE)
    expect("below the board", pixel(26, 73), FACE)
elif kind == "tiny":
    # Too low for any square: between the top edge and the memo moved up with the bottom edge, only the
    # window's face shows.
    expect("window size", (width, height), (655, int(args[0])))
    memoTop = 465 + height - 700
    colours = collections.Counter(pixel(x, y) for y in range(0, memoTop) for x in range(0, 428))
    expect("colours above the memo", sorted(colours), [FACE])
else:
    problems.append("unknown check " + kind)

for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
