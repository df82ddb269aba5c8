#!/usr/bin/env bash
# Checks tarn's debug view the way a user sees it: tarn runs with "debug" in a virtual X display, plays
# through the protocol, and screenshots of its window are checked pixel by pixel (board colours and
# extent, piece figures, the red last-move line, the resize rules). Closing the window and "quit" must end
# the process with code 0, and runs without a display must still play. Exits non-zero on any failure.
#
# Usage: scripts/test-view.sh [TARN_BINARY]      (default: build/tarn)
# Needs Xvfb, ImageMagick's import and convert, python3, and the windowPoke helper that the same build
# makes beside tarn. Screenshots stay in $TARN_VIEW_SHOTS when that is set.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tarn="$(realpath "${1:-$root/build/tarn}")"
version="$(sed -n 's/^project(tarn VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"  # the caption's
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

# The window helper is a target of the build that made tarn; a build folder without it gets it built.
windowPoke="$(dirname "$tarn")/windowPoke"
if [ ! -x "$windowPoke" ] && [ -f "$(dirname "$tarn")/CMakeCache.txt" ]; then
    cmake --build "$(dirname "$tarn")" --target windowPoke >"$work/windowPoke.build" 2>&1 ||
        { cat "$work/windowPoke.build" >&2; exit 1; }
fi
[ -x "$windowPoke" ] || { echo "no $windowPoke: build tarn's windowPoke target (TARN_TESTS on)" >&2; exit 1; }
poke() { "$windowPoke" "$@"; }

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

# check NAME KIND [ARGS]: the pixel checks of tests/view/checkShot.py on screenshot NAME.
check() {
    local name="$1"
    shift
    python3 "$root/tests/view/checkShot.py" "$work/$name.ppm" "$@"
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
    [ "$caption" = "TARN V. $version " ] && pass "caption after a move" || fail "caption after a move: '$caption'"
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
