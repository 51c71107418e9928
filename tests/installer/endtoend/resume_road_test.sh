#!/usr/bin/env bash
# Restart and resume of the real Drovane.exe under Wine, in a prefix of its own: the restart
# ends every process of the Wine session, so the two halves run as separate processes and this
# script waits between them until the installer has ended by its own restart.
#   resume_road_test.sh PHASES_EXE FLAVOUR SUITE CD_NAME
set -u
exe=$1
flavour=$2
suite=$3
installer="$4.CD.Bin.Drovane[^\\]*.Drovane.exe"
root=$(cd "$(dirname "$0")/../../.." && pwd)
shared=${OV_WINE_STATE_DIR:?set by ctest}
state=$shared/restart-$suite
mkdir -p "$state"
[ -f "$shared/display" ] && cp "$shared/display" "$state/display"
"$root/scripts/wine-prefix.sh" setup "$state" "$flavour" >/dev/null || exit 1
export OV_WINE_STATE_DIR=$state OV_WINE_FLAVOUR=$flavour
cleanup() {
  "$root/scripts/wine-prefix.sh" cleanup "$state" "$flavour" >/dev/null 2>&1
  rm -rf "$state/prefix-$flavour"
}
trap cleanup EXIT

mark=$state/before-restart.passed
rm -f "$mark"
OV_PHASE_MARK="Z:$(echo "$mark" | tr / '\\')" \
  "$root/scripts/wine-run.sh" "$exe" --gtest_filter="$suite.BeforeRestart"
[ -f "$mark" ] || { echo "the half before the restart failed" >&2; exit 1; }
# The installer runs on until it restarts Windows, which ends it (its folder on the test CD
# names its process).
for _ in $(seq 240); do
  pgrep -f "$installer" >/dev/null || break
  sleep 0.5
done
if pgrep -f "$installer" >/dev/null; then
  echo "the installer did not end by restarting Windows" >&2
  exit 1
fi
echo "the installer ended: Windows was restarted"
"$root/scripts/wine-run.sh" "$exe" --gtest_filter="$suite.AfterRestart"
