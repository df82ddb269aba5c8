#!/usr/bin/env bash
# Every C++ source and header of the repository must read as clang-format writes it with the repository's
# .clang-format. Lists the files that differ and fails; `scripts/check-format.sh --fix` rewrites them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

fix=0
[ "${1:-}" = "--fix" ] && fix=1

differing=()
while IFS= read -r file; do
    if [ "$fix" -eq 1 ]; then
        clang-format -i --style=file "$file"
    elif ! clang-format --style=file "$file" | cmp -s - "$file"; then
        differing+=("$file")
    fi
done < <(git ls-files '*.cpp' '*.h')

if [ ${#differing[@]} -gt 0 ]; then
    echo "Not formatted as .clang-format asks (fix with scripts/check-format.sh --fix):" >&2
    printf '  %s\n' "${differing[@]}" >&2
    exit 1
fi
echo "All C++ files formatted."
