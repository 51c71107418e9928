#!/usr/bin/env bash
# Test-run fixtures for Wine: one fresh prefix per flavour and one Xvfb display per run.
#   wine-prefix.sh display-start STATE_DIR
#   wine-prefix.sh display-stop STATE_DIR
#   wine-prefix.sh setup STATE_DIR FLAVOUR     (fresh prefix, persistent wineserver)
#   wine-prefix.sh cleanup STATE_DIR FLAVOUR   (stops that prefix's wineserver)
set -eu
cmd=$1
export OV_WINE_STATE_DIR=$2
export OV_WINE_FLAVOUR=${3:-default}
mkdir -p "$OV_WINE_STATE_DIR"

case "$cmd" in
display-start)
  if [ -f "$OV_WINE_STATE_DIR/xvfb.pid" ]; then
    kill "$(cat "$OV_WINE_STATE_DIR/xvfb.pid")" 2>/dev/null || true
  fi
  n=${OV_XVFB_DISPLAY:-91}
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  setsid Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
  echo $! >"$OV_WINE_STATE_DIR/xvfb.pid"
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  [ -e "/tmp/.X11-unix/X$n" ] || { echo "Xvfb :$n did not start" >&2; exit 1; }
  echo ":$n" >"$OV_WINE_STATE_DIR/display"
  echo "Xvfb running on :$n"
  ;;
display-stop)
  if [ -f "$OV_WINE_STATE_DIR/xvfb.pid" ]; then
    kill "$(cat "$OV_WINE_STATE_DIR/xvfb.pid")" 2>/dev/null || true
    rm -f "$OV_WINE_STATE_DIR/xvfb.pid" "$OV_WINE_STATE_DIR/display"
  fi
  ;;
setup)
  . "$(dirname "$0")/wine-env.sh"
  [ -d "$WINEPREFIX" ] && { wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; }
  start=$(date +%s)
  wineboot -i >/dev/null 2>&1 </dev/null
  wineserver -w
  case "$OV_WINE_FLAVOUR" in
    default) ;;
    *) wine winecfg -v "$OV_WINE_FLAVOUR" >/dev/null 2>&1 </dev/null; wineserver -w ;;
  esac
  # A persistent wineserver, detached from CTest's pipes, serves every test of the run.
  setsid wineserver -p >/dev/null 2>&1 </dev/null &
  echo "prefix $WINEPREFIX ($OV_WINE_FLAVOUR) ready in $(( $(date +%s) - start )) s"
  ;;
cleanup)
  . "$(dirname "$0")/wine-env.sh"
  wineserver -k 2>/dev/null || true
  ;;
*)
  echo "usage: $0 display-start|display-stop|setup|cleanup STATE_DIR [FLAVOUR]" >&2
  exit 2
  ;;
esac
