#!/usr/bin/env bash
# Times the installer's start-up as a user feels it, under Wine in one fresh prefix with Xvfb:
# "Drovane.exe 00" until its list of a generated 98-item tab (500 seeded devices) is painted
# with every status filled, against a bare program that shows an empty window plus the floor of
# the raw detection calls; and the same for 24 items and 125 devices, to see how it grows.
# All measures run side by side, one of each per round; bench_startup prints their medians and
# ratios.
#   tools/bench_startup/run.sh [WIN32_BUILD_DIR] [RUNS]
# The build folder must hold the installer and the benchmark programs
# (cmake --build <dir> --target ov_shipped OvTaskSched bench_startup bench_startup_bare).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/win32}" && pwd)
runs=${2:-15}
for file in installer/core/Drovane.exe tasksched/OvTaskSched.dll tools/bench_startup/bench_startup.exe \
            tools/bench_startup/bench_startup_bare.exe; do
  [ -f "$build/$file" ] || { echo "build it first: $build/$file is missing" >&2; exit 1; }
done
. "$root/scripts/throwaway-prefix.sh" bench_startup

# The CD layout the installer is started from: with the launcher in the folder above its own,
# it takes the CD root from there and looks for no drive.
bin=$work/cd/Bin
mkdir -p "$bin/Drovane"
touch "$work/cd/ver.tag" "$bin/Vorlupe.exe" "$bin/Drovane/copy.avi"
# The task library lies beside the installer, as on the CD: closing the window removes the
# resume task through it.
cp "$build/installer/core/Drovane.exe" "$build/tasksched/OvTaskSched.dll" "$bin/Drovane/"

"$root/scripts/wine-run.sh" "$build/tools/bench_startup/bench_startup.exe" \
  "$bin/Drovane/Drovane.exe" "$build/tools/bench_startup/bench_startup_bare.exe" "$runs"
