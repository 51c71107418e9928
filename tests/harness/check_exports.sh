#!/usr/bin/env bash
# Fails unless the DLL exports exactly the given plain (undecorated) names.
#   check_exports.sh OBJDUMP DLL NAME...
set -u
objdump=$1
dll=$2
shift 2
actual=$("$objdump" -p "$dll" | sed -n '/Ordinal\/Name Pointer/,/^$/p' |
         awk '$1 == "[" {print $3}' | sort | tr '\n' ' ')
wanted=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
echo "exports of $(basename "$dll"): $actual"
[ "$actual" = "$wanted" ] || { echo "FAIL: wanted $wanted"; exit 1; }
