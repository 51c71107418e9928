#!/usr/bin/env bash
# Runs a Windows program under Wine in the test prefix chosen by OV_WINE_STATE_DIR and
# OV_WINE_FLAVOUR (set by CTest). Used as CMAKE_CROSSCOMPILING_EMULATOR.
#
# Wine starts long-lived helper processes (services, explorer) on demand, and they inherit the
# standard handles. Were those CTest's pipes, CTest would wait for them forever, so the
# program's output goes through a file that is copied out once the program has ended.
set -u
: "${OV_WINE_STATE_DIR:?OV_WINE_STATE_DIR is not set; run through ctest or scripts/wine-prefix.sh}"
. "$(dirname "$0")/wine-env.sh"
log=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
wine "$@" </dev/null >"$log" 2>&1
rc=$?
cat "$log"
rm -f "$log"
exit $rc
