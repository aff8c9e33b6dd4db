#!/usr/bin/env bash
# Rewrites the committed outputs in tests/expected/ from a build's pile_host:
# the report and the plot-data file of every job of examples/ and bench/ (a
# folder that holds a names.dat), each run in a copy of its folder. The path
# of the working folder (record 1 of the report) and the date and time
# (record 10) are replaced by fixed texts, as the test that compares them
# does. Run it only for a deliberate change of the output, read the diff, and
# say in the commit which outputs changed and why.
#   usage: tests/expected/update.sh [BUILD_DIR]   (default: build)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-build}" && pwd)"
host="$build/pile_host"
[ -x "$host" ] || { echo "update.sh: no pile_host at $host" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Record N of a names.dat, without its CR and trailing blanks.
names_record() { sed -n "${2}p" "$1" | tr -d '\r' | sed 's/ *$//'; }

status=0
for names in "$top"/examples/*/names.dat "$top"/bench/*/names.dat; do
  job_dir="$(dirname "$names")"
  job="$(basename "$(dirname "$job_dir")")/$(basename "$job_dir")"
  mkdir -p "$work/$job"
  cp -r "$job_dir"/. "$work/$job"/
  chmod -R u+w "$work/$job"
  set +e
  (cd "$work/$job" && "$host" >/dev/null 2>"$work/errors")
  result=$?
  set -e
  if [ "$result" -ne 0 ]; then
    echo "update.sh: $job ended with result $result" >&2
    cat "$work/errors" >&2
    status=1
    continue
  fi
  report="$(names_record "$names" 6)"
  plot="$(names_record "$names" 7)"
  mkdir -p "$top/tests/expected/$job"
  sed -e '1s/^\(     Path to file locations      : \).*\r$/\1(working folder)\r/' \
      -e '10s/^\(               Date:  \).*\r$/\1(date and time)\r/' \
      "$work/$job/$report" >"$top/tests/expected/$job/$report"
  cp "$work/$job/$plot" "$top/tests/expected/$job/$plot"
  echo "$job: $report $plot"
done
# Folders of jobs that are gone.
for dir in "$top"/tests/expected/examples/*/ "$top"/tests/expected/bench/*/; do
  [ -d "$dir" ] || continue
  job="$(basename "$(dirname "$dir")")/$(basename "$dir")"
  [ -f "$top/$job/names.dat" ] || { rm -rf "$dir"; echo "$job: removed (no such job)"; }
done
exit "$status"
