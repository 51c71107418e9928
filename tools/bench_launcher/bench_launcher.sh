#!/usr/bin/env bash
# Times the launcher's whole run on the sample CD against its floor and a bare process start,
# under Wine in one fresh prefix, side by side (one of each per round): the timing program
# bench_launcher prints the medians and the ratios launcher / floor and launcher / bare start.
#   tools/bench_launcher/bench_launcher.sh [WIN32_BUILD_DIR] [RUNS]
# The build folder must hold the launcher, the stand-ins it runs with, the packer and the two
# benchmark programs (cmake --build <dir> --target ov_shipped OvDispatch OXCDDMI OVPROBE ovzpack
# bench_launcher launcher_floor).
# The launcher runs as on a user's machine (no DEBUG): the setup INI goes into the Windows
# folder, the scripts are unpacked there and removed at the end. The floor (launcher_floor) does
# only what the launcher cannot avoid: the version query and the system metric of the OS tag,
# `Result` and the start of the dispatch module with -WAITING. The bare start is OvDispatch.exe
# without -WAITING: a small program that reads one registry value, appends a few lines to a file
# and ends.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/win32}" && pwd)
runs=${2:-15}
for file in launcher/Vorlupe.exe standins/dispatch/OvDispatch.exe standins/oxcddmi/OXCDDMI.DLL \
            standins/oxcddmi/OVPROBE.DLL tools/ovzpack/ovzpack \
            tools/bench_launcher/bench_launcher.exe tools/bench_launcher/launcher_floor.exe; do
  [ -f "$build/$file" ] || { echo "build it first: $build/$file is missing" >&2; exit 1; }
done
. "$root/scripts/throwaway-prefix.sh" bench_launcher

cd_root=$work/cd
cp -r "$root/samplecd/cd" "$cd_root"
bin=$cd_root/Bin
cp "$build/launcher/Vorlupe.exe" "$build/standins/dispatch/OvDispatch.exe" \
   "$build/standins/oxcddmi/OXCDDMI.DLL" "$build/standins/oxcddmi/OVPROBE.DLL" \
   "$build/standins/oxcddmi/ORVOHWIO.SYS" "$build/tools/bench_launcher/launcher_floor.exe" "$bin/"
"$build/tools/ovzpack/ovzpack" "$root/samplecd/scripts" "$bin/Scripts.ovz"

"$root/scripts/wine-run.sh" "$build/tools/bench_launcher/bench_launcher.exe" \
  "$bin/Vorlupe.exe" "$bin/launcher_floor.exe" "$bin/OvDispatch.exe" "$runs"
