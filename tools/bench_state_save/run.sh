#!/usr/bin/env bash
# Runs the state-save benchmark under Wine in a fresh prefix of its own: the Google Benchmark
# table of each measure, then the ratios of their median real times.
#   tools/bench_state_save/run.sh [WIN32_BUILD_DIR] [REPETITIONS] [--benchmark_... flags]
# WIN32_BUILD_DIR defaults to build/win32; REPETITIONS to 15.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/win32}" && pwd)
reps=${2:-15}
shift $(( $# < 2 ? $# : 2 ))
exe=$build/tools/bench_state_save/bench_state_save.exe
[ -f "$exe" ] || { echo "build the bench_state_save target first: $exe is missing" >&2; exit 1; }
. "$root/scripts/throwaway-prefix.sh" bench_state_save
"$root/scripts/wine-run.sh" "$exe" "--benchmark_repetitions=$reps" "$@"
