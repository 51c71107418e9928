#!/usr/bin/env bash
# The main job, end to end under Wine on the generated sample support CD:
# installs what is needed, builds, makes a fresh prefix with the CD as drive E:, runs the
# launcher (which writes the setup INI), then the installer on the drivers tab, and ends with
# a report and a screenshot of the installer's window.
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
if run "$uidrv" wait TFormOB - 30000; then
  # The window shows before detection has filled every row; wait until the list is complete.
  rows=""
  for _ in $(seq 40); do
    rows=$(wine "$uidrv" lvrows TFormOB - </dev/null 2>>"$OV_WINE_STATE_DIR/uidrv.log" | tr -d '\r')
    [ -n "$rows" ] && ! echo "$rows" | grep -q $'\t\t\t' && break
    sleep 0.5
  done
  echo "Drivers tab as the installer lists it (tick, title, status, available, installed, reboot):" | tee -a "$report"
  echo "$rows" | tee -a "$report"
else
  echo "The installer's window did not appear; visible windows:" | tee -a "$report"
  wine "$uidrv" text '#32770' - </dev/null 2>/dev/null | tr -d '\r' | tee -a "$report" || true
fi
import -display "$DISPLAY" -window root "$shot"
wine "$uidrv" close TFormOB - </dev/null >/dev/null 2>&1 || true
{
  echo
  echo "Screenshot: $shot"
  echo "Report:     $report"
} | tee -a "$report"
