#!/usr/bin/env bash
# Tries Tarn as a UCI engine in two chess programs from Debian, headless under Xvfb, set up as a user
# would set them up: pychess plays Tarn (White) against Fairy-Max on a one-minute clock, and in GNOME
# Chess a scripted player clicks Black's moves against Tarn. Each program runs with a scratch HOME that
# holds Tarn's entry in its engine list, and leaves screenshots and its own log of the engine dialogue
# in DIR. Prints the moves of Tarn's each program received; exits non-zero when a program got none.
#
# Not part of the test command: it needs the packages pychess, gnome-chess and xdotool, and the clicks
# follow the window layouts of pychess 1.0.3 and GNOME Chess 43 at this script's window sizes.
#
# Usage: scripts/try-clients.sh [-d DIR] [TARN]
#   -d DIR  where the screenshots and logs go (default: a new folder under /tmp)
#   TARN    the engine to try (default: build/tarn of this repository)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The usage lines of the comment above, from "Usage:" to the first line that is no comment.
usage() { sed -n '/^# Usage:/,/^[^#]/{/^#/s/^# \{0,1\}//p}' "${BASH_SOURCE[0]}" >&2; }

out=""
while getopts "d:" option; do
    case "$option" in
        d) out="$OPTARG" ;;
        *) usage; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
source "$root/scripts/xboard-common.sh"
for program in pychess gnome-chess fairymax xdotool import; do
    command -v "$program" >/dev/null || { echo "$program is missing" >&2; exit 2; }
done
engine_and_folder clients "${1:-}"

guiPid=""
xvfbPid=""
cleanup() {
    [ -z "$guiPid" ] || end_program "$guiPid"
    [ -z "$xvfbPid" ] || kill "$xvfbPid" 2>/dev/null || true
}
trap cleanup EXIT

# end_program <pid>: ends a front end and the engines it started, each by its process id.
end_program() {
    local children
    children="$(ps -o pid= --ppid "$1" 2>/dev/null || true)"
    kill "$1" 2>/dev/null || true
    sleep 1
    for child in $children; do
        kill "$child" 2>/dev/null || true
    done
    wait "$1" 2>/dev/null || true
}

# wait_for_window <name> <seconds>: the id of the first visible window of that name, or nothing.
wait_for_window() {
    local id=""
    for _ in $(seq $(($2 * 2))); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
        [ -n "$id" ] && break
        sleep 0.5
    done
    echo "$id"
}

# wait_for_count <file> <pattern> <count> <seconds>: waits until grep counts at least <count> lines.
wait_for_count() {
    for _ in $(seq $(($4 * 2))); do
        [ "$(grep -cE "$2" "$1" 2>/dev/null || true)" -ge "$3" ] && return 0
        sleep 0.5
    done
    return 1
}

shot() {
    import -window root "$1"
    echo "screenshot $1"
}

start_xvfb "$out"
failures=0

# ---- pychess: Tarn (White) against Fairy-Max, engine against engine, one minute each ----
dir="$out/pychess"
rm -rf "$dir"
mkdir -p "$dir/home/.config/pychess"
name="$(basename "$tarn")"
# The engine list as pychess's Engines dialog writes it when "New" picks the tarn file, and Fairy-Max.
cat >"$dir/home/.config/pychess/engines.json" <<EOF
[{"name": "$name", "protocol": "uci", "command": "$tarn", "workingDirectory": "$(dirname "$tarn")",
  "recheck": true, "country": "unknown", "comment": "", "level": 20},
 {"name": "fairymax", "protocol": "xboard", "command": "/usr/games/fairymax", "workingDirectory": "/usr/games",
  "recheck": true, "country": "unknown", "comment": "", "level": 20}]
EOF
# The New Game dialog lists Human Being, then the engines by name in any case, its own PyChess.py among
# them. pychess also adds the engines of xboard's plugin files that are on the PATH: it runs without
# /usr/games on its PATH, so the list is these three.
player() {
    printf '%s\n' "$name" fairymax PyChess.py | sort -f | grep -nxF "$1" | cut -d: -f1
}
pychessPath="$(tr ':' '\n' <<<"$PATH" | grep -vx /usr/games | paste -sd:)"
cat >"$dir/home/.config/pychess/config" <<EOF
[General]
show_tip_at_startup = False
dont_show_externals_at_startup = True
usesounds = False
whiteplayercombobox = $(player "$name")
blackplayercombobox = $(player fairymax)
skillslider1 = 20
skillslider2 = 20
blitzradio = True
ngblitz min = 1
ngblitz gain = 0
EOF
# What pychess's Engines dialog tests before it adds a file: "uci" must bring "uciok". Run with
# a HOME of its own, as pychess's modules write their settings on loading.
mkdir -p "$dir/probe-home"
HOME="$dir/probe-home" /usr/bin/python3 -c 'import sys; from pychess.Players.engineNest import is_uci
sys.exit(0 if is_uci([sys.argv[1]]) else 1)' "$tarn" 2>/dev/null &&
    echo "pychess: the Engines dialog's test finds Tarn a UCI engine" ||
    { echo "pychess: the Engines dialog's test does NOT find Tarn a UCI engine"; failures=$((failures + 1)); }

HOME="$dir/home" PATH="$pychessPath" /usr/games/pychess --no-version-check --log-debug >"$dir/pychess.out" 2>&1 &
guiPid=$!
window="$(wait_for_window "Welcome - PyChess" 60)"
if [ -z "$window" ]; then
    echo "pychess: no main window"; failures=$((failures + 1))
else
    # Engine discovery: pychess starts Tarn once to read its options.
    log="$(ls -t "$dir/home/.local/share/pychess/"*.log | tail -n 1)"
    wait_for_count "$log" "Engine finished $name" 1 30 || echo "pychess: Tarn's discovery did not finish"
    sleep 2
    shot "$dir/1-welcome.png"
    # The New Game button is the first of the toolbar, at (21, 45) in the window.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 21)) $((Y + 45)) click 1
    dialog="$(wait_for_window "New Game" 10)"
    [ -z "$dialog" ] || { shot "$dir/2-new-game.png"; xdotool windowfocus "$dialog" key Return; }
    wait_for_count "$log" "bestmove" 12 90 || true
    shot "$dir/3-game.png"
    moves="$(grep -cE "bestmove" "$log" 2>/dev/null || true)"
    echo "pychess: Tarn sent ${moves:-0} moves; pychess's log: $log"
    [ "${moves:-0}" -gt 0 ] || failures=$((failures + 1))
fi
end_program "$guiPid"
guiPid=""

# ---- GNOME Chess: Tarn (White) against clicked moves of Black ----
dir="$out/gnome-chess"
rm -rf "$dir"
mkdir -p "$dir/home/.config/gnome-chess" "$dir/home/.config/glib-2.0/settings"
# GNOME Chess reads the user's engines.conf in place of /etc/gnome-chess/engines.conf when there is one.
cat >"$dir/home/.config/gnome-chess/engines.conf" <<EOF
[Tarn]
protocol=uci
binary=$tarn
uci-go-option-easy-0=depth 1
uci-go-option-normal-0=depth 3
uci-go-option-hard-0=depth 5
EOF
# Its settings, in the key file GSETTINGS_BACKEND=keyfile reads: Tarn as the opponent, White.
cat >"$dir/home/.config/glib-2.0/settings/keyfile" <<EOF
[org/gnome/Chess]
opponent='Tarn'
difficulty='normal'
play-as='black'
board-side='white'
width=700
height=550
EOF
HOME="$dir/home" GSETTINGS_BACKEND=keyfile G_MESSAGES_DEBUG=all gnome-chess >"$dir/gnome-chess.log" 2>&1 &
guiPid=$!
window="$(wait_for_window "to Move" 60)"
if [ -z "$window" ]; then
    echo "GNOME Chess: no window"; failures=$((failures + 1))
else
    # Black's moves, from to; at 700 x 550 the board's squares are 48 pixels, a8 at (158, 82).
    eval "$(xdotool getwindowgeometry --shell "$window")"
    square() {
        local file=$(($(printf '%d' "'${1:0:1}") - 97)) rank="${1:1:1}"
        echo $((X + 158 + 48 * file + 24)) $((Y + 82 + 48 * (8 - rank) + 24))
    }
    played=0
    for move in e7e5 b8c6 g8f6 f8c5 d7d6; do
        wait_for_count "$dir/gnome-chess.log" "Engine moves" $((played + 1)) 30 || break
        sleep 0.5
        xdotool mousemove $(square "${move:0:2}") click 1
        sleep 0.3
        xdotool mousemove $(square "${move:2:2}") click 1
        played=$((played + 1))
    done
    wait_for_count "$dir/gnome-chess.log" "Engine moves" $((played + 1)) 30 || true
    sleep 1
    shot "$dir/game.png"
    moves="$(grep -cE "Engine moves" "$dir/gnome-chess.log" || true)"
    echo "GNOME Chess: Tarn made ${moves:-0} moves ($(grep -oE "Engine moves [a-h1-8qrbn]+" \
        "$dir/gnome-chess.log" | cut -d' ' -f3 | tr '\n' ' ')); its log: $dir/gnome-chess.log"
    [ "${moves:-0}" -gt 0 ] || failures=$((failures + 1))
fi
end_program "$guiPid"
guiPid=""

[ "$failures" -eq 0 ]
