# Sourced by the benchmark scripts: a fresh default Wine prefix with its own Xvfb display in a
# temporary folder ($work), removed again when the script exits.
#   . scripts/throwaway-prefix.sh NAME     (root must point at the repository)
work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
export OV_WINE_STATE_DIR=$work/wine OV_WINE_FLAVOUR=default
cleanup() {
  "$root/scripts/wine-prefix.sh" cleanup "$OV_WINE_STATE_DIR" default >/dev/null 2>&1 || true
  "$root/scripts/wine-prefix.sh" display-stop "$OV_WINE_STATE_DIR" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

"$root/scripts/wine-prefix.sh" display-start "$OV_WINE_STATE_DIR" >/dev/null
"$root/scripts/wine-prefix.sh" setup "$OV_WINE_STATE_DIR" default
