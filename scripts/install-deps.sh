#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the debug view need, but only those that are
# missing: a machine that has them all is left alone and needs no network.
# Add a package by appending it to PACKAGES.
set -euo pipefail

PACKAGES=(
    # Build and unit tests
    g++ cmake make googletest libgtest-dev libbenchmark-dev
    # Format check of the C++ sources
    clang-format
    # Sanitizer runtimes of the test builds
    libasan8 libubsan1 libtsan2
    # Debug view
    libfltk1.3-dev fonts-freefont-ttf python3-fonttools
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
