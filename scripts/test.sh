#!/usr/bin/env bash
# Installs what is needed, builds both trees and runs every test: the host suite (pure logic
# and fuzz targets) and the Windows suite under Wine (one fresh prefix per run, Xvfb display).
# Ends with one line "N passed, N failed" over both suites; the exit code is 0 only when all
# passed.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OV_BUILD_DIR:-$root/build}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
t0=$(date +%s)
"$root/scripts/install-deps.sh" || exit 1
t1=$(date +%s)
"$root/scripts/build.sh" || exit 1
t2=$(date +%s)
echo "== host tests"
ctest --test-dir "$build/host" --output-on-failure -j "$(nproc)" | tee "$logs/host.txt"
host_rc=${PIPESTATUS[0]}
t3=$(date +%s)
echo "== Windows tests under Wine"
# One at a time: the programs under test share one prefix, one desktop and named mutexes.
ctest --test-dir "$build/win32" --output-on-failure | tee "$logs/win32.txt"
win32_rc=${PIPESTATUS[0]}
t4=$(date +%s)
echo "times: packages $((t1 - t0)) s, build $((t2 - t1)) s, host tests $((t3 - t2)) s, Wine tests $((t4 - t3)) s"

# "NN% tests passed, F tests failed out of T" from each suite.
passed=0
failed=0
for log in "$logs/host.txt" "$logs/win32.txt"; do
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [ -z "$line" ]; then
    failed=$((failed + 1))
    continue
  fi
  f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
  t=$(echo "$line" | sed -E 's/.* failed out of ([0-9]+).*/\1/')
  passed=$((passed + t - f))
  failed=$((failed + f))
done
echo "$passed passed, $failed failed"
[ "$host_rc" -eq 0 ] && [ "$win32_rc" -eq 0 ] && [ "$failed" -eq 0 ]
