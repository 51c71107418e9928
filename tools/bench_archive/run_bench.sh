#!/usr/bin/env bash
# Runs the archive benchmark under Wine in its own prefix below the build folder.
#   tools/bench_archive/run_bench.sh [build-dir] [repetitions]
# build-dir is the Windows build (default: build/win32).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/win32}
reps=${2:-15}
exe=$build/tools/bench_archive/bench_archive.exe
[ -f "$exe" ] || { echo "build bench_archive first: $exe" >&2; exit 1; }
export OV_WINE_STATE_DIR=$build/wine-bench
export OV_WINE_FLAVOUR=default
. "$root/scripts/wine-env.sh"
if [ ! -d "$WINEPREFIX" ]; then
  mkdir -p "$OV_WINE_STATE_DIR"
  wineboot -i >/dev/null 2>&1 </dev/null
  wineserver -w
fi
wine "$exe" "$reps"
wineserver -k 2>/dev/null || true
