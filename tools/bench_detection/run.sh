#!/usr/bin/env bash
# Runs the detection benchmark under Wine in a prefix of its own and prints its medians and
# ratios.
#   tools/bench_detection/run.sh [WIN32_BUILD_DIR] [RUNS]
# WIN32_BUILD_DIR defaults to build/win32; the prefix is kept in WIN32_BUILD_DIR/bench-wine and
# reused by later runs.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/win32}" && pwd)
runs=${2:-15}
exe=$build/tools/bench_detection/bench_detection.exe
[ -f "$exe" ] || { echo "build first: $exe is missing" >&2; exit 1; }
export OV_WINE_STATE_DIR=$build/bench-wine
export OV_WINE_FLAVOUR=default
if [ ! -f "$OV_WINE_STATE_DIR/prefix-default/system.reg" ]; then
  "$root/scripts/wine-prefix.sh" setup "$OV_WINE_STATE_DIR" default
fi
trap '"$root/scripts/wine-prefix.sh" cleanup "$OV_WINE_STATE_DIR" default' EXIT
"$root/scripts/wine-run.sh" "$exe" "$runs"
