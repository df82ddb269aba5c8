#!/usr/bin/env bash
# Checks tarn's debug view the way a user sees it: tarn runs with "debug" in a virtual X display, plays
# through the protocol, and screenshots of its window are checked pixel by pixel (board colours and
# extent, piece figures, the red last-move line, the resize rules). Closing the window and "quit" must end
# the process with code 0, and runs without a display must still play. Exits non-zero on any failure.
#
# Usage: scripts/test-view.sh [TARN_BINARY]      (default: build/tarn)
# Needs Xvfb, ImageMagick's import, g++ with the X11 headers, python3. Screenshots stay in $TARN_VIEW_SHOTS
# when that is set.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tarn="$(realpath "${1:-$root/build/tarn}")"
work="$(mktemp -d)"
shots="${TARN_VIEW_SHOTS:-$work}"
mkdir -p "$shots"
pids=()     # every process this script starts, ended by id on exit
failures=0

keepWork=false
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ "$keepWork" = true ] || rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# --- The virtual display and the window helper -----------------------------------------------------------

g++ -std=c++20 -O1 -o "$work/windowPoke" "$root/tests/view/windowPoke.cpp" -lX11
poke() { "$work/windowPoke" "$@"; }

Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$work/display" 2>"$work/xvfb.err" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.err")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# --- Driving one tarn process ------------------------------------------------------------------------------

# startTarn NAME DIR ARGS...: tarn in DIR with a pipe on its standard input; the pipe is file descriptor 5.
# The array `launcher` goes before tarn's name (env -u DISPLAY, say).
launcher=()
startTarn() {
    local name="$1" dir="$2"
    shift 2
    mkfifo "$work/$name.in"
    (cd "$dir" && exec "${launcher[@]}" "$tarn" "$@" <"$work/$name.in" >"$work/$name.out" 2>"$work/$name.err") &
    tarnPid=$!
    pids+=("$tarnPid")
    exec 5>"$work/$name.in"
}
send() { printf '%s\n' "$@" >&5; }

# waitFor FILE TEXT [SECONDS]: until FILE holds TEXT.
waitFor() {
    local deadline=$((SECONDS + ${3:-20}))
    until grep -qF -- "$2" "$1" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# waitExit PID [SECONDS]: sets `code` to the exit code, or to "running" when the process does not end.
waitExit() {
    local deadline=$((SECONDS + ${2:-10}))
    while kill -0 "$1" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || { code=running; return; }
        sleep 0.1
    done
    code=0
    wait "$1" || code=$?
}

findWindow() {
    local window=""
    for _ in $(seq 100); do
        window="$(poke find tarn 2>/dev/null)" && break
        sleep 0.1
    done
    echo "$window"
}

# shoot NAME: the window's client area, as NAME.png for people and NAME.ppm for the checks.
shoot() {
    sleep 0.4  # the view takes up changes every 50 ms; leave it a few rounds
    import -window "$window" "$shots/$1.png"
    convert "$shots/$1.png" "$work/$1.ppm"
}

# check NAME KIND [ARGS]: the pixel checks of checkShot below on screenshot NAME.
check() {
    local name="$1"
    shift
    python3 - "$work/$name.ppm" "$@" <<'PYTHON'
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
PYTHON
}

# expectCheck LABEL NAME KIND [ARGS]
expectCheck() {
    local label="$1"
    shift
    if check "$@"; then pass "$label"; else fail "$label"; fi
}

expectGeometry() {  # LABEL WIDTH HEIGHT
    local geometry
    geometry="$(poke geometry "$window" | cut -d' ' -f3,4)"
    if [ "$geometry" = "$2 $3" ]; then pass "$1"; else fail "$1: window is $geometry, expected $2 $3"; fi
}

# --- 1. A game in the debug view, run from the project folder (fonts list and piece font) ---------------

startTarn game "$root" debug
waitFor "$work/game.out" "init...ok" || fail "start-up: no init...ok"
window="$(findWindow)"
[ -n "$window" ] || { fail "the debug view did not open"; exit 1; }
caption="$(poke name "$window")"
[ "$caption" = "Tarn" ] && pass "caption Tarn" || fail "caption before the first move: '$caption'"

shoot initial
expectCheck "initial board: colours, squares, outline" initial board
expectCheck "initial position" initial pieces a1,h1,e1,a2,h2 a8,h8,e8,a7,h7 a3,h3,e4,d5,a6,h6
expectCheck "no last-move line before the first computer move" initial noline

send xboard new "sd 2" e2e4
if waitFor "$work/game.out" "move " 60; then
    reply="$(grep -m1 '^move ' "$work/game.out" | cut -d' ' -f2)"
    shoot moved
    caption="$(poke name "$window")"
    [ "$caption" = "TARN V. 0.4.3 " ] && pass "caption after a move" || fail "caption after a move: '$caption'"
    case "$reply" in
    [a-h][1-8][a-h][1-8]*)
        expectCheck "red last-move line for $reply" moved line "$reply"
        expectCheck "the board after e2e4 $reply" moved pieces e4 "${reply:2:2}" e2,"${reply:0:2}"
        ;;
    *) pass "engine castled or replied $reply: no line to check" ;;
    esac
else
    fail "no computer move after e2e4"
fi

# "new" resets the line and the position; the picture changes at the next repaint, here a resize.
send new
shoot stale
if [ "${reply:-}" != "" ] && [[ "$reply" =~ ^[a-h][1-8][a-h][1-8] ]]; then
    expectCheck "after new the picture waits for the next repaint" stale line "$reply"
fi
poke resize "$window" 655 800
sleep 0.5
expectGeometry "height above 700 snaps back to 700" 655 700
shoot renewed
expectCheck "no last-move line after new" renewed noline
expectCheck "initial position after new" renewed pieces e2 e7 e4,e5

poke resize "$window" 800 700
sleep 0.5
expectGeometry "width change snaps back to 655" 655 700

poke resize "$window" 655 325
sleep 0.5
expectGeometry "height 325 is kept" 655 325
shoot small
expectCheck "height 325 gives a 32 x 32 board" small small

poke resize "$window" 655 280
sleep 0.5
shoot tiny
expectCheck "a window too low for squares draws no board" tiny tiny 280
kill -0 "$tarnPid" 2>/dev/null && pass "still running at height 280" || fail "tarn ended at height 280"

poke resize "$window" 655 700
sleep 0.5
shoot restored
expectCheck "full size again" restored board
figureInk="$(check restored ink a8 black)"

# Closing the window ends the process as "quit" does.
poke close "$window"
waitExit "$tarnPid"
[ "$code" = 0 ] && pass "closing the window ends tarn with code 0" || fail "closing the window: exit code $code"
exec 5>&-

# --- 2. From an unrelated folder: the fonts list beside the executable; without any list, plain letters ----

mkdir -p "$work/elsewhere"
startTarn elsewhere "$work/elsewhere" debug
waitFor "$work/elsewhere.out" "init...ok" || fail "start-up from an unrelated folder"
window="$(findWindow)"
shoot elsewhere
expectCheck "board started from an unrelated folder" elsewhere board
elsewhereInk="$(check elsewhere ink a8 black)"
send quit
waitExit "$tarnPid"
exec 5>&-

# A copy of tarn alone in a folder finds no list beside it and no installed data.
mkdir -p "$work/bare"
cp "$tarn" "$work/bare/tarn"
tarnCopy="$work/bare/tarn"
startTarnAs() { local saved="$tarn"; tarn="$1"; shift; startTarn "$@"; tarn="$saved"; }
startTarnAs "$tarnCopy" letters "$work/elsewhere" -debug
waitFor "$work/letters.out" "init...ok" || fail "start-up without fonts list"
window="$(findWindow)"
shoot letters
expectCheck "board without the fonts list" letters board
letterInk="$(check letters ink a8 black)"
if [ "$figureInk" -gt $((2 * letterInk)) ]; then
    pass "piece figures ($figureInk pixels on a8) rather than letters ($letterInk)"
else
    fail "the piece font is not used: $figureInk pixels on a8 with it, $letterInk without"
fi
if [ "$elsewhereInk" -gt $((2 * letterInk)) ]; then
    pass "piece figures from an unrelated folder ($elsewhereInk pixels on a8)"
else
    fail "from an unrelated folder the view draws letters: $elsewhereInk pixels on a8, $letterInk without a list"
fi
send quit
waitExit "$tarnPid"
[ "$code" = 0 ] && pass "quit in a debug run ends tarn with code 0" || fail "quit in a debug run: exit code $code"
exec 5>&-

# --- 3. Runs without debug show nothing; runs without a display still play --------------------------------

startTarn hidden "$work/elsewhere"
waitFor "$work/hidden.out" "init...ok" || fail "start-up without debug"
sleep 0.5
if poke find tarn >/dev/null 2>&1; then fail "a run without debug opened a window"; else pass "no window without debug"; fi
send quit
waitExit "$tarnPid"
exec 5>&-

launcher=(env -u DISPLAY)
for args in "" "debug"; do
    name="nodisplay${args}"
    startTarn "$name" "$work/elsewhere" $args
    send new "sd 2" e2e4
    if waitFor "$work/$name.out" "move " 60; then
        send quit
        waitExit "$tarnPid"
        [ "$code" = 0 ] && pass "tarn ${args:-without arguments} and without DISPLAY plays and quits" ||
            fail "tarn $args without DISPLAY: exit code $code after quit"
    else
        fail "tarn $args without DISPLAY: no move"
    fi
    exec 5>&-
done

echo
if [ "$failures" -ne 0 ]; then
    echo "$failures view check(s) failed; screenshots in $shots" >&2
    [ "$shots" = "$work" ] && keepWork=true && echo "(kept $work)" >&2
    exit 1
fi
echo "all view checks passed"
