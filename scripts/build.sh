#!/usr/bin/env bash
# Configures and builds both trees: build/win32 (mingw i686: deliverables, stand-ins, Wine
# tests, sample CD) and build/host (native clang: pure logic tests and fuzz targets).
#   scripts/build.sh            build both
#   scripts/build.sh win32|host build one
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OV_BUILD_DIR:-$root/build}
jobs=${OV_JOBS:-$(nproc)}
which=${1:-all}

if [ "$which" = all ] || [ "$which" = win32 ]; then
  cmake -S "$root" -B "$build/win32" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" >/dev/null
  cmake --build "$build/win32" -j "$jobs"
fi
if [ "$which" = all ] || [ "$which" = host ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build/host" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build/host" -j "$jobs"
fi
