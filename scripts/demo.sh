#!/usr/bin/env bash
# The main job, end to end under Wine on the generated sample support CD:
# installs what is needed, builds, makes a fresh prefix with the CD as drive E:, runs the
# launcher (which writes the setup INI), then the installer on the drivers tab: the list is
# reported and photographed, Go is pressed through the UI driver, and once the run has ended
# every item's final status and versions are reported with a screenshot of the finished run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OV_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

cd_dir=$build/win32/sample-cd
export OV_WINE_STATE_DIR=$build/demo
export OV_WINE_FLAVOUR=default
rm -rf "$OV_WINE_STATE_DIR"
mkdir -p "$OV_WINE_STATE_DIR"
report=$OV_WINE_STATE_DIR/report.txt
shot=$OV_WINE_STATE_DIR/drovane.png
shot_done=$OV_WINE_STATE_DIR/drovane-finished.png
uidrv=$build/win32/tools/uidriver/ovuidrv.exe

cleanup() {
  "$root/scripts/wine-prefix.sh" cleanup "$OV_WINE_STATE_DIR" default >/dev/null 2>&1 || true
  "$root/scripts/wine-prefix.sh" display-stop "$OV_WINE_STATE_DIR" >/dev/null 2>&1 || true
}
trap cleanup EXIT

"$root/scripts/wine-prefix.sh" display-start "$OV_WINE_STATE_DIR"
"$root/scripts/wine-prefix.sh" setup "$OV_WINE_STATE_DIR" default
. "$root/scripts/wine-env.sh"

# The sample CD as CD-ROM drive E:.
ln -sfn "$cd_dir" "$WINEPREFIX/dosdevices/e:"
wine reg add 'HKLM\Software\Wine\Drives' /v e: /t REG_SZ /d cdrom /f >/dev/null 2>&1
wineserver -k || true
setsid wineserver -p >/dev/null 2>&1 </dev/null &
sleep 1

run() { # runs a Windows program, output to the demo log
  wine "$@" </dev/null >>"$OV_WINE_STATE_DIR/wine.log" 2>&1
}
windir=$WINEPREFIX/drive_c/windows
{
  echo "Sample support CD: $cd_dir (drive E:)"
  echo
  echo "== Launcher: E:\\Bin\\Vorlupe.exe"
  if [ -f "$cd_dir/Bin/Vorlupe.exe" ]; then
    (cd "$cd_dir/Bin" && timeout 120 wine 'E:\Bin\Vorlupe.exe' </dev/null >>"$OV_WINE_STATE_DIR/wine.log" 2>&1) || true
    result=$(wine reg query 'HKCU\Software\Orvo\Autorun' /v Result 2>/dev/null | tr -d '\r' | awk '/Result/ {print $3}')
    echo "Result value: ${result:-<not written>}"
  fi
  if [ -f "$windir/Oxcd_tmp.ini" ]; then
    echo "Setup INI written: C:\\windows\\Oxcd_tmp.ini ($(wc -c <"$windir/Oxcd_tmp.ini") bytes)"
  else
    echo "Setup INI not written"
  fi
  echo
} | tee "$report"

# A machine that already has some of the board's software: the chipset item installed by its own
# installer from the CD (so it is up to date), and an older video driver from elsewhere.
{
  echo "Before the installer starts: E:\\Bin\\Drivers\\Chipset\\OrvoSetup.exe -s (installs the chipset item);"
  echo "an older video driver, version 14.0.0.1000, is recorded as installed."
  echo
} | tee -a "$report"
(cd "$cd_dir/Bin/Drivers/Chipset" && timeout 60 wine 'E:\Bin\Drivers\Chipset\OrvoSetup.exe' -s </dev/null >>"$OV_WINE_STATE_DIR/wine.log" 2>&1) || true
wine reg add 'HKLM\SOFTWARE\Orvo\Video\Drovane' /v Version /t REG_SZ /d 14.0.0.1000 /f /reg:64 >>"$OV_WINE_STATE_DIR/wine.log" 2>&1 </dev/null || true

echo "== Installer: E:\\Bin\\Drovane\\Drovane.exe 00" | tee -a "$report"
(cd "$cd_dir/Bin/Drovane" && setsid wine 'E:\Bin\Drovane\Drovane.exe' 00 </dev/null >>"$OV_WINE_STATE_DIR/wine.log" 2>&1 &)
ui() { wine "$uidrv" "$@" </dev/null 2>>"$OV_WINE_STATE_DIR/uidrv.log" | tr -d '\r'; }
# Control IDs of installer/ui/skin_ids.h: the main window's Go button, the dialog's message,
# its OK button and its "choose items myself" choice.
id_go=103 id_message=204 id_ok=207 id_myself=213
# The first thing shown is the action choice: choose the items myself.
if run "$uidrv" wait TDrovaneDialog - 30000; then
  echo "Action dialog: choosing the items myself" | tee -a "$report"
  ui click TDrovaneDialog - $id_myself >/dev/null
  ui click TDrovaneDialog - $id_ok >/dev/null
fi
# Rows of the list, once every row is complete (no empty cells).
list_rows() {
  rows=""
  for _ in $(seq 40); do
    rows=$(ui lvrows TFormOB -)
    [ -n "$rows" ] && ! echo "$rows" | grep -q $'\t\t\t' && break
    sleep 0.5
  done
  echo "$rows"
}
if ! run "$uidrv" wait TFormOB - 30000; then
  echo "The installer's window did not appear; visible windows:" | tee -a "$report"
  ui text '#32770' - | tee -a "$report" || true
  import -display "$DISPLAY" -window root "$shot"
  exit 1
fi
echo "Drivers tab as the installer lists it (tick, title, status, available, installed, reboot):" | tee -a "$report"
list_rows | tee -a "$report"
import -display "$DISPLAY" -window root "$shot"

echo | tee -a "$report"
echo "== Go pressed: installing the ticked items" | tee -a "$report"
ui click TFormOB - $id_go >/dev/null
# A question before the run (restarts it will need) is answered with Yes; none on this CD.
# The run has ended when the installer's dialog shows its final message.
message=""
for _ in $(seq 240); do
  if run "$uidrv" wait TDrovaneDialog - 500; then
    message=$(ui ctltext TDrovaneDialog - $id_message)
    case "$message" in
      "Number of Reboots"*) ui click TDrovaneDialog - 205 >/dev/null; message="" ;;
      *) [ -n "$message" ] && break ;;
    esac
  fi
  sleep 0.5
done
if [ -z "$message" ]; then
  echo "The run did not end within two minutes." | tee -a "$report"
else
  echo "Final message: $message" | tee -a "$report"
fi
echo "Every item at the end of the run (tick, title, status, available, installed, reboot):" | tee -a "$report"
ui lvrows TFormOB - | tee -a "$report"
import -display "$DISPLAY" -window root "$shot_done"
# OK returns to item selection; the list is built again from what is now installed.
ui click TDrovaneDialog - $id_ok >/dev/null
sleep 2
echo "The list built again after OK (status and versions detected on the machine):" | tee -a "$report"
list_rows | tee -a "$report"
ui close TFormOB - >/dev/null 2>&1 || true
{
  echo
  echo "Screenshots: $shot (the list)"
  echo "             $shot_done (the finished run)"
  echo "Report:      $report"
} | tee -a "$report"
