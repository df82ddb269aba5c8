# Shared by the scripts that play Tarn in front ends (sourced, not run). Expects `root`, and `out` as
# the -d option left it.

# Debian puts xboard and the engines in /usr/games.
export PATH="$PATH:/usr/games"

# engine_and_folder <name> [TARN]: sets tarn to the engine under test, TARN or build/tarn of this
# repository, which must be executable, and out to the absolute path of the output folder, made if
# missing: the -d folder, else a new one /tmp/tarn-<name>.XXXXXX.
engine_and_folder() {
    tarn="$(realpath "${2:-$root/build/tarn}")"
    [ -x "$tarn" ] || { echo "no engine at $tarn" >&2; exit 2; }
    [ -n "$out" ] || out="$(mktemp -d "/tmp/tarn-$1.XXXXXX")"
    mkdir -p "$out"
    out="$(realpath "$out")"
}

# start_xvfb <dir>: one virtual display for the whole run; sets xvfbPid and exports DISPLAY. Xvfb writes
# its display number into <dir>/display. The caller's exit trap ends it.
start_xvfb() {
    rm -f "$1/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
    xvfbPid=$!
    for _ in $(seq 50); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    [ -s "$1/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$1/display")"
}

# end_stuck_tarn <exit file> <pid>: Tarn may still be finishing after xboard is gone. One still running
# then (no exit file after three seconds) has hung: it is ended by its process id, once that id is seen
# to be still the Tarn under test. Sets stuck to true or false.
end_stuck_tarn() {
    for _ in $(seq 30); do
        [ -e "$1" ] && break
        sleep 0.1
    done
    stuck=false
    if [ ! -e "$1" ] && [ -n "$2" ] && tr '\0' ' ' <"/proc/$2/cmdline" 2>/dev/null | grep -qF -- "$tarn"; then
        kill -KILL "$2" 2>/dev/null || true
        stuck=true
    fi
}
