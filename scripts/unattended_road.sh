#!/usr/bin/env bash
# The unattended road, as a deployment tool runs it on the generated sample CD under Wine with
# Windows XP reported, without a single click: the launcher with -RECOVER writes the setup INI
# without the CD menu, then the installer with "/quiet" takes the automatic choice, installs,
# restarts Windows for the audio driver (exit code 1641) and registers its copy with the switches
# carried on. The next log-on is played as Windows plays it, with the CD under another drive
# letter; the copy finishes the run and ends with exit code 0.
#   scripts/unattended_road.sh WIN32_BUILD_DIR STATE_DIR
# Writes STATE_DIR/report.txt. Exit code 0 when every check passed.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
cd_dir=$build/sample-cd
. "$root/scripts/road_common.sh"
road_begin "$2"
road_prefix winxp
windir=$WINEPREFIX/drive_c/windows
run_once='HKCU\Software\Microsoft\Windows\CurrentVersion\RunOnce'
# The exit code of a Windows program run in the foreground (timeout's 124 when it hangs).
run_exe() { # run_exe FOLDER SECONDS COMMAND...
  local folder=$1 seconds=$2
  shift 2
  (cd "$folder" && timeout "$seconds" wine "$@" </dev/null >>"$log" 2>&1)
}

say "Sample support CD: $cd_dir, as CD-ROM drive E: (Windows XP reported)"
map_cd e f
say
say "== Launcher: E:\\Bin\\Vorlupe.exe -RECOVER (no CD menu)"
run_exe "$cd_dir/Bin" 120 'E:\Bin\Vorlupe.exe' -RECOVER
check "the setup INI is written" yes "$([ -f "$windir/Oxcd_tmp.ini" ] && echo yes || echo no)"

say
say "== Installer: E:\\Bin\\Drovane\\Drovane.exe 00 /quiet /log=C:\\deploy.log"
run_exe "$cd_dir/Bin/Drovane" 300 'E:\Bin\Drovane\Drovane.exe' 00 /quiet '/log=C:\deploy.log'
code=$?
# Windows ends the process with 1641 once it has asked for the restart; Wine ends the whole
# session first and reports what its teardown gives (0), so only a hang is a failure here.
say "Exit code: $code (1641 on Windows; Wine's restart ends the session before the process)"
check "the installer did not hang" yes "$([ $code -ne 124 ] && echo yes || echo no)"
wineserver -w || true
command=$(reg_value "$run_once" OrvoDrovane)
say "  RunOnce value OrvoDrovane: $command"
check "the resumed copy keeps the switches" 'C:\windows\Drovane\Drovane.exe 10 /quiet /log=C:\deploy.log' "$command"
check "progress saved: the first two items done" 1100 "$(state_dones "$windir/Oxcd_log.ini")"

say
say "== Next log-on, the CD now drive F:"
map_cd f e
wine reg delete "$run_once" /v OrvoDrovane /f >>"$log" 2>&1 </dev/null
say "RunOnce value taken and deleted; starting: $command"
# shellcheck disable=SC2086 # the command is split as Windows splits it
run_exe "$windir" 300 $command
code=$?
check "the resumed copy's exit code (every ticked item completed)" 0 "$code"
check "every item done" 1111 "$(state_dones "$windir/Oxcd_log.ini")"
check "the resume entry is removed" "" "$(reg_value "$run_once" OrvoDrovane)"
lan=$(reg_value 'HKLM\SOFTWARE\Orvo\LanRealtek\Drovane' Version)
check "the items after the restart ran from drive F: (LAN driver version)" 6.191.2007 "$lan"
check_logs "$windir"
check "the /log= copy holds the run's end" yes \
  "$(log_has "$WINEPREFIX/drive_c/deploy.log" "Unattended run ends with exit code 0")"
check "no box waited: each was answered for the user" no \
  "$(log_has "$windir/Drovane.log" "Question: ")"
cp "$windir/Vorlupe.log" "$windir/Drovane.log" "$WINEPREFIX/drive_c/deploy.log" "$state/" 2>>"$log"
say "Logs:        $state/Vorlupe.log, $state/Drovane.log, $state/deploy.log"
road_end
