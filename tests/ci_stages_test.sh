#!/usr/bin/env bash
# Checks the stage bookkeeping that .ci/run sources (.ci/stages.sh) with
# stand-in stages of true, false and exit commands in place of the builds:
# the heading of each stage, its closing line (passed, or FAILED with the
# exit status), the summary's line per stage (passed, failed, not run), its
# closing 'ci: N passed, N failed' with or without ', N skipped', and the
# exit status of the run, which is the failing step's. A failed first step of
# a stage of several (a build before its tests) must fail its stage and leave
# the later stages not run; a summary that called it passed would otherwise
# be seen only by a person reading the log.
#
# Each case runs as a child bash, set up as .ci/run is (set -euo pipefail,
# stages=(...), the file sourced). The time is the stand-ins' own: SECONDS is
# made an ordinary variable that a step advances with 'takes N', so that the
# seconds printed are known.
#   usage: tests/ci_stages_test.sh
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
stages_file="$root/.ci/stages.sh"
[ -f "$stages_file" ] || { echo "ci_stages_test: no '$stages_file'" >&2; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

code=0
current_case=""
# shellcheck source=tests/script_checks.sh
. "$here/script_checks.sh"
show_failure() {
  echo "  in the case: $current_case (exit status $code)" >&2
  diff "$tmp/expected" "$tmp/stdout" | sed 's/^/  /' >&2
  echo "  stderr: $(cat "$tmp/stderr")" >&2
}
is_code() { [ "$code" -eq "$1" ]; }
same_output() { cmp -s "$tmp/expected" "$tmp/stdout"; }

# stages_case WHAT STATUS STAGE...: runs the steps read from descriptor 3
# as a stand-in .ci/run whose stages are STAGE...; its standard output must
# be the text read from descriptor 4, and its exit status STATUS.
stages_case() {
  current_case="$1"
  local expected_status="$2"
  shift 2
  {
    echo 'set -euo pipefail'
    echo 'unset SECONDS'
    echo 'SECONDS=1000'
    echo 'takes() { SECONDS=$((SECONDS + $1)); }'
    printf 'stages=('
    printf ' %q' "$@"
    printf ' )\n'
    printf 'source %q\n' "$stages_file"
    cat <&3
  } >"$tmp/driver.sh"
  cat <&4 >"$tmp/expected"
  bash "$tmp/driver.sh" >"$tmp/stdout" 2>"$tmp/stderr" </dev/null
  code=$?
  check "exit status $expected_status" is_code "$expected_status"
  check "the headings and the summary" same_output
}

stages_case "every stage passes" 0 "prepare" "build and test" "the twenty-char name" 3<<'STEPS' 4<<'OUTPUT'
begin_stage "prepare"
takes 2
end_stage
begin_stage "build and test"
true
takes 75
true
end_stage
begin_stage "the twenty-char name"
takes 1234
end_stage
STEPS

==== ci: prepare (stage 1 of 3) ====
==== ci: prepare passed in 2 s ====

==== ci: build and test (stage 2 of 3) ====
==== ci: build and test passed in 75 s ====

==== ci: the twenty-char name (stage 3 of 3) ====
==== ci: the twenty-char name passed in 1234 s ====

==== ci: summary ====
ci: prepare              passed        2 s
ci: build and test       passed       75 s
ci: the twenty-char name passed     1234 s
ci: 3 passed, 0 failed
OUTPUT

stages_case "a one-step stage fails" 1 "prepare" "tests" "example" "fuzzing" 3<<'STEPS' 4<<'OUTPUT'
begin_stage "prepare"
takes 3
end_stage
begin_stage "tests"
takes 40
false
echo "after the failed step"
end_stage
begin_stage "example"
end_stage
STEPS

==== ci: prepare (stage 1 of 4) ====
==== ci: prepare passed in 3 s ====

==== ci: tests (stage 2 of 4) ====
==== ci: tests FAILED after 40 s (exit status 1) ====

==== ci: summary ====
ci: prepare              passed        3 s
ci: tests                failed       40 s
ci: example              not run
ci: fuzzing              not run
ci: 1 passed, 1 failed, 2 skipped
OUTPUT

# The build fails (as make does, with 2) before the tests would run.
stages_case "the first of several steps fails" 2 "prepare" "tests" "sanitizer tests" 3<<'STEPS' 4<<'OUTPUT'
begin_stage "prepare"
end_stage
begin_stage "tests"
takes 9
sh -c 'exit 2'
echo "the tests ran"
takes 100
true
end_stage
begin_stage "sanitizer tests"
end_stage
STEPS

==== ci: prepare (stage 1 of 3) ====
==== ci: prepare passed in 0 s ====

==== ci: tests (stage 2 of 3) ====
==== ci: tests FAILED after 9 s (exit status 2) ====

==== ci: summary ====
ci: prepare              passed        0 s
ci: tests                failed        9 s
ci: sanitizer tests      not run
ci: 1 passed, 1 failed, 1 skipped
OUTPUT

stages_case "the last stage fails" 7 "build" "check" 3<<'STEPS' 4<<'OUTPUT'
begin_stage "build"
takes 5
end_stage
begin_stage "check"
takes 1
sh -c 'exit 7'
end_stage
STEPS

==== ci: build (stage 1 of 2) ====
==== ci: build passed in 5 s ====

==== ci: check (stage 2 of 2) ====
==== ci: check FAILED after 1 s (exit status 7) ====

==== ci: summary ====
ci: build                passed        5 s
ci: check                failed        1 s
ci: 1 passed, 1 failed
OUTPUT

# A stage left by exit 0 before its end did not pass: the run must not.
stages_case "a stage ends by exit 0" 1 "only" 3<<'STEPS' 4<<'OUTPUT'
begin_stage "only"
takes 1
exit 0
end_stage
STEPS

==== ci: only (stage 1 of 1) ====
==== ci: only FAILED after 1 s (exit status 0) ====

==== ci: summary ====
ci: only                 failed        1 s
ci: 0 passed, 1 failed
OUTPUT

# A stage name that is not in the list stops the run between stages.
stages_case "a stage of no such name" 1 "prepare" "tests" 3<<'STEPS' 4<<'OUTPUT'
begin_stage "prepare"
end_stage
begin_stage "packaging"
end_stage
STEPS

==== ci: prepare (stage 1 of 2) ====
==== ci: prepare passed in 0 s ====

==== ci: summary ====
ci: prepare              passed        0 s
ci: tests                not run
ci: 1 passed, 0 failed, 1 skipped
OUTPUT
check "the unknown name is told on standard error" grep -qxF "ci: no stage named 'packaging'" "$tmp/stderr"

# The caller's hook (.ci/run waits there for its background preparation)
# runs when the run ends, first, and what it returns changes no status.
stages_case "a hook after a failed step" 3 "build" "check" 3<<'STEPS' 4<<'OUTPUT'
stages_on_exit() { echo "the hook ran"; return 5; }
begin_stage "build"
takes 4
sh -c 'exit 3'
end_stage
STEPS

==== ci: build (stage 1 of 2) ====
the hook ran
==== ci: build FAILED after 4 s (exit status 3) ====

==== ci: summary ====
ci: build                failed        4 s
ci: check                not run
ci: 0 passed, 1 failed, 1 skipped
OUTPUT

stages_case "a hook after a run that passed" 0 "build" 3<<'STEPS' 4<<'OUTPUT'
stages_on_exit() { echo "the hook ran"; return 5; }
begin_stage "build"
end_stage
STEPS

==== ci: build (stage 1 of 1) ====
==== ci: build passed in 0 s ====
the hook ran

==== ci: summary ====
ci: build                passed        0 s
ci: 1 passed, 0 failed
OUTPUT

finish_checks ci_stages_test
