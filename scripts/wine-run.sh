#!/usr/bin/env bash
# Runs a Windows program under Wine in the test prefix chosen by OV_WINE_STATE_DIR and
# OV_WINE_FLAVOUR (set by CTest). Used as CMAKE_CROSSCOMPILING_EMULATOR.
set -u
: "${OV_WINE_STATE_DIR:?OV_WINE_STATE_DIR is not set; run through ctest or scripts/wine-prefix.sh}"
. "$(dirname "$0")/wine-env.sh"
exec wine "$@"
