#!/usr/bin/env bash
# Times the launcher's whole run on the sample CD against its floor and a bare process start,
# each a whole "wine PROGRAM" from the shell, under Wine in one fresh prefix, side by side (one
# of each per round, time_rounds.py): prints the medians and the ratios launcher / floor and
# launcher / bare start.
#   tools/bench_launcher/bench_launcher.sh [WIN32_BUILD_DIR] [RUNS]
# The build folder must hold the launcher, the stand-ins it runs with, the packer and the floor
# (cmake --build <dir> --target ov_shipped OvDispatch OXCDDMI OVPROBE ovzpack launcher_floor).
# The launcher runs as on a user's machine (no DEBUG): the setup INI goes into the Windows
# folder, the scripts are unpacked there and removed at the end. The floor (launcher_floor) does
# only what the launcher cannot avoid: the version query and the system metric of the OS tag,
# `Result` and the start of the dispatch module with -WAITING. The bare start is OvDispatch.exe
# without -WAITING: a small program that reads one registry value, appends a few lines to a file
# and ends. Each run waits for the dispatch module started by the run before to end.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/win32}" && pwd)
runs=${2:-20}
for file in launcher/Vorlupe.exe standins/dispatch/OvDispatch.exe standins/oxcddmi/OXCDDMI.DLL \
            standins/oxcddmi/OVPROBE.DLL tools/ovzpack/ovzpack tools/bench_launcher/launcher_floor.exe; do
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

# Each command sources the prefix's environment and runs one program to its end.
for program in Vorlupe launcher_floor OvDispatch; do
  cat >"$work/$program.sh" <<SCRIPT
. "$root/scripts/wine-env.sh"
cd "$bin" && exec wine $program.exe
SCRIPT
done

# One run of the launcher and the floor first: each ends with 0 and its dispatch module was
# started with -WAITING and saw `Result` 2; the launcher wrote the setup INI.
log=$bin/OvDispatch.log
for program in Vorlupe launcher_floor; do
  sh "$work/$program.sh" >/dev/null 2>&1 || { echo "$program.exe failed" >&2; exit 1; }
  for _ in $(seq 300); do
    tr -d '\r' <"$log" 2>/dev/null | tail -1 | grep -qx End && break
    sleep 0.05
  done
  block=$(tr -d '\r' <"$log" | awk '/^CommandLine=/ { b = "" } { b = b $0 "\n" } END { printf "%s", b }')
  echo "$block" | grep -q -- '-WAITING' && echo "$block" | grep -qx 'ResultAtEnd=2' ||
    { echo "$program.exe: the dispatch module did not see Result 2: $block" >&2; exit 1; }
done
. "$root/scripts/wine-env.sh"
[ -s "$WINEPREFIX/drive_c/windows/Oxcd_tmp.ini" ] || { echo "no setup INI written" >&2; exit 1; }

python3 "$root/tools/bench_launcher/time_rounds.py" --runs "$runs" --warmup 2 --settle "$log" \
  --ratio a/f:1.3 --ratio a/b --ratio f/b \
  "a=sh $work/Vorlupe.sh" "f=sh $work/launcher_floor.sh" "b=sh $work/OvDispatch.sh"
echo "a: the launcher's whole run (Vorlupe.exe); f: the floor (launcher_floor.exe);"
echo "b: a bare process start (OvDispatch.exe)"
