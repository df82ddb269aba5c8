#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each one for a bounded time from its seed corpus
# (tests/fuzz/corpus/<target>). Fails on any crash, sanitizer report, hang (an input running past
# the per-input limit) or memory blow-up; the input that caused it is kept beside the target's log.
#
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [BUILD_FOLDER]   (defaults: 60, build-fuzz)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${2:-$root/build-fuzz}"
jobs="$(nproc)"

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
flags+=" -fsanitize-coverage-ignorelist=$root/tests/fuzz/coverageIgnore.txt"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTARN_TESTS=OFF -DTARN_BENCH=OFF -DTARN_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" >/dev/null
targets=()
for source in "$root"/tests/fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
    work="$build/fuzz-runs/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus"
    # New inputs go to the scratch corpus (first folder); the committed seeds are only read.
    status=0
    "$build/tests/fuzz/$target" "$work/corpus" "$root/tests/fuzz/corpus/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/" >"$work/log" 2>&1 || status=$?
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")"
    if [ "$status" -ne 0 ]; then
        failed+=("$target")
        echo "$target: FAILED (exit $status) after ${runs:-?} runs; log and input in $work" >&2
        grep -A 30 -m 1 -E 'ERROR|runtime error|deadly signal|timeout|out-of-memory' "$work/log" >&2 || tail -n 40 "$work/log" >&2
    else
        echo "$target: ${runs:-?} runs in $seconds s, no failure"
    fi
done
[ ${#failed[@]} -eq 0 ]
