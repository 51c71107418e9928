#!/usr/bin/env bash
# The main job, end to end under Wine on the generated sample support CD: installs what is
# needed, builds only what it runs (scripts/build.sh demo: no host tree, no tests), then drives
# the whole road of a first installation (scripts/whole_road.sh): the launcher writes the setup
# INI, the installer lists the drivers tab, Go is pressed through the UI driver, the second item
# asks for a restart, the installer restarts Windows and resumes at the next log-on from its
# copy in the Windows folder, with the CD under another drive letter.
# The report (build/demo/report.txt) gives every step, the final statuses and versions; the
# screenshots show the list, the run before the restart and the end of the resumed run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OV_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" demo
rm -rf "$build/demo"
env -u OV_WINE_STATE_DIR OV_PROBE_SECONDS=${OV_PROBE_SECONDS:-6} bash "$root/scripts/whole_road.sh" "$build/win32" "$build/demo"
