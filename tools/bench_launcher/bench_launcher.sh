#!/usr/bin/env bash
# Times the launcher's whole run on the sample CD against a bare process start, both under
# Wine in one fresh prefix, side by side (A B A B ...), and prints farm-bench's report with the
# ratio launcher / bare start.
#   tools/bench_launcher/bench_launcher.sh [WIN32_BUILD_DIR] [RUNS]
# The build folder must hold Vorlupe.exe, OvDispatch.exe, OXCDDMI.DLL, OVPROBE.DLL and ovzpack
# (cmake --build <dir> --target Vorlupe OvDispatch OXCDDMI OVPROBE ovzpack).
# The bare start is OvDispatch.exe without -WAITING: a small program that reads one registry
# value, appends a few lines to a file and ends.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/win32}
runs=${2:-10}
. "$root/scripts/throwaway-prefix.sh" bench_launcher

cd_root=$work/cd
cp -r "$root/samplecd/cd" "$cd_root"
bin=$cd_root/Bin
cp "$build/launcher/Vorlupe.exe" "$build/standins/dispatch/OvDispatch.exe" \
   "$build/standins/oxcddmi/OXCDDMI.DLL" "$build/standins/oxcddmi/OVPROBE.DLL" \
   "$build/standins/oxcddmi/ORVOHWIO.SYS" "$bin/"
"$build/tools/ovzpack/ovzpack" "$root/samplecd/scripts" "$bin/Scripts.ovz"

# Each command sources the prefix's environment and runs one program to its end. DEBUG keeps
# the setup INI beside the launcher; the rest of the run is the full one.
cat >"$work/launcher.sh" <<SCRIPT
. "$root/scripts/wine-env.sh"
cd "$bin" && exec wine Vorlupe.exe DEBUG
SCRIPT
cat >"$work/bare.sh" <<SCRIPT
. "$root/scripts/wine-env.sh"
cd "$bin" && exec wine OvDispatch.exe
SCRIPT

# One run of each first, to check the launcher completes (exit code 0 and the setup INI).
sh "$work/launcher.sh" >/dev/null 2>&1 || { echo "launcher run failed" >&2; exit 1; }
[ -s "$bin/Oxcd_dbg.ini" ] || { echo "no setup INI written" >&2; exit 1; }

farm-bench -n "$runs" --warmup 2 --timeout 900 --vs "sh $work/bare.sh" -- sh "$work/launcher.sh"
