#!/usr/bin/env bash
# Configures and builds both trees: build/host (native clang: pure logic tests, fuzz targets
# and host tools such as the archive packer) and build/win32 (mingw i686: the deliverables,
# stand-ins, Wine tests and the sample CD, which uses the host tools).
#   scripts/build.sh            build both
#   scripts/build.sh host|win32 build one
#   scripts/build.sh demo       only what scripts/demo.sh runs (the win32 tree's target demo)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OV_BUILD_DIR:-$root/build}
jobs=${OV_JOBS:-$(nproc)}
which=${1:-all}

if [ "$which" = all ] || [ "$which" = host ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build/host" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build/host" -j "$jobs"
fi
if [ "$which" = all ] || [ "$which" = win32 ] || [ "$which" = demo ]; then
  # The demo leaves Google Benchmark out of a tree it configures first; the full build puts it
  # back. A tree that has it keeps it.
  benchmarks=-DOV_BENCHMARKS=ON
  if [ "$which" = demo ]; then
    benchmarks=""
    [ -f "$build/win32/CMakeCache.txt" ] || benchmarks=-DOV_BENCHMARKS=OFF
  fi
  cmake -S "$root" -B "$build/win32" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
    -DOV_HOST_BUILD_DIR="$build/host" $benchmarks >/dev/null
  if [ "$which" = demo ]; then
    cmake --build "$build/win32" -j "$jobs" --target demo
  else
    cmake --build "$build/win32" -j "$jobs"
  fi
fi
