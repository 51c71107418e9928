#!/usr/bin/env bash
# Lays out the sample support CD in a folder of the build:
#   make_sample_cd.sh OUT SOURCE_ROOT [NAME=PATH ...]
# - the checked-in configuration tree samplecd/cd/ is copied as it is;
# - each NAME=PATH copies a built program into the CD: NAME is the file's place in the CD
#   ("Vorlupe.exe", "Bin/OrvoSetup.exe", ...); PATH may not exist yet (skipped with a note);
# - "Bin/OrvoSetup.exe" is copied into every item folder (a folder with an OrvoSetup.ini);
# - samplecd/scripts/ is packed into Scripts.ovz beside the launcher when OVZPACK is set;
# - the installer's button bitmaps are drawn into each language folder listed in LANG_DIRS,
#   and its busy animations into INSTALLER_DIR.
set -eu
out=$1
src=$2
shift 2
rm -rf "$out"
mkdir -p "$out"
if [ -d "$src/samplecd/cd" ]; then
  cp -R "$src/samplecd/cd/." "$out/"
  rm -f "$out/README.txt"
fi

item_installer=""
for pair in "$@"; do
  name=${pair%%=*}
  path=${pair#*=}
  if [ ! -f "$path" ]; then
    echo "sample CD: $name not built yet, skipped" >&2
    continue
  fi
  if [ "$name" = "Bin/OrvoSetup.exe" ]; then
    item_installer=$path
    continue
  fi
  mkdir -p "$(dirname "$out/$name")"
  cp "$path" "$out/$name"
done

# Every item folder (one with an OrvoSetup.ini) gets the stand-in item installer. Items whose
# scripts travel in Scripts.ovz ("..\Utility\...") are installed from the same relative folder
# of the CD root, so those folders are made there too, with a copy of their script.
if [ -d "$src/samplecd/scripts" ]; then
  (cd "$src/samplecd/scripts" && find . -name OrvoSetup.ini) | while read -r ini; do
    mkdir -p "$out/$(dirname "$ini")"
    cp "$src/samplecd/scripts/$ini" "$out/$ini"
  done
fi
if [ -n "$item_installer" ]; then
  find "$out" -name OrvoSetup.ini | while read -r ini; do
    cp "$item_installer" "$(dirname "$ini")/OrvoSetup.exe"
  done
fi

launcher_dir=$out/${LAUNCHER_DIR:-.}
if [ -n "${OVZPACK:-}" ] && [ -x "$OVZPACK" ] && [ -d "$src/samplecd/scripts" ]; then
  mkdir -p "$launcher_dir"
  "$OVZPACK" "$src/samplecd/scripts" "$launcher_dir/Scripts.ovz"
fi

# Button bitmaps (normal, mouse-over, pressed, disabled) drawn with ImageMagick.
draw_button() { # file colour label
  convert -size 96x32 "xc:$2" -fill white -gravity center -pointsize 14 -annotate 0 "$3" \
    -type TrueColor "BMP3:$1" 2>/dev/null || true
}
for lang in ${LANG_DIRS:-}; do
  dir=$out/$lang
  mkdir -p "$dir/16"
  for b in go cancel pause continue cfg_yes cfg_no cfg_ok cfg_Cancel; do
    label=$(echo "$b" | sed 's/^cfg_//')
    draw_button "$dir/${b}_n.bmp" "#2a5db0" "$label"
    draw_button "$dir/${b}_o.bmp" "#3b78e0" "$label"
    draw_button "$dir/${b}_d.bmp" "#1c3f78" "$label"
    draw_button "$dir/${b}_ue.bmp" "#9a9a9a" "$label"
    cp "$dir/${b}_n.bmp" "$dir/16/${b}_n.bmp"
  done
done
# The installer's busy animation beside it.
if [ -n "${INSTALLER_DIR:-}" ]; then
  mkdir -p "$out/$INSTALLER_DIR"
  python3 "$src/samplecd/make_avi.py" "$out/$INSTALLER_DIR/copy.avi"
  python3 "$src/samplecd/make_avi.py" "$out/$INSTALLER_DIR/16copy.avi" --colours 16
fi
echo "sample CD laid out in $out"
