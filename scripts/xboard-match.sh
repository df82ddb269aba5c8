#!/usr/bin/env bash
# Plays a match of many games in ONE xboard, headless under Xvfb, with both engines kept from game to
# game (xboard's engine reuse, as users run long matches): Tarn against Fairy-Max, colours alternating,
# both at a fixed search depth and at most one second per move, or both on a game clock, with flag
# checking, and xboard testing every move and every result claim. Tarn speaks the xboard dialogue, or
# UCI through polyglot, the adapter xboard starts for a UCI engine. Tarn's memory is sampled from /proc
# as the games end: its resident set at a fixed depth, its data segment on a clock.
# Prints one line per game and a summary; exits non-zero on any fault of Tarn's: an illegal move, a false
# result claim, a time forfeit, a crash, a hang, a restart of Tarn, fewer games than asked, or memory at
# the end more than 2 MB above that after the first game.
#
# Usage: scripts/xboard-match.sh [-n GAMES] [-p DEPTH] [-c CLOCK] [-u] [-m MOVES] [-d DIR] [TARN]
#   -n GAMES  games to play in the one xboard, Tarn White in the odd ones (default 10)
#   -p DEPTH  the search depth of both engines, sent as "sd" (default 3; with -c: none)
#   -c CLOCK  a game clock instead of one second per move: MINUTES[:SECONDS][+INCREMENT], the
#             increment in seconds per move, e.g. 0:30+0.5; 1 is one minute sudden death
#   -u        Tarn speaks UCI, through polyglot (xboard's -fUCI)
#   -m MOVES  a game still going after MOVES moves is adjudicated a draw (default 40)
#   -d DIR    where games.pgn, xboard's debug log and the memory samples go (default: a new folder in /tmp)
#   TARN      the engine to test (default: build/tarn of this repository)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The usage lines of the comment above, from "Usage:" to the first line that is no comment.
usage() { sed -n '/^# Usage:/,/^[^#]/{/^#/s/^# \{0,1\}//p}' "${BASH_SOURCE[0]}" >&2; }

games=10
depth=""
clock=""
uci=false
maxMoves=40
out=""
while getopts "n:p:c:um:d:" option; do
    case "$option" in
        n) games="$OPTARG" ;;
        p) depth="$OPTARG" ;;
        c) clock="$OPTARG" ;;
        u) uci=true ;;
        m) maxMoves="$OPTARG" ;;
        d) out="$OPTARG" ;;
        *) usage; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
source "$root/scripts/xboard-common.sh"
engine_and_folder match "${1:-}"
rm -rf "$out/home" "$out/games.pgn" "$out/memory" "$out/tarn".* "$out/xboard".*
mkdir -p "$out/home"
readonly MEMORY_MARGIN_KB=2048

# The time control in xboard's options, its words for the summary, and the longest a game may take
# (past it xboard has hung): about two seconds per move pair at one second per move, both whole clocks
# and their increments on a clock.
if [ -z "$clock" ]; then
    depth="${depth:-3}"
    timeArgs=(-st 0:01)
    timeText="1 s per move"
    gameSeconds=$((20 + 2 * maxMoves))
else
    [[ "$clock" =~ ^([0-9]+)(:([0-5][0-9]))?(\+([0-9]+(\.[0-9]+)?))?$ ]] || { usage; exit 2; }
    base=$((BASH_REMATCH[1] * 60 + 10#${BASH_REMATCH[3]:-0}))
    increment="${BASH_REMATCH[5]:-0}"
    timeArgs=(-tc "${clock%%+*}" -inc "$increment")
    timeText="${base} s + ${increment} s per move"
    gameSeconds=$((20 + 2 * base + 2 * maxMoves * ${increment%%.*} + 2 * maxMoves))
fi
# On a clock the depth, and with it how much of its preallocated move lists Tarn touches, changes from
# move to move, and the resident set with it (a deep endgame search adds megabytes): there the data
# segment, which grows only when Tarn allocates, is the measure.
memoryField=VmRSS
memoryText="resident memory"
if [ -n "$clock" ]; then
    memoryField=VmData
    memoryText="data segment"
fi
depthArgs=()
[ -z "$depth" ] || depthArgs=(-searchDepth "$depth")
tarnArgs=(-fcp "$out/tarn-wrapper.sh" -fn Tarn)
! $uci || tarnArgs+=(-fUCI)

samplerPid=""
xvfbPid=""
cleanup() {
    [ -z "$samplerPid" ] || kill "$samplerPid" 2>/dev/null || true
    [ -z "$xvfbPid" ] || kill "$xvfbPid" 2>/dev/null || true
}
trap cleanup EXIT

start_xvfb "$out"

# Tarn through a wrapper that appends the process id of every start of Tarn and records how the process
# ended. xboard kills the engine it started as it exits, right after "quit": Tarn runs in a child of the
# wrapper, so it ends on its own and the status is still written.
cat >"$out/tarn-wrapper.sh" <<EOF
#!/bin/sh
trap '' TERM
exec 3<&0
( "$tarn" "\$@" <&3 3<&- 2>>"$out/tarn.stderr" & echo \$! >>"$out/tarn.pids"; wait \$!; echo \$? >"$out/tarn.exit" ) &
wait
EOF
chmod +x "$out/tarn-wrapper.sh"

# The memory sampler: every 50 ms, Tarn's memory while it runs ("end" is the last one taken), and
# one line per game as the game's result reaches the PGN file.
sampleMemory() {
    local finished=0 count pid kb
    while :; do
        pid="$(tail -n 1 "$out/tarn.pids" 2>/dev/null || true)"
        kb=""
        [ -z "$pid" ] || kb="$(awk -v field="$memoryField:" '$1 == field {print $2}' "/proc/$pid/status" \
            2>/dev/null || true)"
        if [ -n "$kb" ]; then
            echo "$kb" >"$out/memory.end"
            count="$(grep -c '^\[Result ' "$out/games.pgn" 2>/dev/null || true)"
            if [ "${count:-0}" -gt "$finished" ]; then
                finished=$count
                echo "$finished $kb" >>"$out/memory"
            fi
        fi
        sleep 0.05
    done
}
sampleMemory &
samplerPid=$!

limit=$((60 + games * gameSeconds))
start=$SECONDS
status=0
HOME="$out/home" timeout -k 5 "$limit" xboard -mg "$games" -reuseFirst true -reuseSecond true \
    "${tarnArgs[@]}" -scp fairymax -sn Fairy-Max -fd "$out" -sd "$out" \
    "${timeArgs[@]}" "${depthArgs[@]}" -matchPause 200 -xponder -autoCallFlag true -testLegality true \
    -testClaims true -adjudicateDrawMoves "$maxMoves" -ruleMoves 50 -repeatsToDraw 3 -materialDraws true \
    -saveGameFile "$out/games.pgn" -debug -nameOfDebugFile "$out/xboard.debug" \
    -xexit -xpopup -saveSettingsOnExit false -soundMove "" >"$out/xboard.out" 2>&1 || status=$?
seconds=$((SECONDS - start))
end_stuck_tarn "$out/tarn.exit" "$(tail -n 1 "$out/tarn.pids" 2>/dev/null || true)"
kill "$samplerPid" 2>/dev/null || true
wait "$samplerPid" 2>/dev/null || true
samplerPid=""

# One line per game from the PGN: number, Tarn's colour, result, the comment before the result.
touch "$out/games.pgn"
python3 - "$out/games.pgn" >"$out/games.txt" <<'PYTHON'
import re, sys
text = open(sys.argv[1], encoding="latin-1").read()
for number, game in enumerate(re.split(r"(?m)^(?=\[Event )", text)[1:], 1):
    white = re.search(r'(?m)^\[White "(.*)"\]', game)
    result = re.search(r'(?m)^\[Result "(.*)"\]', game)
    reason = re.search(r'\{([^}]*)\}\s*(1-0|0-1|1/2-1/2|\*)\s*$', game)
    colour = "White" if white and white.group(1) == "Tarn" else "Black"
    print("%d\t%s\t%s\t%s" % (number, colour, result.group(1) if result else "*",
                              reason.group(1) if reason else "no reason"))
PYTHON

wins=0 draws=0 losses=0 peerForfeits=0
illegal=0 falseClaims=0 timeForfeits=0 crashes=0 hangs=0 unfinished=0 restarts=0
played=0
while IFS=$'\t' read -r number colour result reason; do
    played=$((played + 1))
    case "$result" in
        1-0) winner=White ;;
        0-1) winner=Black ;;
        1/2-1/2) winner=none ;;
        *) winner=unfinished ;;
    esac
    fault=""
    if [ "$winner" = unfinished ]; then
        fault=unfinished; unfinished=$((unfinished + 1))
    elif [ "$winner" = none ]; then
        draws=$((draws + 1))
    elif [ "$winner" = "$colour" ]; then
        wins=$((wins + 1))
        [[ "$reason" == *"on time"* ]] && peerForfeits=$((peerForfeits + 1))
    else
        losses=$((losses + 1))
        shopt -s nocasematch
        # xboard's texts: "False win claim: ...", "Xboard: Forfeit due to illegal move: ...", "... on time".
        if [[ "$reason" == *"on time"* ]]; then
            fault="time forfeit"; timeForfeits=$((timeForfeits + 1))
        elif [[ "$reason" == *false*claim* ]]; then
            fault="false claim"; falseClaims=$((falseClaims + 1))
        elif [[ "$reason" == *illegal* || "$reason" == *invalid* ]]; then
            fault="illegal move"; illegal=$((illegal + 1))
        fi
        shopt -u nocasematch
    fi
    memory="$(awk -v game="$number" '$1 == game {print $2 " kB"}' "$out/memory" 2>/dev/null || true)"
    printf 'game %d: Tarn %s vs Fairy-Max: %s {%s}, Tarn %s, %s\n' "$number" "$colour" "$result" "$reason" \
        "${memory:-not sampled}" "${fault:+FAULT: }${fault:-ok}"
done <"$out/games.txt"

# Faults of the whole match.
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "FAULT: xboard did not end within $limit s"; hangs=$((hangs + 1))
elif $stuck; then
    echo "FAULT: Tarn still running after xboard ended"; hangs=$((hangs + 1))
fi
unfinished=$((unfinished + (played < games ? games - played : 0)))
starts="$(wc -l <"$out/tarn.pids" 2>/dev/null || echo 0)"
if [ "$starts" -ne 1 ]; then
    echo "FAULT: Tarn was started $starts times, not once"; restarts=1
fi
exitCode="$(cat "$out/tarn.exit" 2>/dev/null || echo "?")"
if { ! $stuck && [ "$exitCode" != 0 ]; } || grep -qE 'Sanitizer|runtime error' "$out/tarn.stderr" 2>/dev/null; then
    echo "FAULT: Tarn crashed (exit $exitCode)"; crashes=$((crashes + 1))
fi
firstGame="$(awk '$1 == 1 {print $2}' "$out/memory" 2>/dev/null || true)"
atEnd="$(cat "$out/memory.end" 2>/dev/null || true)"
memoryFault=0
if [ -z "$firstGame" ] || [ -z "$atEnd" ]; then
    echo "FAULT: Tarn's memory was not sampled"; memoryFault=1
elif [ $((atEnd - firstGame)) -gt "$MEMORY_MARGIN_KB" ]; then
    echo "FAULT: Tarn's memory grew by $((atEnd - firstGame)) kB"; memoryFault=1
fi

total=$((illegal + falseClaims + timeForfeits + crashes + hangs + unfinished + restarts + memoryFault))
$uci && door=UCI || door=xboard
echo "Tarn ($door) vs Fairy-Max, $played of $games games in one xboard${depth:+ at depth $depth}, $timeText," \
    "in $seconds s:" \
    "+$wins =$draws -$losses (opponent lost on time $peerForfeits times)"
echo "Faults of Tarn: illegal moves $illegal, false claims $falseClaims, time forfeits $timeForfeits," \
    "crashes $crashes, hangs $hangs, unfinished $unfinished, restarts $restarts"
echo "Tarn's $memoryText: ${firstGame:-?} kB after the first game, ${atEnd:-?} kB at the end" \
    "(at most $MEMORY_MARGIN_KB kB more allowed)"
echo "PGN, xboard debug log and memory samples in $out"
[ "$total" -eq 0 ]
