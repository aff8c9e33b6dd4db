# The stage bookkeeping of .ci/run, which sources this file (and so does its
# test, tests/ci_stages_test.sh, with stand-in stages): a heading as each
# stage begins and its time as it ends; when the run ends, however it ends,
# the stage that was running marked failed with the exit status, one line per
# stage (passed, failed or not run, and its seconds) and
# 'ci: N passed, N failed' (', N skipped' after it when stages were not run).
#
# The caller sets stages=(NAME...), the stages in the order they run, and
# runs under set -e, so that a failing step ends the run at once and the
# EXIT trap set here reports it. It may define a function stages_on_exit,
# called first when the run ends; what it returns does not change the run's
# exit status.
# shellcheck shell=bash

stage_status=()   # by position in stages: passed or failed; unset: not run
stage_seconds=()
current=-1        # the position of the stage running, -1 between stages
current_start=0

begin_stage() {
  local i
  for i in "${!stages[@]}"; do
    if [ "${stages[$i]}" = "$1" ]; then
      current=$i
      current_start=$SECONDS
      echo
      echo "==== ci: $1 (stage $((i + 1)) of ${#stages[@]}) ===="
      return 0
    fi
  done
  echo "ci: no stage named '$1'" >&2
  exit 1
}

end_stage() {
  stage_seconds[$current]=$((SECONDS - current_start))
  stage_status[$current]=passed
  echo "==== ci: ${stages[$current]} passed in ${stage_seconds[$current]} s ===="
  current=-1
}

summary() {
  local i passed=0 failed=0 not_run=0 status seconds
  echo
  echo "==== ci: summary ===="
  for i in "${!stages[@]}"; do
    status="${stage_status[$i]:-not run}"
    seconds="${stage_seconds[$i]:-}"
    case "$status" in
      passed) passed=$((passed + 1)) ;;
      failed) failed=$((failed + 1)) ;;
      *) not_run=$((not_run + 1)) ;;
    esac
    if [ -n "$seconds" ]; then
      printf 'ci: %-20s %-8s %6s s\n' "${stages[$i]}" "$status" "$seconds"
    else
      printf 'ci: %-20s %s\n' "${stages[$i]}" "$status"
    fi
  done
  if [ "$not_run" -gt 0 ]; then
    echo "ci: $passed passed, $failed failed, $not_run skipped"
  else
    echo "ci: $passed passed, $failed failed"
  fi
}

on_exit() {
  local status=$?
  if declare -F stages_on_exit >/dev/null; then
    stages_on_exit || true
  fi
  if [ "$current" -ge 0 ]; then
    stage_seconds[$current]=$((SECONDS - current_start))
    stage_status[$current]=failed
    echo "==== ci: ${stages[$current]} FAILED after ${stage_seconds[$current]} s (exit status $status) ===="
    [ "$status" -ne 0 ] || status=1
  fi
  summary
  exit "$status"
}
trap on_exit EXIT
