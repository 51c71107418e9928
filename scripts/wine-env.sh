# Sourced by the Wine helpers: the environment of one test prefix.
# Inputs: OV_WINE_STATE_DIR (the build's wine folder), OV_WINE_FLAVOUR (default, vista, winxp, ...).
: "${OV_WINE_FLAVOUR:=default}"
# OV_WINEDEBUG=+debugstr (for example) shows a program's OutputDebugString traces.
export WINEDEBUG=${OV_WINEDEBUG:--all}
# Mono and Gecko cannot be downloaded here; skip their install prompts.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="$OV_WINE_STATE_DIR/prefix-$OV_WINE_FLAVOUR"
case "$OV_WINE_FLAVOUR" in
  winxp|win2k|winme|win98) export WINEARCH=win32 ;;
  *) export WINEARCH=win64 ;;
esac
if [ -f "$OV_WINE_STATE_DIR/display" ]; then
  DISPLAY=$(cat "$OV_WINE_STATE_DIR/display")
  export DISPLAY
fi
