#!/usr/bin/env bash
# Runs every libFuzzer target of the host build (ASan + UBSan), one after another, and prints
# one table: target, executions, seconds, crashes, peak memory.
#
#   scripts/fuzz.sh runs N [TARGET...]       N executions per target
#   scripts/fuzz.sh seconds N [TARGET...]    N seconds per target
#
# Each target starts from its corpus in the repository (small, seeded from the fixtures) and
# works on a copy in build/fuzz/<target>/corpus, so the repository's corpus stays small.
# Crashing inputs land in build/fuzz/<target>/ as crash-*, leak-*, timeout-* or oom-*; each
# is a fault: fix it and copy the input into the target's corpus as a regression case.
# The host build must be there (scripts/build.sh host). Not part of CI, which runs each target
# briefly as a test. Run it niced on a shared machine.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OV_BUILD_DIR:-$root/build}/host
work=${OV_BUILD_DIR:-$root/build}/fuzz

mode=${1:-}
amount=${2:-}
if { [ "$mode" != runs ] && [ "$mode" != seconds ]; } || ! [[ "$amount" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 runs|seconds N [TARGET...]" >&2
  exit 2
fi
shift 2

# Target, its folder in the host build, its corpus in the repository.
targets=(
  "launcher_conditions_fuzz tests/launcher/conditions tests/launcher/conditions/corpus"
  "launcher_archive_fuzz tests/launcher/archive tests/launcher/archive/corpus"
  "catalogue_setup_items_fuzz tests/installer/catalogue tests/installer/catalogue/fixtures"
  "detection_text_fuzz tests/installer/detection tests/installer/detection/fuzz_seeds"
  "engine_dependency_list_fuzz tests/installer/engine tests/installer/engine/fuzz_corpus/dependency_list"
  "engine_finish_rule_fuzz tests/installer/engine tests/installer/engine/fuzz_corpus/finish_rule"
  "core_command_line_fuzz tests/installer/core tests/installer/core/fuzz_corpus"
  "launcher_command_line_fuzz tests/launcher/app tests/launcher/app/corpus"
  "launcher_setup_ini_fuzz tests/launcher/setupini tests/launcher/setupini/corpus"
  "launcher_dmi_force_fuzz tests/launcher/dmi tests/launcher/dmi/corpus"
  "common_private_profile_fuzz tests/common tests/common/fuzz_corpus"
)

# wanted NAME [TARGET...]: true when no targets are named or NAME is one of them.
wanted() {
  local name=$1
  shift
  [ $# -eq 0 ] && return 0
  for w in "$@"; do [ "$w" = "$name" ] && return 0; done
  return 1
}

if [ "$mode" = runs ]; then
  limit=(-runs="$amount")
else
  limit=(-max_total_time="$amount")
fi

rows=()
failed=0
for entry in "${targets[@]}"; do
  read -r name folder corpus <<<"$entry"
  wanted "$name" "$@" || continue
  exe=$build/$folder/$name
  if [ ! -x "$exe" ]; then
    echo "$name: not built ($exe)" >&2
    failed=1
    continue
  fi
  dir=$work/$name
  mkdir -p "$dir/corpus"
  cp -r "$root/$corpus/." "$dir/corpus/"
  log=$dir/log.txt
  start=$(date +%s.%N)
  # A target stops at its first crash and leaves the input beside its log.
  (cd "$dir" && "$exe" "${limit[@]}" -seed=1 -print_final_stats=1 -timeout=25 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/" corpus >"$log" 2>&1)
  rc=$?
  end=$(date +%s.%N)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  peak=$(grep -o 'stat::peak_rss_mb: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  crashes=$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | wc -l)
  if [ "$rc" -ne 0 ] && [ "$crashes" -eq 0 ]; then
    crashes=1 # ended by a fault that left no input: see the log
  fi
  [ "$crashes" -ne 0 ] && failed=1
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", b - a }')
  rows+=("$name ${runs:-?} $seconds $crashes ${peak:-?}MB")
  echo "$name done: ${runs:-?} executions, $crashes crashes (log: $log)" >&2
done

printf '\n%-30s %12s %8s %8s %12s\n' target executions seconds crashes "peak memory"
for row in "${rows[@]}"; do
  read -r name runs seconds crashes peak <<<"$row"
  printf '%-30s %12s %8s %8s %12s\n' "$name" "$runs" "$seconds" "$crashes" "$peak"
done
exit "$failed"
