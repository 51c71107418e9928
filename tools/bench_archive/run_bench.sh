#!/usr/bin/env bash
# Runs the archive benchmark under Wine in its own prefix below the build folder: the Google
# Benchmark table of each measure, then the ratios of their median real times.
#   tools/bench_archive/run_bench.sh [build-dir] [repetitions] [--benchmark_... flags]
# build-dir is the Windows build (default: build/win32); the prefix is kept in
# build-dir/wine-bench and reused by later runs. repetitions defaults to 31.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/win32}" && pwd)
reps=${2:-31}
shift $(( $# < 2 ? $# : 2 ))
exe=$build/tools/bench_archive/bench_archive.exe
[ -f "$exe" ] || { echo "build the bench_archive target first: $exe is missing" >&2; exit 1; }
export OV_WINE_STATE_DIR=$build/wine-bench
export OV_WINE_FLAVOUR=default
if [ ! -f "$OV_WINE_STATE_DIR/prefix-default/system.reg" ]; then
  "$root/scripts/wine-prefix.sh" setup "$OV_WINE_STATE_DIR" default
fi
trap '"$root/scripts/wine-prefix.sh" cleanup "$OV_WINE_STATE_DIR" default' EXIT
"$root/scripts/wine-run.sh" "$exe" "--benchmark_repetitions=$reps" "$@"
