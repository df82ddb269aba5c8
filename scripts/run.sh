#!/usr/bin/env bash
# Builds tarn in Release (installing missing packages first) and starts it, ready for a front end on
# standard input and output. Arguments are passed to tarn. Everything before tarn starts writes to
# standard error, so a front end may start this script itself.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARN_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >&2
cmake --build "$build" --target tarn -j "$(nproc)" >&2
exec "$build/tarn" "$@"
