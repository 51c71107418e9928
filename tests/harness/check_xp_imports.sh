#!/usr/bin/env bash
# Fails when a deliverable imports a function that Windows XP lacks (the loader would refuse
# the program there), or imports by name what must be looked up at run time.
#   check_xp_imports.sh OBJDUMP FILE...
set -u
objdump=$1
shift
vista_only='GetTickCount64|InitializeSRWLock|AcquireSRWLock(Exclusive|Shared)|ReleaseSRWLock(Exclusive|Shared)|TryAcquireSRWLock(Exclusive|Shared)|InitializeConditionVariable|SleepConditionVariable(CS|SRW)|WakeConditionVariable|WakeAllConditionVariable|InitOnce(ExecuteOnce|BeginInitialize|Complete)|GetFileInformationByHandleEx|SetFileInformationByHandle|CreateSymbolicLink[AW]|GetFinalPathNameByHandle[AW]|QueryFullProcessImageName[AW]|Fls(Alloc|Free|GetValue|SetValue)|GetLocaleInfoEx|CompareStringEx|LCMapStringEx|RegGetValue[AW]|RegDeleteTree[AW]|RegDeleteKeyEx[AW]|CancelIoEx|GetErrorMode|SetThreadErrorMode|GetThreadId|GetProcessId|CreateEventEx[AW]|CreateMutexEx[AW]|CreateSemaphoreEx[AW]|GetTickCount64'
late_bound='IsWow64Process|GetUserDefaultUILanguage'
status=0
for file in "$@"; do
  imports=$("$objdump" -p "$file" | sed -n '/The Import Tables/,/^The Export/p' |
            awk 'NF >= 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ {print $3}')
  if [ -z "$imports" ]; then
    echo "FAIL $file: no import table read"
    status=1
    continue
  fi
  bad=$(echo "$imports" | grep -xE "$vista_only|$late_bound" | sort -u | tr '\n' ' ')
  if [ -n "$bad" ]; then
    echo "FAIL $file imports: $bad"
    status=1
  else
    echo "ok   $(basename "$file"): $(echo "$imports" | wc -l) imports, none Vista-only or late-bound"
  fi
done
exit $status
