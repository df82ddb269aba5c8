#!/usr/bin/env bash
# Checks how Tarn installs: builds for the prefix /usr, installs into a staging folder (DESTDIR) and into
# a second prefix, checks each installed tree and runs the installed tarn there through a short protocol
# session from an empty folder, then builds the Debian package and checks its control fields, its
# contents and its lintian report. Exits non-zero on the first failure.
#
# Needs the packages listed under "Install checks" in scripts/install-deps.sh.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARN_TEST_BUILDS:-$root}/build-install"
jobs="${TARN_JOBS:-$(nproc)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "test-install: FAILED: $*" >&2
    exit 1
}

version="$(sed -nE 's/^project\(tarn VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || fail "no version in CMakeLists.txt"
package_version="$version-1"
architecture="$(dpkg --print-architecture)"

# Every installed file with its mode, relative to the prefix.
EXPECTED_FILES="$(sort <<'EOF'
755 games/tarn
644 share/doc/tarn/LICENSE
644 share/doc/tarn/README.md
644 share/doc/tarn/changelog.Debian.gz
644 share/doc/tarn/copyright
644 share/games/plugins/logos/tarn.png
644 share/games/plugins/xboard/tarn.eng
644 share/games/tarn/fonts/TarnPieces.ttf
644 share/games/tarn/fonts/fonts.txt
644 share/lintian/overrides/tarn
644 share/man/man6/tarn.6.gz
EOF
)"

# check_tree <prefix folder>: the files, their modes and contents.
check_tree() {
    local prefix="$1"
    local files
    files="$(cd "$prefix" && find . -type f -printf '%m %P\n' | sort)"
    [ "$files" = "$EXPECTED_FILES" ] ||
        fail "installed files in $prefix differ:"$'\n'"$(diff <(echo "$EXPECTED_FILES") <(echo "$files") || true)"
    local odd_dirs
    odd_dirs="$(find "$prefix" -type d ! -perm 755)"
    [ -z "$odd_dirs" ] || fail "folders without mode 755: $odd_dirs"

    readelf -S "$prefix/games/tarn" | grep -q '\.symtab' && fail "$prefix/games/tarn is not stripped"

    printf 'plugin spec 0.0\ntarn\nchess\n' | cmp -s - "$prefix/share/games/plugins/xboard/tarn.eng" ||
        fail "the xboard plugin file differs"
    file -b "$prefix/share/games/plugins/logos/tarn.png" | grep -q '^PNG image data' || fail "the logo is no PNG"

    # The fonts list names the family of the installed piece font.
    local listed family
    listed="$(head -n 1 "$prefix/share/games/tarn/fonts/fonts.txt")"
    family="$(fc-scan --format '%{family}' "$prefix/share/games/tarn/fonts/TarnPieces.ttf")"
    if [ -z "$listed" ] || [ "$listed" != "$family" ]; then
        fail "fonts.txt names \"$listed\" but the installed font is \"$family\""
    fi

    zcat "$prefix/share/doc/tarn/changelog.Debian.gz" | head -n 1 | grep -q "^tarn ($package_version) " ||
        fail "the changelog's first entry is not version $package_version"
    check_man_page "$prefix/share/man/man6/tarn.6.gz"
}

# check_man_page <tarn.6.gz>: renders without warnings and describes every option and protocol command.
check_man_page() {
    local page="$1" warnings text
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "the man page renders with warnings: $warnings"
    text="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)"
    local section word
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS PROTOCOL "DEBUG RUN" FILES EXAMPLES; do
        grep -qx "$section" <<<"$text" || fail "the man page has no section $section"
    done
    for word in debug -debug -st -depth -loadfen; do
        grep -qw -- "$word" <<<"$text" || fail "the man page does not describe the option $word"
    done
    # The commands of the protocol loop's table, plus those the loop handles around it.
    local commands
    commands="$(sed -n '/COMMAND_TABLE\[\] = {/,/^};/p' "$root/protocol/Uwinboard.cpp" |
        sed -nE 's/^ *\{Test::[A-Za-z]+, *"([^"]+)".*/\1/p')"
    [ "$(wc -w <<<"$commands")" -ge 10 ] || fail "cannot read the command table of protocol/Uwinboard.cpp"
    for word in $commands go quit; do
        [ "${#word}" -gt 1 ] || continue
        grep -qw -- "$word" <<<"$text" || fail "the man page does not describe the protocol command $word"
    done
}

# check_session <tarn> <data folder>: started from an empty folder, tarn answers the protocol, ends on
# quit, and reads the fonts list from the installed data folder.
check_session() {
    local tarn="$1" data="$2"
    local here="$work/cwd.$RANDOM"
    mkdir "$here"
    local status=0
    (cd "$here" && printf 'xboard\nping 1\nquit\n' |
        timeout 20 strace -f -qq -e trace=openat -o "$work/trace" "$tarn" >"$work/out") || status=$?
    [ "$status" -eq 0 ] || fail "$tarn ended with status $status"
    grep -q 'init\.\.\.' "$work/out" || fail "$tarn printed no start-up text"
    grep -qx 'pong 1' "$work/out" || fail "$tarn did not answer ping 1 with pong 1: $(cat "$work/out")"
    grep -qE "openat\(AT_FDCWD, \"$data/fonts/fonts.txt\", O_RDONLY[^)]*\) = [0-9]+$" "$work/trace" ||
        fail "$tarn did not read $data/fonts/fonts.txt:"$'\n'"$(grep fonts "$work/trace" || true)"
}

echo "--- build for /usr in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DTARN_TESTS=OFF \
    -DTARN_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

echo "--- install into a staging folder (DESTDIR) and into a second prefix"
DESTDIR="$work/stage" cmake --install "$build" --strip >/dev/null
cmake --install "$build" --strip --prefix "$work/opt" >/dev/null
for prefix in "$work/stage/usr" "$work/opt"; do
    check_tree "$prefix"
    check_session "$prefix/games/tarn" "$prefix/share/games/tarn"
done

echo "--- the Debian package"
rm -f "$build"/tarn_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$build/tarn_${package_version}_${architecture}.deb"
[ -f "$deb" ] || fail "cpack wrote no $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarn ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$package_version" ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
for library in libc6 libstdc++6 libfltk1.3 libx11-6 libfontconfig1; do
    field Depends | tr ',' '\n' | sed -E 's/^ *//; s/ .*//' | grep -qxF "$library" ||
        fail "Depends lacks $library: $(field Depends)"
done
field Maintainer | grep -qE '^[^<]+ <[^@>]+@[^>]+>$' || fail "Maintainer is $(field Maintainer)"

# The package holds exactly the staged tree, owned by root.
listing="$(dpkg-deb -c "$deb")"
awk '$2 != "root/root"' <<<"$listing" | grep . && fail "files not owned by root/root"
packaged="$(awk '$1 !~ /^d/ {print substr($1, 2, 9) " " $6}' <<<"$listing" |
    sed -E 's/^rwxr-xr-x/755/; s/^rw-r--r--/644/; s| \./usr/| |' | sort)"
[ "$packaged" = "$EXPECTED_FILES" ] ||
    fail "the package's files differ:"$'\n'"$(diff <(echo "$EXPECTED_FILES") <(echo "$packaged") || true)"
dpkg-deb -x "$deb" "$work/deb"
check_tree "$work/deb/usr"
check_session "$work/deb/usr/games/tarn" "$work/deb/usr/share/games/tarn"

echo "--- lintian"
status=0
report="$(lintian --fail-on error,warning --display-info --pedantic "$deb" 2>&1)" || status=$?
grep -v 'running with root privileges' <<<"$report" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings on $deb"

echo "test-install: passed ($(basename "$deb"))"
