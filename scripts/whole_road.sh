#!/usr/bin/env bash
# The whole road of a first installation on the generated sample CD, under Wine with Windows XP
# reported (the RunOnce resume; Wine's Task Scheduler lacks the log-on trigger of the Vista
# road): the launcher writes the setup INI, the installer starts on the drivers tab, the items
# are chosen and Go pressed through the UI driver, the second item asks for a restart, the
# installer copies itself into the Windows folder, registers its resume, saves the progress and
# restarts. The next log-on is played as Windows plays it, with the CD now under another drive
# letter; the copy is ended between two items as by a restart nobody planned, and started once
# more as the next log-on does, finishing only what is left.
#   scripts/whole_road.sh WIN32_BUILD_DIR STATE_DIR
# Writes STATE_DIR/report.txt and the screenshots drovane-list.png, drovane-installing.png
# (before the restart) and drovane-resumed.png (after it). Exit code 0 when every step went as
# it should; each failed check is reported as "FAILED: ...".
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
cd_dir=$build/sample-cd
uidrv=$build/tools/uidriver/ovuidrv.exe
. "$root/scripts/road_common.sh"
road_begin "$2"
road_prefix winxp
windir=$WINEPREFIX/drive_c/windows

ui() { wine "$uidrv" "$@" </dev/null 2>>"$log" | tr -d '\r'; }
shot() { import -display "$DISPLAY" -window root "$state/$1"; }
# Rows of the list once every row is complete (no empty cells).
list_rows() {
  local rows=""
  for _ in $(seq 40); do
    rows=$(ui lvrows TFormOB -)
    [ -n "$rows" ] && ! echo "$rows" | grep -q $'\t\t\t' && break
    sleep 0.5
  done
  echo "$rows"
}
# The installer's dialog message, once it shows one (empty after TIMEOUT half-seconds).
dialog_message() {
  local message=""
  for _ in $(seq "$1"); do
    if wine "$uidrv" wait TDrovaneDialog - 500 </dev/null >>"$log" 2>&1; then
      message=$(ui ctltext TDrovaneDialog - $id_message)
      [ -n "$message" ] && break
    fi
    sleep 0.5
  done
  echo "$message"
}
# An installer of this prefix (other tests may run theirs in prefixes of their own).
installer_running() {
  local pid
  for pid in $(pgrep -f 'Drovane\\Drovane.exe'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}
# Control IDs of installer/ui/skin_ids.h: the main window's Go button; the dialog's message,
# Yes and OK buttons and its "choose items myself" choice.
id_go=103 id_message=204 id_yes=205 id_ok=207 id_myself=213
run_once='HKCU\Software\Microsoft\Windows\CurrentVersion\RunOnce'

say "Sample support CD: $cd_dir, as CD-ROM drive E: (Windows XP reported)"
map_cd e f
say
say "== Launcher: E:\\Bin\\Vorlupe.exe"
(cd "$cd_dir/Bin" && timeout 120 wine 'E:\Bin\Vorlupe.exe' </dev/null >>"$log" 2>&1)
check "the launcher's Result value" 2 "$(reg_value 'HKCU\Software\Orvo\Autorun' Result | awk '{print $NF}' | xargs printf '%d')"
check "the setup INI is written" yes "$([ -f "$windir/Oxcd_tmp.ini" ] && echo yes || echo no)"

say
say "== Installer: E:\\Bin\\Drovane\\Drovane.exe 00, as the CD menu starts it"
(cd "$cd_dir/Bin/Drovane" && setsid wine 'E:\Bin\Drovane\Drovane.exe' 00 </dev/null >>"$log" 2>&1 &)
if wine "$uidrv" wait TDrovaneDialog - 30000 </dev/null >>"$log" 2>&1; then
  say "Action dialog: choosing the items myself"
  ui click TDrovaneDialog - $id_myself >/dev/null
  ui click TDrovaneDialog - $id_ok >/dev/null
fi
if ! wine "$uidrv" wait TFormOB - 30000 </dev/null >>"$log" 2>&1; then
  say "FAILED: the installer's window did not appear"
  shot drovane-list.png
  exit 1
fi
say "Drivers tab as listed (tick, title, status, available, installed, reboot):"
rows=$(list_rows)
say "$rows"
check "four items, all ticked" 4 "$(echo "$rows" | grep -c '^\[x\]')"
check "the second item needs a restart" Yes "$(echo "$rows" | sed -n 2p | awk -F'\t' '{print $NF}')"
shot drovane-list.png

say
say "== Go pressed"
ui click TFormOB - $id_go >/dev/null
question=$(dialog_message 20)
say "Question: $question"
check "the restarts are counted before the run" "Number of Reboots after the installation:1" \
  "$(echo "$question" | head -1 | sed 's/ *$//')"
ui click TDrovaneDialog - $id_yes >/dev/null
# The picture of the run before the restart: once the first item is done.
for _ in $(seq 60); do
  ui lvrows TFormOB - | sed -n 1p | awk -F'\t' '{print $4}' | grep -qx Completed && break
  sleep 0.25
done
shot drovane-installing.png
# The installer runs on until it restarts Windows, which ends the Wine session.
for _ in $(seq 240); do
  installer_running || break
  sleep 0.5
done
if installer_running; then
  say "FAILED: the installer did not restart Windows"
  exit 1
fi
wineserver -w || true
say "The installer restarted Windows. What it left behind:"
command=$(reg_value "$run_once" OrvoDrovane)
say "  RunOnce value OrvoDrovane: $command"
check "the resume entry starts the copy in the Windows folder" 'C:\windows\Drovane\Drovane.exe 10' "$command"
check "the copy is there, with its task library and button faces" yes \
  "$([ -f "$windir/Drovane/Drovane.exe" ] && [ -f "$windir/Drovane/OvTaskSched.dll" ] &&
     [ -f "$windir/Drovane/Lang/English/go_n.bmp" ] && echo yes || echo no)"
progress=$(state_dones "$windir/Oxcd_log.ini")
say "  state file Oxcd_log.ini, Done of items 1-4: $progress"
for product in Chipset Audio; do
  say "  $product version in the registry: $(reg_value "HKLM\\SOFTWARE\\Orvo\\$product\\Drovane" Version)"
done
check "progress saved: the first two items done" 1100 "$progress"

say
say "== Next log-on, the CD now drive F:"
map_cd f e
wine reg delete "$run_once" /v OrvoDrovane /f >>"$log" 2>&1 </dev/null
say "RunOnce value taken and deleted; starting: $command"
(cd "$windir" && setsid wine $command </dev/null >>"$log" 2>&1 &)

say
say "== A restart nobody planned, between two items: the copy is ended once item 3 is done"
for _ in $(seq 600); do
  [ "$(state_dones "$windir/Oxcd_log.ini")" = 1110 ] && break
  sleep 0.1
done
check "the progress is saved after each item" 1110 "$(state_dones "$windir/Oxcd_log.ini")"
wineserver -k || true
wineserver -w || true
lan=$(reg_value 'HKLM\SOFTWARE\Orvo\LanRealtek\Drovane' Version)
check "item 3 ran from drive F: (LAN driver version)" 6.191.2007 "$lan"
again=$(reg_value "$run_once" OrvoDrovane)
check "the running copy had made its resume entry again" "$command" "$again"
for product in LanRealtek Video; do
  wine reg delete "HKLM\\SOFTWARE\\Orvo\\$product\\Drovane" /f >>"$log" 2>&1 </dev/null
done
wine reg delete "$run_once" /v OrvoDrovane /f >>"$log" 2>&1 </dev/null
say "Next log-on: RunOnce value taken and deleted; starting: $again"
(cd "$windir" && setsid wine $again </dev/null >>"$log" 2>&1 &)
# With OV_PROBE_SECONDS (the demo sets it) the window's replies to WM_NULL are timed every
# 10 ms while the copy installs; a figure for the report, never a check.
probe=$build/tools/probe_responsiveness/probe_responsiveness.exe
if [ -n "${OV_PROBE_SECONDS:-}" ] && [ -f "$probe" ] &&
   wine "$uidrv" wait TFormOB - 30000 </dev/null >>"$log" 2>&1; then
  (wine "$probe" --class TFormOB "$OV_PROBE_SECONDS" </dev/null 2>>"$log" | tr -d '\r' >"$state/probe.txt" &)
fi
message=$(dialog_message 240)
say "Final message: $message"
check "the final message" "All installations have been completed." "$message"
say "Every item at the end (tick, title, status, available, installed, reboot):"
rows=$(ui lvrows TFormOB -)
say "$rows"
check "every item completed" 4 "$(echo "$rows" | awk -F'\t' '$4 == "Completed"' | wc -l)"
check "the resume entry is removed" "" "$(reg_value "$run_once" OrvoDrovane)"
if [ -n "${OV_PROBE_SECONDS:-}" ]; then
  for _ in $(seq $((OV_PROBE_SECONDS * 2 + 10))); do
    [ -s "$state/probe.txt" ] && break
    sleep 0.5
  done
  say "Responsiveness of the window during the resumed run: $(cat "$state/probe.txt" 2>/dev/null)"
fi
check "only what was left ran again: item 3 not" "" \
  "$(reg_value 'HKLM\SOFTWARE\Orvo\LanRealtek\Drovane' Version)"
check "only what was left ran again: item 4" 14.31.1.4906 \
  "$(reg_value 'HKLM\SOFTWARE\Orvo\Video\Drovane' Version)"
shot drovane-resumed.png
ui click TDrovaneDialog - $id_ok >/dev/null
ui close TFormOB - >/dev/null 2>&1
for _ in $(seq 20); do
  installer_running || break
  sleep 0.5
done

# The programs' own logs, kept beside the report: the prefix goes when the script ends.
check_logs "$windir"
cp "$windir/Vorlupe.log" "$windir/Drovane.log" "$state/" 2>>"$log"
say
say "Last lines of Drovane.log:"
tail -n 8 "$state/Drovane.log" 2>/dev/null | tr -d '\r' | sed 's/^/  /' | tee -a "$report"
say
say "Logs:        $state/Vorlupe.log, $state/Drovane.log (the Windows folder's, copied)"
say "Screenshots: $state/drovane-list.png (the list)"
say "             $state/drovane-installing.png (the run before the restart)"
say "             $state/drovane-resumed.png (the resumed run's end)"
road_end
