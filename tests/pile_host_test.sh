#!/usr/bin/env bash
# Checks pile_host's own command line, as a user or a host script meets it:
# -h and --help print the usage on standard output and exit 0, an option it
# does not know is refused with 64 and the same usage on standard error, and
# in neither case does an analysis run (nothing is written in any folder).
#   usage: tests/pile_host_test.sh PILE_HOST   (the program to check)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
host="${1:?usage: pile_host_test.sh PILE_HOST}"
[ -x "$host" ] || { echo "pile_host_test: '$host' is not a program" >&2; exit 1; }
host="$(cd "$(dirname "$host")" && pwd)/$(basename "$host")"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# shellcheck source=tests/script_checks.sh
. "$here/script_checks.sh"
show_failure() {
  echo "  exit code: $code" >&2
  echo "  stdout: $(cat "$tmp/stdout" 2>/dev/null)" >&2
  echo "  stderr: $(cat "$tmp/stderr" 2>/dev/null)" >&2
}
# run ARGS...: runs pile_host from the empty folder $tmp/cwd (where a run
# without a folder would write), output in $tmp/stdout and $tmp/stderr, exit
# code in $code.
code=0
run() {
  (cd "$tmp/cwd" && "$host" "$@") >"$tmp/stdout" 2>"$tmp/stderr"
  code=$?
}
is_code() { [ "$code" -eq "$1" ]; }
is_empty() { [ ! -s "$1" ]; }
starts_with_usage() { [ "$(head -n 1 "$1")" = "usage: pile_host [WORKING_DIRECTORY...]" ]; }
# Nothing ran: the current folder is still empty and the job folder holds
# only its inputs.
nothing_ran() {
  [ -z "$(ls -A "$tmp/cwd")" ] && [ "$(ls "$job")" = "$(ls "$root/examples/all_methods_cpt")" ]
}

mkdir "$tmp/cwd"
# A complete job, so that a run that should not happen would write its report.
job="$tmp/job"
cp -r "$root/examples/all_methods_cpt" "$job"

# The words of a case, JOB standing for the job folder.
case_args() {
  local word
  args=()
  for word in $1; do
    if [ "$word" = JOB ]; then args+=("$job"); else args+=("$word"); fi
  done
}

# Help, alone or among folders: exit 0, the usage on standard output only.
help_cases=(
  "-h"
  "--help"
  "JOB --help"
  "--help JOB"
)
for case in "${help_cases[@]}"; do
  case_args "$case"
  run "${args[@]}"
  check "'$case' exits 0" is_code 0
  check "'$case' prints the usage on standard output" starts_with_usage "$tmp/stdout"
  check "'$case' writes nothing on standard error" is_empty "$tmp/stderr"
  check "'$case' runs no analysis" nothing_ran
done
# The usage lists the program's own exit codes beside the engine's.
run --help
check "the usage names the bad-argument code" grep -qF "64 bad" "$tmp/stdout"
check "the usage names the folder code" grep -qF "66 a directory that cannot be entered" "$tmp/stdout"
check "the usage names the engine code" grep -qF "69 the engine cannot be" "$tmp/stdout"
cp "$tmp/stdout" "$tmp/help-text"

# Anything else that starts with '-', alone or after a folder: exit 64, the
# same usage on standard error, nothing on standard output, no run.
bad_cases=(
  "--bogus"
  "-x"
  "-"
  "--"
  "-help"
  "JOB --bogus"
  "JOB JOB -v"
)
for case in "${bad_cases[@]}"; do
  case_args "$case"
  run "${args[@]}"
  check "'$case' exits 64" is_code 64
  check "'$case' prints the usage on standard error" cmp -s "$tmp/help-text" "$tmp/stderr"
  check "'$case' writes nothing on standard output" is_empty "$tmp/stdout"
  check "'$case' runs no analysis" nothing_ran
done

# The folder given does run: the cases above would tell nothing if it did not.
run "$job"
check "a run in the job folder exits 0" is_code 0
check "a run in the job folder writes its report" grep -q "COMPUTATION RESULT" "$job/pile.out"

finish_checks pile_host_test
