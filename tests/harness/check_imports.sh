#!/usr/bin/env bash
# Reads the import tables of the deliverables: Wine exports every function whatever Windows it
# reports, so only the tables show whether the loader of an older Windows would refuse a file.
#   check_imports.sh OBJDUMP DATA_DIR program FILE...
#   check_imports.sh OBJDUMP DATA_DIR library FILE...
# Every file: (a) each import is exported by Windows XP; (c) each msvcrt.dll import is in the
# msvcrt.dll of Windows 98; functions that must be looked up by name are not imported.
# Programs (they must load on Windows 98, ME and 2000 too): (b) nothing that XP has but an
# older Windows lacks at load time; (d) an import that Windows 9x only has as a failing stub
# is allowed where the stub list says why that is safe, and is listed with that reason.
set -u
objdump=$1
data=$2
kind=$3
shift 3
case "$kind" in
program | library) ;;
*)
  echo "usage: $0 OBJDUMP DATA_DIR program|library FILE..." >&2
  exit 2
  ;;
esac

# "dll<TAB>name" pairs, DLL names in lower case.
exports_of() { # export list with [dll] sections
  awk '/^#/ || NF == 0 {next} /^\[.*\]$/ {dll = tolower(substr($0, 2, length($0) - 2)); next}
       {print dll "\t" $1}' "$1"
}
imports_of() {
  "$objdump" -p "$1" | awk '
    /^The Import Tables/ {inside = 1; next}
    /^The Export Tables/ || /^The Function Table/ {inside = 0}
    inside && /DLL Name:/ {dll = tolower($3); next}
    inside && dll != "" && NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ {print dll "\t" $3}
    inside && dll != "" && NF == 2 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ {print dll "\t#" $2}'
}
# Lines of list that are not in set (both sorted "dll<TAB>name").
missing_from() { comm -23 <(printf '%s\n' "$1" | sort -u) <(printf '%s\n' "$2" | sort -u); }

xp=$(exports_of "$data/xp-x86-exports.txt")
msvcrt98=$(awk '/^#/ || NF == 0 {next} {print "msvcrt.dll\t" $1}' "$data/msvcrt-98-exports.txt")
# "dll name ..." lines: functions XP has that Windows 98, ME or 2000 lack at load time.
before_xp=$(awk '/^#/ || NF == 0 {next} {print tolower($1) "\t" $2}' "$data/missing-before-xp.txt")
# "dll name [reason]": functions that are failing stubs on Windows 9x; an import of one is
# allowed only with the reason why it is safe.
stub_reasons=$(awk '/^#/ || NF == 0 {next}
                    {reason = $0; sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]*/, "", reason)
                     print tolower($1) "\t" $2 "\t" reason}' "$data/win9x-stubs.txt")
# Looked up by name at run time, so that the programs load where they are missing.
late_bound='IsWow64Process|GetUserDefaultUILanguage'

status=0
for file in "$@"; do
  name=$(basename "$file")
  failed=0
  fail() {
    echo "FAIL $name: $1"
    printf '%s\n' "$2" | sed 's/^/       /'
    failed=1
  }
  imports=$(imports_of "$file")
  if [ -z "$imports" ]; then
    echo "FAIL $name: no import table read"
    status=1
    continue
  fi
  bad=$(missing_from "$imports" "$xp")
  [ -n "$bad" ] && fail "imports that Windows XP does not export" "$bad"
  bad=$(missing_from "$(printf '%s\n' "$imports" | grep '^msvcrt\.dll')" "$msvcrt98")
  [ -n "$bad" ] && fail "msvcrt.dll imports that Windows 98's msvcrt.dll lacks" "$bad"
  bad=$(printf '%s\n' "$imports" | cut -f2 | grep -xE "$late_bound")
  [ -n "$bad" ] && fail "imports what must be looked up by name" "$bad"
  stubs=""
  if [ "$kind" = program ]; then
    bad=$(comm -12 <(printf '%s\n' "$imports" | sort -u) <(printf '%s\n' "$before_xp" | sort -u))
    [ -n "$bad" ] && fail "imports that Windows 98, ME or 2000 lack" "$bad"
    # 9x stubs: the names of the stub list and every ...W function of a system DLL.
    stubs=$(awk -F'\t' 'NR == FNR {reason[$1 "\t" $2] = $3; next}
                        ($1 "\t" $2) in reason {print $1 "\t" $2 "\t" reason[$1 "\t" $2]; next}
                        $2 ~ /W$/ && $1 != "msvcrt.dll" {print $1 "\t" $2 "\t"}' \
      <(printf '%s\n' "$stub_reasons") <(printf '%s\n' "$imports") | sort)
    bad=$(printf '%s\n' "$stubs" | awk -F'\t' 'NF && $3 == "" {print $1 " " $2}')
    [ -n "$bad" ] && fail "imports of 9x stubs without a reason in win9x-stubs.txt" "$bad"
  fi
  if [ "$failed" -ne 0 ]; then
    status=1
    continue
  fi
  echo "ok   $name: $(printf '%s\n' "$imports" | wc -l) imports ($kind checks)"
  [ -n "$stubs" ] && printf '%s\n' "$stubs" | awk -F'\t' '{printf "       9x stub %s %s: %s\n", $1, $2, $3}'
done
exit $status
