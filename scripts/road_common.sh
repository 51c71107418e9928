# Shared by the road scripts (whole_road.sh, unattended_road.sh): the XP prefix and display,
# the report's checks, the CD as a CD-ROM drive, and reading the registry and the state file.
# Expects root and cd_dir to be set.

road_begin() { # road_begin STATE_DIR: the state folder with a fresh report and Wine log
  mkdir -p "$1"
  state=$(cd "$1" && pwd)
  report=$state/report.txt
  log=$state/wine.log
  : >"$report"
  : >"$log"
}

road_prefix() { # road_prefix FLAVOUR: a fresh prefix; the display is the suite's under CTest
  own_display=0
  if [ -n "${OV_WINE_STATE_DIR:-}" ] && [ -f "$OV_WINE_STATE_DIR/display" ] &&
     [ "$OV_WINE_STATE_DIR" != "$state" ]; then
    cp "$OV_WINE_STATE_DIR/display" "$state/display"
  else
    "$root/scripts/wine-prefix.sh" display-start "$state" >/dev/null
    own_display=1
  fi
  road_flavour=$1
  export OV_WINE_STATE_DIR=$state OV_WINE_FLAVOUR=$1
  trap road_cleanup EXIT
  "$root/scripts/wine-prefix.sh" setup "$state" "$1" >/dev/null || exit 1
  . "$root/scripts/wine-env.sh"
}
road_cleanup() {
  "$root/scripts/wine-prefix.sh" cleanup "$state" "$road_flavour" >/dev/null 2>&1 || true
  rm -rf "$state/prefix-$road_flavour"
  [ "$own_display" = 1 ] && "$root/scripts/wine-prefix.sh" display-stop "$state" >/dev/null 2>&1
  true
}

say() { echo "$*" | tee -a "$report"; }
failures=0
check() { # check DESCRIPTION EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    say "  ok: $1"
  else
    say "FAILED: $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}
# The CD as CD-ROM drive LETTER; the drive's type is read when the Wine session starts.
map_cd() {
  rm -f "$WINEPREFIX/dosdevices/$2:"
  wine reg delete 'HKLM\Software\Wine\Drives' /v "$2:" /f >>"$log" 2>&1 </dev/null
  ln -sfn "$cd_dir" "$WINEPREFIX/dosdevices/$1:"
  wine reg add 'HKLM\Software\Wine\Drives' /v "$1:" /t REG_SZ /d cdrom /f >>"$log" 2>&1 </dev/null
  wineserver -k || true
  wineserver -w || true
}
reg_value() { # reg_value KEY NAME: the data of a REG_SZ value, empty when missing
  wine reg query "$1" /v "$2" 2>/dev/null </dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}
ini_value() { # ini_value FILE KEY (of the state file's [SETUP_ITEM])
  tr -d '\r' <"$1" 2>/dev/null | awk -F= -v key="$2" '$1 == key { print $2; exit }'
}
state_dones() { # state_dones FILE: Done of items 1-4, joined
  local n progress=""
  for n in 1 2 3 4; do
    progress="$progress$(ini_value "$1" "($n)Done")"
  done
  echo "$progress"
}
log_has() { # log_has FILE TEXT: "yes" when a line of the log holds TEXT
  tr -d '\r' <"$1" 2>/dev/null | grep -qF -- "$2" && echo yes || echo no
}
# The programs' own logs tell the whole road: every item's choice in Vorlupe.log, and in
# Drovane.log both halves of the run, each step of the restart path between them.
check_logs() { # check_logs WINDOWS_FOLDER
  local item
  for item in 1 2 3 4 5 6 7; do
    check "Vorlupe.log: the choice of item $item" yes "$(log_has "$1/Vorlupe.log" "Item $item: ")"
  done
  for step in "Go: ticked" "Restart path: installer folder copied" \
              "Restart path: resume entry made" "Restart path: progress saved" \
              "Restart path: Windows restart accepted" "Run: Go (Selecting -> Installing)" \
              "Run ended: completed" "End of the run: All installations have been completed."; do
    check "Drovane.log: $step" yes "$(log_has "$1/Drovane.log" "$step")"
  done
}
road_end() { # the report's last line and the script's exit code
  say "Report:      $report"
  if [ $failures -gt 0 ]; then
    say "$failures check(s) FAILED"
    exit 1
  fi
  say "Every check passed."
  exit 0
}
