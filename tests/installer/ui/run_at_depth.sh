#!/usr/bin/env bash
# Runs a Windows test program under Wine on an Xvfb display of its own with another colour
# depth (the run's shared display has 24 bits):
#   run_at_depth.sh DEPTH PROGRAM.exe [ARGS...]
# The prefix is the run's (OV_WINE_STATE_DIR, OV_WINE_FLAVOUR); output goes through a file, as
# in scripts/wine-run.sh, so that Wine's helper processes do not hold CTest's pipes.
set -u
depth=$1
shift
: "${OV_WINE_STATE_DIR:?OV_WINE_STATE_DIR is not set; run through ctest}"
. "$(dirname "$0")/../../scripts/wine-env.sh"
n=120
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 "1024x768x$depth" -nolisten tcp >/dev/null 2>&1 </dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$n" ] && break
  sleep 0.1
done
[ -e "/tmp/.X11-unix/X$n" ] || { echo "Xvfb :$n at depth $depth did not start" >&2; exit 1; }
export DISPLAY=":$n"
log=$(mktemp "${TMPDIR:-/tmp}/wine-depth.XXXXXX")
wine "$@" </dev/null >"$log" 2>&1
rc=$?
cat "$log"
rm -f "$log"
exit $rc
