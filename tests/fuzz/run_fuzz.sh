#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build for a bounded time each, seeded with
# the examples' files and the free-format dictionary. A finding (a crash, a
# sanitizer report, a result outside 0 to 3, result 0 with a non-finite field,
# a run longer than a second) stops the run of its target, leaves the input
# that caused it in WORK_DIR and makes the script fail.
#   usage: tests/fuzz/run_fuzz.sh BUILD_DIR WORK_DIR [SECONDS_PER_TARGET [TARGET...]]
#   targets: input_data (the default with cpt_profile), cpt_profile, names_file
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:?usage: run_fuzz.sh BUILD_DIR WORK_DIR [SECONDS_PER_TARGET [TARGET...]]}" && pwd)"
work="${2:?usage: run_fuzz.sh BUILD_DIR WORK_DIR [SECONDS_PER_TARGET [TARGET...]]}"
seconds="${3:-60}"
shift $(($# < 3 ? $# : 3))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(input_data cpt_profile)
mkdir -p "$work"
work="$(cd "$work" && pwd)"

say() { echo "run_fuzz: $*"; }

seed_file() {  # the example file each target starts from
  case "$1" in
    input_data) echo pile.dat ;;
    cpt_profile) echo cpt.dat ;;
    names_file) echo names.dat ;;
    *) say "unknown target $1" >&2; exit 64 ;;
  esac
}

failures=0
for target in "${targets[@]}"; do
  binary="$build/tests/fuzz/fuzz_$target"
  if [ ! -x "$binary" ]; then
    say "no $binary: build with CXX=clang++ cmake -DPILE_FUZZ=ON" >&2
    exit 1
  fi
  corpus="$work/$target/corpus"
  artifacts="$work/$target/findings"
  mkdir -p "$corpus" "$artifacts"
  file="$(seed_file "$target")"
  for example in "$root"/examples/*/; do
    [ -f "$example/$file" ] && cp "$example/$file" "$corpus/seed_$(basename "$example")_$file"
  done
  log="$work/$target/fuzz.log"
  say "$target: $seconds s"
  status=0
  # -close_fd_mask=3: the engine's console and messages go nowhere, libFuzzer
  # and the sanitizers still report. -timeout=1: a run longer than a second
  # is a finding.
  "$binary" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -close_fd_mask=3 \
    -dict="$here/free_format.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$corpus" >"$log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done )' "$log" | sed "s/^/  $target: /" || true
  if [ "$status" -ne 0 ]; then
    failures=$((failures + 1))
    say "FAIL: $target found a fault (status $status); the input is in $artifacts:"
    ls -l "$artifacts"
    grep -E -A25 'ERROR|FINDING|runtime error|timeout|deadly signal' "$log" | head -60 || tail -40 "$log"
  fi
done
if [ "$failures" -gt 0 ]; then
  say "$failures target(s) with findings; reproduce one with: $build/tests/fuzz/fuzz_TARGET FINDING_FILE"
  exit 1
fi
say "no findings"
