# The bookkeeping of the shell test scripts, sourced by each: `check WHAT
# COMMAND...` runs one expectation and counts it; on a failure it names WHAT
# and calls the script's own `show_failure`, which prints what the script
# knows of the command it ran. `finish_checks NAME` prints the count as
# 'NAME: N passed, N failed' and returns non-zero when any check failed.
passed=0
failed=0
check() {
  local what="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $what" >&2
    show_failure
  fi
}
finish_checks() {
  echo "$1: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
