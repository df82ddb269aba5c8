#!/usr/bin/env bash
# Plays Tarn against a peer engine in the real xboard, headless under Xvfb: one xboard process per game
# (fresh engines each game), colours alternating, one second per move (or a clock for the whole game)
# with flag checking, and xboard testing every move and every result claim. Each game's PGN and xboard's debug log are kept. Prints one
# line per game and a summary with Tarn's wins, draws and losses and the count of each fault; exits
# non-zero when any game shows a fault of Tarn's: an illegal move, a false result claim, a time forfeit,
# a crash, a hang, or a game that did not finish.
#
# Usage: scripts/xboard-games.sh [-n GAMES] [-o fairymax|gnuchess|stockfish] [-e ELO] [-f MS] [-c CLOCK]
#                                [-m MOVES] [-r FILE] [-d DIR] [TARN]
#   -n GAMES  games to play, Tarn White in the odd ones (default 2)
#   -o PEER   the opponent: fairymax (default), gnuchess (a UCI engine through polyglot, at half time:
#             at a full second it uses all of it and loses on time) or stockfish (UCI through polyglot,
#             at its weakest skill level, 0)
#   -e ELO    Stockfish plays at this UCI_Elo (UCI_LimitStrength true) instead of skill level 0; Debian
#             12's Stockfish 15.1 takes 1350 to 2850
#   -f MS     a UCI peer is told to stop MS milliseconds before its second per move (polyglot's
#             STFudge, 20 by default: on a loaded machine Stockfish then loses on time), and GNU Chess
#             gets the whole second instead of half of it
#   -c CLOCK  sudden death: each side's clock for the whole game, as xboard writes a time control
#             (minutes[:seconds], e.g. 0:30 or 1), no increment; without it, one second per move
#   -m MOVES  a game still going after MOVES moves is adjudicated a draw (default 40; 0: no limit)
#   -r FILE   append the score as one tab-separated line to FILE: opponent, games, Tarn's wins, draws,
#             losses, time control (scripts/elo.py turns such lines into a table with Elo estimates)
#   -d DIR    where games.pgn and the per-game folders go (default: a new folder under /tmp)
#   TARN      the engine to test (default: build/tarn of this repository)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The usage lines of the comment above, from "Usage:" to the first line that is no comment.
usage() { sed -n '/^# Usage:/,/^[^#]/{/^#/s/^# \{0,1\}//p}' "${BASH_SOURCE[0]}" >&2; }

games=2
peer=fairymax
maxMoves=40
out=""
clock=""
elo=""
fudge=""
record=""
while getopts "n:o:e:f:c:m:r:d:" option; do
    case "$option" in
        n) games="$OPTARG" ;;
        o) peer="$OPTARG" ;;
        e) elo="$OPTARG" ;;
        f) fudge="$OPTARG" ;;
        c) clock="$OPTARG" ;;
        m) maxMoves="$OPTARG" ;;
        r) record="$OPTARG" ;;
        d) out="$OPTARG" ;;
        *) usage; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
source "$root/scripts/xboard-common.sh"
engine_and_folder xboard "${1:-}"
rm -f "$out/games.pgn"

# The peer: its name in the PGN, its command, whether it speaks UCI, the divisor of its time, its options.
peerOptions=""
if [ -n "$elo" ] && { [ "$peer" != stockfish ] || ! [[ "$elo" =~ ^[0-9]+$ ]]; }; then
    echo "-e takes a number and goes with -o stockfish" >&2; exit 2
fi
case "$peer" in
    fairymax) peerName="Fairy-Max"; peerCommand="fairymax"; peerIsUci=false; peerOdds=1 ;;
    gnuchess) peerName="GNU Chess"; peerCommand="gnuchess -u"; peerIsUci=true; peerOdds=2 ;;
    stockfish) peerName="Stockfish"; peerCommand="stockfish"; peerIsUci=true; peerOdds=1
        peerOptions="Skill Level=0"
        # xboard's -secondOptions takes options separated by commas.
        [ -z "$elo" ] || peerOptions="UCI_LimitStrength=1,UCI_Elo=$elo" ;;
    *) echo "unknown opponent $peer" >&2; exit 2 ;;
esac
if [ -n "$fudge" ]; then
    if ! $peerIsUci || ! [[ "$fudge" =~ ^[0-9]+$ ]]; then
        echo "-f takes milliseconds and goes with a UCI opponent" >&2; exit 2
    fi
    peerOdds=1
    peerOptions="${peerOptions:+$peerOptions,}Polyglot STFudge=$fudge"
fi

# The time control: one second per move, or a sudden-death clock of minutes[:seconds].
if [ -z "$clock" ]; then
    timeControl=(-st 0:01)
    timeText="1 s per move"
    clockSeconds=0
elif [[ "$clock" =~ ^([0-9]+)(:([0-5][0-9]))?$ ]]; then
    timeControl=(-tc "$clock" -inc 0)
    clockSeconds=$((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[3]:-0}))
    timeText="$clockSeconds s per game"
else
    echo "the clock is minutes[:seconds], not $clock" >&2; exit 2
fi
[ "$peerOdds" -eq 1 ] || timeText="$timeText, $peerName at 1/$peerOdds of it"
[ -z "$fudge" ] || timeText="$timeText, $peerName stopping $fudge ms early"

# One virtual display for all games; it goes when the script ends.
xvfbPid=""
trap '[ -z "$xvfbPid" ] || kill "$xvfbPid" 2>/dev/null || true' EXIT
start_xvfb "$out"

# A game lasts at most about two seconds per move pair plus the start, or both clocks; past this limit
# xboard has hung.
if [ "$clockSeconds" -gt 0 ]; then
    gameLimit=$((60 + 3 * clockSeconds))
elif [ "$maxMoves" -gt 0 ]; then
    gameLimit=$((60 + 3 * maxMoves))
else
    gameLimit=1800
fi

wins=0 draws=0 losses=0
illegal=0 falseClaims=0 timeForfeits=0 crashes=0 hangs=0 unfinished=0 peerForfeits=0

for game in $(seq "$games"); do
    dir="$out/game-$game"
    rm -rf "$dir"
    mkdir -p "$dir/home"
    # Tarn through a wrapper that records Tarn's process id and how the process ended. xboard kills the
    # engine it started as it exits, right after "quit": Tarn runs in a child of the wrapper, so it ends
    # on its own and the status is still written.
    cat >"$dir/tarn-wrapper.sh" <<EOF
#!/bin/sh
trap '' TERM
exec 3<&0
( "$tarn" "\$@" <&3 3<&- 2>>"$dir/tarn.stderr" & echo \$! >"$dir/tarn.pid"; wait \$!; echo \$? >"$dir/tarn.exit" ) &
wait
EOF
    chmod +x "$dir/tarn-wrapper.sh"

    if [ $((game % 2)) -eq 1 ]; then
        tarnColour=White
        engineArgs=(-fcp "$dir/tarn-wrapper.sh" -fn Tarn -scp "$peerCommand" -sn "$peerName")
        engineArgs+=(-secondTimeOdds "$peerOdds")
        $peerIsUci && engineArgs+=(-sUCI)
        [ -z "$peerOptions" ] || engineArgs+=(-secondOptions "$peerOptions")
    else
        tarnColour=Black
        engineArgs=(-fcp "$peerCommand" -fn "$peerName" -scp "$dir/tarn-wrapper.sh" -sn Tarn)
        engineArgs+=(-firstTimeOdds "$peerOdds")
        $peerIsUci && engineArgs+=(-fUCI)
        [ -z "$peerOptions" ] || engineArgs+=(-firstOptions "$peerOptions")
    fi

    start=$SECONDS
    status=0
    HOME="$dir/home" timeout -k 5 "$gameLimit" xboard -mg 1 "${engineArgs[@]}" -fd "$dir" -sd "$dir" \
        "${timeControl[@]}" -xponder -autoCallFlag true -testLegality true -testClaims true \
        -adjudicateDrawMoves "$maxMoves" -ruleMoves 50 -repeatsToDraw 3 -materialDraws true \
        -saveGameFile "$dir/game.pgn" -debug -nameOfDebugFile "$dir/xboard.debug" \
        -xexit -xpopup -saveSettingsOnExit false -soundMove "" \
        >"$dir/xboard.out" 2>&1 || status=$?
    seconds=$((SECONDS - start))
    end_stuck_tarn "$dir/tarn.exit" "$(cat "$dir/tarn.pid" 2>/dev/null || true)"
    # A game that ends before any move is not written to the PGN.
    touch "$dir/game.pgn"
    cat "$dir/game.pgn" >>"$out/games.pgn"

    result="$(sed -n 's/^\[Result "\(.*\)"\]/\1/p' "$dir/game.pgn" | tail -n 1)"
    # Without a PGN, xboard's last GameEnds gives the result: 26 White wins, 27 Black wins, 28 a draw.
    if [ -z "$result" ]; then
        case "$(sed -n 's/^GameEnds(\([0-9]*\), .*/\1/p' "$dir/xboard.debug" 2>/dev/null | tail -n 1 || true)" in
            26) result=1-0 ;;
            27) result=0-1 ;;
            28) result=1/2-1/2 ;;
        esac
    fi
    # The reason: the comment before the result at the end of the move text, else xboard's last GameEnds.
    reason="$(tr '\n' ' ' <"$dir/game.pgn" | sed -n 's/.*{\([^}]*\)} *\(1-0\|0-1\|1\/2-1\/2\|\*\) *$/\1/p')"
    [ -n "$reason" ] || reason="$(sed -n 's/^GameEnds([0-9]*, \(.*\), [0-9]*)$/\1/p' "$dir/xboard.debug" 2>/dev/null |
        grep -v '^(null)$' | tail -n 1 || true)"

    case "$result" in
        1-0) winner=White ;;
        0-1) winner=Black ;;
        1/2-1/2) winner=none ;;
        *) winner=unfinished ;;
    esac
    faults=()
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        faults+=(hang); hangs=$((hangs + 1))
    elif $stuck; then
        faults+=("hang (running after xboard ended)"); hangs=$((hangs + 1))
    fi
    if [ "$winner" = unfinished ]; then
        faults+=(unfinished); unfinished=$((unfinished + 1))
    elif [ "$winner" = none ]; then
        draws=$((draws + 1))
    elif [ "$winner" = "$tarnColour" ]; then
        wins=$((wins + 1))
        [[ "$reason" == *"on time"* ]] && peerForfeits=$((peerForfeits + 1))
    else
        losses=$((losses + 1))
        shopt -s nocasematch
        # xboard's texts: "False win claim: ...", "False illegal-move claim", "Xboard: Forfeit due to
        # illegal move: ..." or "... invalid move: ...".
        if [[ "$reason" == *"on time"* ]]; then
            faults+=("time forfeit"); timeForfeits=$((timeForfeits + 1))
        elif [[ "$reason" == *false*claim* ]]; then
            faults+=("false claim"); falseClaims=$((falseClaims + 1))
        elif [[ "$reason" == *illegal* || "$reason" == *invalid* ]]; then
            faults+=("illegal move"); illegal=$((illegal + 1))
        fi
        shopt -u nocasematch
    fi
    exitCode="$(cat "$dir/tarn.exit" 2>/dev/null || echo "?")"
    # A Tarn ended here for hanging is no crash.
    if { ! $stuck && [ "$exitCode" != 0 ] && [ "$exitCode" != "?" ]; } ||
        grep -qE 'Sanitizer|runtime error' "$dir/tarn.stderr" 2>/dev/null; then
        faults+=("crash (exit $exitCode)"); crashes=$((crashes + 1))
    fi

    verdict="ok"
    [ ${#faults[@]} -eq 0 ] || verdict="FAULT: $(IFS=,; echo "${faults[*]}")"
    printf 'game %d: Tarn %s vs %s: %s {%s} in %d s, %s\n' "$game" "$tarnColour" "$peerName" \
        "${result:-none}" "${reason:-no reason}" "$seconds" "$verdict"
done

total=$((illegal + falseClaims + timeForfeits + crashes + hangs + unfinished))
peerLabel="$peerName${elo:+ UCI_Elo $elo}"
[ -z "$record" ] || printf '%s\t%d\t%d\t%d\t%d\t%s\n' "$peerLabel" "$((wins + draws + losses))" "$wins" \
    "$draws" "$losses" "$timeText" >>"$record"
echo "Tarn vs $peerLabel, $games games at $timeText: +$wins =$draws -$losses" \
    "(opponent lost on time $peerForfeits times)"
echo "Faults of Tarn: illegal moves $illegal, false claims $falseClaims, time forfeits $timeForfeits," \
    "crashes $crashes, hangs $hangs, unfinished $unfinished"
echo "PGN and xboard debug logs in $out"
[ "$total" -eq 0 ]
