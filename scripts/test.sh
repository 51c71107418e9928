#!/usr/bin/env bash
# Installs what is needed, builds both trees and runs every test: the host suite (pure logic
# and fuzz targets) and the Windows suite under Wine (one fresh prefix per run, Xvfb display).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OV_BUILD_DIR:-$root/build}
t0=$(date +%s)
"$root/scripts/install-deps.sh"
t1=$(date +%s)
"$root/scripts/build.sh"
t2=$(date +%s)
echo "== host tests"
ctest --test-dir "$build/host" --output-on-failure -j "$(nproc)"
t3=$(date +%s)
echo "== Windows tests under Wine"
# One at a time: the programs under test share one prefix, one desktop and named mutexes.
ctest --test-dir "$build/win32" --output-on-failure
t4=$(date +%s)
echo "times: packages $((t1 - t0)) s, build $((t2 - t1)) s, host tests $((t3 - t2)) s, Wine tests $((t4 - t3)) s"
