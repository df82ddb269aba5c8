#!/usr/bin/env bash
# Builds tarn in Release (installing first the missing packages that building and running need, and no
# others) and starts it, ready for a front end on standard input and output. Arguments are passed to
# tarn. Everything before tarn starts writes to standard error, so a front end may start this script
# itself.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARN_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh" run
# The unit tests need GoogleTest, which only the test command installs: without it they are left out
# of the build (the test command turns them on again).
tests=()
if ! dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q '^install ok installed$'; then
    tests=(-DTARN_TESTS=OFF)
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release "${tests[@]}" >&2
cmake --build "$build" --target tarn -j "$(nproc)" >&2
exec "$build/tarn" "$@"
