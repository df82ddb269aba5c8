#!/usr/bin/env bash
# Installs the Debian packages Tarn needs, but only those that are missing: a machine that has them all
# is left alone and needs no network.
#   scripts/install-deps.sh run   what building and running tarn need (scripts/run.sh)
#   scripts/install-deps.sh       that and everything the test command needs (scripts/test.sh)
# Add a package by appending it to RUN_PACKAGES or TEST_PACKAGES.
set -euo pipefail

RUN_PACKAGES=(
    # Build of tarn and bench
    g++ cmake make
    # Debug view: the window library with its X11 headers, fontconfig's headers, and the piece font
    # built from FreeSerif with fontTools (without the last two the view draws plain letters)
    libfltk1.3-dev libfontconfig-dev fonts-freefont-ttf python3-fonttools
)

TEST_PACKAGES=(
    # Unit tests
    googletest libgtest-dev
    # Format check of the C++ sources
    clang-format
    # Sanitizer runtimes of the test builds
    libasan8 libubsan1 libtsan2
    # Games against a real front end and peer engines, headless (GNU Chess and Stockfish through
    # polyglot as UCI)
    xvfb xboard fairymax gnuchess polyglot stockfish
    # Fuzz targets: clang and its libFuzzer runtime
    clang libclang-rt-14-dev
    # Screenshots of the debug view
    imagemagick x11-apps
    # Install checks: the Debian package, its lintian report, the man page, the installed tarn's file reads
    dpkg-dev lintian man-db file fontconfig binutils strace
)

case "${1:-all}" in
    run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
    all) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
    *)
        echo "usage: $0 [run]" >&2
        exit 2
        ;;
esac

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update >&2
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >&2
