#!/usr/bin/env bash
# Builds Tarn and runs every test: the unit and process-level tests in Release, then again under
# AddressSanitizer + UndefinedBehaviorSanitizer and under ThreadSanitizer, each in its own build folder.
# Exits non-zero at the first failing step.
#
# To add a step: write a function step_<name> below and append <name> to STEPS.
# Arguments name steps to run alone, in the order given: scripts/test.sh release tsan
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
builds="${TARN_TEST_BUILDS:-$root}"  # build folders go here: build, build-asan, build-tsan
jobs="$(nproc)"

# configure_and_build <folder> <cmake arguments...>
configure_and_build() {
    local dir="$1"
    shift
    cmake -S "$root" -B "$dir" "$@"
    cmake --build "$dir" -j "$jobs"
}

# run_ctest <folder>: every registered test, with the summary line and the output of failures.
run_ctest() {
    ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 600
}

step_dependencies() {
    "$root/scripts/install-deps.sh"
}

# The include lines keep to the layers: board -> movegen -> engine -> view -> protocol -> shell.
step_layers() {
    "$root/scripts/check-layers.sh"
}

# The C++ sources read as clang-format writes them with the repository's .clang-format.
step_format() {
    "$root/scripts/check-format.sh"
}

# Warnings fail this build, so a new one cannot slip in unnoticed.
step_release() {
    configure_and_build "$builds/build" -DCMAKE_BUILD_TYPE=Release -DTARN_WERROR=ON -DTARN_TESTS=ON
    run_ctest "$builds/build"
}

# The debug view in a virtual display, with the Release build's tarn: screenshots, resizing, closing.
step_view() {
    "$root/scripts/test-view.sh" "$builds/build/tarn"
}

# Installing: the installed tree, the installed tarn, the Debian package and its lintian report.
step_install() {
    TARN_JOBS="$jobs" "$root/scripts/test-install.sh"
}

step_asan_ubsan() {
    local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    configure_and_build "$builds/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARN_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 run_ctest "$builds/build-asan"
}

step_tsan() {
    local flags="-fsanitize=thread"
    configure_and_build "$builds/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARN_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
    # halt_on_error makes a data race fail the test that shows it.
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 run_ctest "$builds/build-tsan"
}

# ---- Robustness: games in the real xboard, fuzzing ----

# Tarn in xboard's match mode, one xboard per game, one second per move with flag checking, legality
# and claim tests on: a game per colour against Fairy-Max and against GNU Chess, at most 40 moves each;
# then a game per colour against Fairy-Max at 30 s for the whole game, played out to the end, where a
# clock spent a whole second at a time would run out. Fails on any illegal move, false claim, time
# forfeit, crash or hang of Tarn's. About 6 minutes.
step_xboard_games() {
    local peer
    for peer in fairymax gnuchess; do
        "$root/scripts/xboard-games.sh" -n 2 -o "$peer" -m 40 -d "$builds/xboard-games/$peer" \
            "$builds/build/tarn"
    done
    "$root/scripts/xboard-games.sh" -n 2 -o fairymax -c 0:30 -m 0 -d "$builds/xboard-games/clock" \
        "$builds/build/tarn"
}

# Ten games in ONE xboard with both engines kept between games, as users run long matches: both engines
# at depth 3 and at most a second per move, flag checking, legality and claim tests on. Fails on the
# faults above, on a restart of Tarn, and when Tarn's resident memory at the end is more than 2 MB above
# that after the first game. About a minute.
step_xboard_match() {
    "$root/scripts/xboard-match.sh" -n 10 -d "$builds/xboard-match" "$builds/build/tarn"
}

# The same match through the UCI door: xboard starts Tarn through polyglot, its UCI adapter, and both
# engines play on a clock of 15 s plus 0.1 s per move, as fast as users play. Fails on the faults above,
# with Tarn's data segment as the memory measure (on a clock its resident set follows the search depth).
# About 4 minutes.
step_uci_match() {
    "$root/scripts/xboard-match.sh" -u -c 0:15+0.1 -n 10 -d "$builds/uci-match" "$builds/build/tarn"
}

# The libFuzzer targets of tests/fuzz under ASan+UBSan, each run for TARN_FUZZ_SECONDS (default 60).
step_fuzz() {
    "$root/scripts/fuzz.sh" "${TARN_FUZZ_SECONDS:-60}" "$builds/build-fuzz"
}

# True when this processor runs the build of level $1 (plain, popcount, v3).
cpu_runs() {
    local flag
    case "$1" in
        plain) return 0 ;;
        popcount) set -- popcnt ;;
        v3) set -- avx avx2 bmi1 bmi2 fma f16c abm movbe xsave ;;
    esac
    for flag in "$@"; do
        grep -qw "$flag" /proc/cpuinfo || return 1
    done
}

# The bench built for each processor level this machine runs (TARN_CPU), each against the depth-3
# signature: every level must find the same moves with the same node counts.
step_cpu_levels() {
    local level dir out
    for level in plain popcount v3; do
        if ! cpu_runs "$level"; then
            echo "This processor does not run the $level build: skipped."
            continue
        fi
        dir="$builds/build-cpu-$level"
        cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTARN_WERROR=ON -DTARN_TESTS=OFF -DTARN_CPU="$level"
        cmake --build "$dir" -j 2 --target bench
        out="$("$dir/bench" 3 1)"
        if ! grep -q '^Total nodes: 101928 ' <<<"$out" || ! grep -qx 'Signature: 57538409ad428ac9' <<<"$out"; then
            echo "The $level build's bench 3 1 differs from 101928 nodes, Signature 57538409ad428ac9:"
            tail -n 2 <<<"$out"
            return 1
        fi
        echo "$level: 101928 nodes, Signature 57538409ad428ac9"
    done
}

STEPS=(
    dependencies
    layers
    format
    release
    cpu_levels
    view
    install
    asan_ubsan
    tsan
    xboard_games
    xboard_match
    uci_match
    fuzz
)

if [ $# -gt 0 ]; then
    STEPS=("$@")
fi

for step in "${STEPS[@]}"; do
    echo "=== ${step} ==="
    start=$SECONDS
    "step_${step}"
    echo "=== ${step}: passed in $((SECONDS - start)) s ==="
done
echo "All steps passed."
