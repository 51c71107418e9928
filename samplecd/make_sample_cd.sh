#!/usr/bin/env bash
# Lays out the sample support CD in a folder of the build:
#   make_sample_cd.sh OUT SOURCE_ROOT [NAME=PATH ...]
# - the checked-in configuration tree samplecd/cd/ is copied as it is;
# - each NAME=PATH copies a built program into the CD: NAME is the file's place in the CD
#   ("Vorlupe.exe", "Bin/OrvoSetup.exe", ...); PATH may not exist yet (skipped with a note);
# - "Bin/OrvoSetup.exe" is copied into every item folder (a folder with an OrvoSetup.ini);
# - samplecd/scripts/ is packed into Scripts.ovz beside the launcher when OVZPACK is set;
# - the installer's button bitmaps are drawn into each language folder listed in LANG_DIRS,
#   and its busy animations into INSTALLER_DIR (res/skin/make_skin.py).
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

# The installer's button faces (normal, mouse-over, pressed, disabled; 16-colour copies in
# "16\") in each language folder, and its busy animations beside it, drawn by our skin script.
skin=$src/res/skin/make_skin.py
for lang in ${LANG_DIRS:-}; do
  python3 "$skin" lang "$out/$lang"
done
if [ -n "${INSTALLER_DIR:-}" ]; then
  python3 "$skin" avi "$out/$INSTALLER_DIR"
fi
echo "sample CD laid out in $out"
