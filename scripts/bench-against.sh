#!/usr/bin/env bash
# Nodes per second of this checkout's bench beside another commit's, in one run: both are built in
# Release, then `bench <depth> 1` runs alternately (old, new, old, new ...) and each run's own figure is
# kept, so a drift of the shared machine's speed falls on both. Prints every pair, both medians and
# their ratio (new / old). Both builds must print the same nodes and signature: a speed figure of a build
# that plays differently means nothing.
# Usage: scripts/bench-against.sh <commit> [runs, default 7] [depth, default 4]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commit="${1:?usage: scripts/bench-against.sh <commit> [runs] [depth]}"
runs="${2:-7}"
depth="${3:-4}"
work="$(mktemp -d)"
trap 'git -C "$root" worktree remove --force "$work/old" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

git -C "$root" worktree add --detach "$work/old" "$commit" >/dev/null 2>&1
for side in old new; do
    source_dir="$root"
    [ "$side" = old ] && source_dir="$work/old"
    cmake -S "$source_dir" -B "$work/build-$side" -DCMAKE_BUILD_TYPE=Release -DTARN_TESTS=OFF >/dev/null
    cmake --build "$work/build-$side" --target bench -j "$(nproc)" >/dev/null
done

# run <side>: prints "nodes signature nodes/s" of one bench run
run() {
    "$work/build-$1/bench" "$depth" 1 | awk '
        /^Total nodes:/ { nodes = $3; for (i = 1; i < NF; ++i) if ($i == "nodes/s:") nps = $(i + 1) }
        /^Signature:/ { signature = $2 }
        END { print nodes, signature, nps }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "bench $depth 1, $runs runs each, alternating: $(git -C "$work/old" log -1 --format='%h') (old) against" \
    "$(git -C "$root" log -1 --format='%h')$(git -C "$root" diff --quiet HEAD -- || echo '+changes') (new)"
old_nps=() new_nps=()
for ((i = 1; i <= runs; ++i)); do
    read -r old_nodes old_signature old_rate < <(run old)
    read -r new_nodes new_signature new_rate < <(run new)
    if [ "$old_nodes $old_signature" != "$new_nodes $new_signature" ]; then
        echo "the builds differ: old $old_nodes nodes, $old_signature; new $new_nodes nodes, $new_signature" >&2
        exit 1
    fi
    old_nps+=("$old_rate") new_nps+=("$new_rate")
    printf 'run %d: old %10s nodes/s   new %10s nodes/s\n' "$i" "$old_rate" "$new_rate"
done
old_median="$(printf '%s\n' "${old_nps[@]}" | median)"
new_median="$(printf '%s\n' "${new_nps[@]}" | median)"
echo "nodes $new_nodes, signature $new_signature (both builds)"
awk -v o="$old_median" -v n="$new_median" \
    'BEGIN { printf "median nodes/s: old %.0f, new %.0f, ratio new/old %.2f\n", o, n, n / o }'
