#!/usr/bin/env bash
# Runs the detection benchmark under Wine in a prefix of its own: the Google Benchmark table of
# each measure, then the ratios of their median real times.
#   tools/bench_detection/run.sh [WIN32_BUILD_DIR] [REPETITIONS] [--benchmark_... flags]
# WIN32_BUILD_DIR defaults to build/win32; the prefix is kept in WIN32_BUILD_DIR/bench-wine and
# reused by later runs. REPETITIONS defaults to 31.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/win32}" && pwd)
reps=${2:-31}
shift $(( $# < 2 ? $# : 2 ))
exe=$build/tools/bench_detection/bench_detection.exe
[ -f "$exe" ] || { echo "build the bench_detection target first: $exe is missing" >&2; exit 1; }
export OV_WINE_STATE_DIR=$build/bench-wine
export OV_WINE_FLAVOUR=default
if [ ! -f "$OV_WINE_STATE_DIR/prefix-default/system.reg" ]; then
  "$root/scripts/wine-prefix.sh" setup "$OV_WINE_STATE_DIR" default
fi
trap '"$root/scripts/wine-prefix.sh" cleanup "$OV_WINE_STATE_DIR" default' EXIT
"$root/scripts/wine-run.sh" "$exe" "--benchmark_repetitions=$reps" "$@"
