#!/usr/bin/env bash
# Checks the layering by the #include lines alone: board includes only board/, movegen only board/ and
# movegen/, engine only board/, movegen/ and engine/, and the benchmark nothing above the engine.
# Prints every offending line and exits non-zero when there is one.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# check <folder> <allowed folders...>
check() {
    local folder="$1"
    shift
    local allowed
    allowed="$(printf '%s/|' "$@")"
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -r "$folder" --include='*.h' --include='*.cpp' |
        grep -vE "#[[:space:]]*include[[:space:]]*\"(${allowed%|})" || true
}

offending="$(
    check board board
    check movegen board movegen
    check engine board movegen engine
    check bench board movegen engine bench
)"

if [ -n "$offending" ]; then
    echo "Includes that break the layering (board -> movegen -> engine -> protocol, view, shell):"
    echo "$offending"
    exit 1
fi
echo "Layers: board, movegen, engine and bench include only their own layer and the ones below."
