#!/usr/bin/env bash
# Checks the layering by the #include lines alone. The layers, lowest first:
#   board -> movegen -> engine -> view -> protocol -> shell, and bench beside them on the engine.
# The view (the main window's state and the debug view) needs only the engine; the protocol drives the
# main window's board operations and computer move; the shell starts and ends the process and so reaches
# everything. Each folder of the program is listed with the folders it may include.
# Prints every offending line and exits non-zero when there is one.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# Every folder of the program with the folders its files may include, its own first.
ALLOWED=(
    "board:board"
    "movegen:movegen board"
    "engine:engine movegen board"
    "view:view engine movegen board"
    "protocol:protocol view engine movegen board"
    "shell:shell protocol view engine movegen board"
    "bench:bench engine movegen board"
)

# check <folder> <allowed folders...>
check() {
    local folder="$1"
    shift
    local allowed
    allowed="$(printf '%s/|' "$@")"
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -r "$folder" --include='*.h' --include='*.cpp' |
        grep -vE "#[[:space:]]*include[[:space:]]*\"(${allowed%|})" || true
}

offending=""
for entry in "${ALLOWED[@]}"; do
    folder="${entry%%:*}"
    # shellcheck disable=SC2086  # the allowed folders are words
    found="$(check "$folder" ${entry#*:})"
    [ -n "$found" ] && offending+="$found"$'\n'
done

# A folder with sources that the list does not name is a layer nobody placed.
for folder in */; do
    folder="${folder%/}"
    [ "$folder" = tests ] && continue
    case "$folder" in build*) continue ;; esac
    if find "$folder" -name '*.h' -o -name '*.cpp' | grep -q . &&
        ! printf '%s\n' "${ALLOWED[@]%%:*}" | grep -qx "$folder"; then
        offending+="$folder/: a folder of sources without a place in the layers"$'\n'
    fi
done

if [ -n "$offending" ]; then
    echo "Includes that break the layering (board -> movegen -> engine -> view -> protocol -> shell; bench on engine):"
    echo "$offending"
    exit 1
fi
echo "Layers: board -> movegen -> engine -> view -> protocol -> shell, and bench on the engine; every folder of the program includes only its own layer and the ones below."
