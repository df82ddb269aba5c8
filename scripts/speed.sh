#!/usr/bin/env bash
# Tarn's speed beside two peer engines, on this machine, in one run:
#   - builds Release and runs the bench at depths 3 and 4 (median of several repetitions), checking both
#     frozen signatures: a speed figure of a build that plays differently means nothing;
#   - searches the start position for the same time with Tarn, Fairy-Max and GNU Chess and prints each
#     one's deepest completed depth, nodes and nodes per second, from their own thinking output.
# Not part of the test command (it measures, it does not judge). Usage: scripts/speed.sh [seconds]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARN_BUILD_DIR:-$root/build}"
seconds="${1:-10}"

readonly SIGNATURE_3=57538409ad428ac9 NODES_3=101928
readonly SIGNATURE_4=ae2ecdbc58cdb3b9 NODES_4=3234808

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tarn bench -j "$(nproc)" >/dev/null

echo "Tarn speed, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
    "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"

# bench_line <depth> <repetitions> <signature> <nodes>
bench_line() {
    local out
    out="$("$build/bench" "$1" "$2")"
    local nodes signature nps
    nodes="$(sed -n 's/^Total nodes: \([0-9]*\).*/\1/p' <<<"$out")"
    nps="$(sed -n 's/.*nodes\/s: \([0-9]*\).*/\1/p' <<<"$out" | tail -1)"
    signature="$(sed -n 's/^Signature: //p' <<<"$out")"
    if [ "$signature" != "$3" ] || [ "$nodes" != "$4" ]; then
        echo "bench $1: nodes $nodes, signature $signature: expected $4 nodes, signature $3" >&2
        exit 1
    fi
    printf 'bench %s x%s: %s nodes, signature %s (unchanged), %s nodes/s (median)\n' "$1" "$2" "$nodes" \
        "$signature" "$nps"
}
bench_line 3 9 "$SIGNATURE_3" "$NODES_3"
bench_line 4 3 "$SIGNATURE_4" "$NODES_4"

# Thinking lines "depth score centiseconds nodes pv...": prints the deepest one's depth, nodes, time and
# nodes per second. Peers may print several lines per depth; the last line of the deepest depth counts.
summarise() {
    awk -v name="$1" '
        $1 ~ /^[0-9]+$/ && $3 ~ /^[0-9]+$/ && $4 ~ /^[0-9]+$/ && NF >= 5 { depth = $1; cs = $3; nodes = $4 }
        END {
            if (depth == "") { printf "%-10s no thinking output\n", name; exit }
            printf "%-10s depth %2d  %12d nodes  %6.2f s  %10.0f nodes/s\n", name, depth, nodes, cs / 100,
                   (cs > 0 ? nodes * 100 / cs : 0)
        }'
}

# The peers live in /usr/games on Debian; GNU Chess may crash on its way out after "quit", which does not
# concern its figures.
PATH="$PATH:/usr/games"
set +o pipefail
echo "Start position, $seconds s per move:"
# Tarn plays White from the start position with thinking output on.
{
    printf 'new\npost\nst %s\nwhite\ngo\n' "$seconds"
    sleep $((seconds + 2))
    printf 'quit\n'
} | "$build/tarn" 2>/dev/null | tr -d '\r' | summarise Tarn
{
    printf 'xboard\nprotover 2\nnew\npost\nst %s\ngo\n' "$seconds"
    sleep $((seconds + 2))
    printf 'quit\n'
} | fairymax 2>/dev/null | summarise Fairy-Max
# GNU Chess speaks UCI here: its "info ... nodes N nps M" line gives its own figures.
{
    printf 'uci\nisready\nposition startpos\ngo movetime %s\n' "$((seconds * 1000))"
    sleep $((seconds + 2))
    printf 'quit\n'
} | gnuchess -u 2>/dev/null | awk '
    / depth / { for (i = 1; i < NF; ++i) if ($i == "depth") depth = $(i + 1) }
    / nps / { for (i = 1; i < NF; ++i) { if ($i == "nodes") nodes = $(i + 1); if ($i == "nps") nps = $(i + 1);
                                          if ($i == "time") ms = $(i + 1) } }
    END { printf "%-10s depth %2s  %12d nodes  %6.2f s  %10.0f nodes/s\n", "GNU Chess", depth == "" ? "?" : depth,
                 nodes, ms / 1000, nps }'
