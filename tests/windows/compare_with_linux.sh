#!/usr/bin/env bash
# Runs the same analyses through the Linux build and through the 32-bit
# Windows build under Wine, and checks that both give the same result codes,
# the same console output and the same files.
#
# The cases: every example, one with LF record ends, and a few runs that end
# early (no names.dat, a token that is not a number, more soil points than the
# engine holds, a report that would overwrite the input). Each
# build runs all of them in one process, in the same order, so the second and
# later runs of a process are checked too.
#
# Two lines of a report may differ, and only in the way they must: the date
# and time of the analysis, and the path line, which on Windows carries Wine's
# drive letter and backslashes (Z:\tmp\...\ for /tmp/.../).
#   usage: tests/windows/compare_with_linux.sh LINUX_BUILD WINDOWS_BUILD WORK_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
linux_build="$(cd "${1:?usage: compare_with_linux.sh LINUX_BUILD WINDOWS_BUILD WORK_DIR}" && pwd)"
windows_build="$(cd "${2:?usage: compare_with_linux.sh LINUX_BUILD WINDOWS_BUILD WORK_DIR}" && pwd)"
work="${3:?usage: compare_with_linux.sh LINUX_BUILD WINDOWS_BUILD WORK_DIR}"
rm -rf "$work"
mkdir -p "$work"
work="$(cd "$work" && pwd)"

say() { echo "compare_with_linux: $*"; }

# The case folders, made afresh for each build under the same path, so that
# both reports name the same directory.
cases=()
make_cases() {
  local dir="$work/cases"
  rm -rf "$dir"
  mkdir -p "$dir"
  cases=()
  examples=()
  local example name
  for example in "$root"/examples/*/; do
    [ -f "$example/names.dat" ] || continue
    name="$(basename "$example")"
    cp -r "$example" "$dir/$name"
    cases+=("$name")
    examples+=("$name")
  done
  # No names.dat: the engine creates it empty and stops at its first record.
  mkdir "$dir/missing_names_file"
  cases+=(missing_names_file)
  # The modulus of elasticity written with a letter O for a zero.
  cp -r "$root/examples/pipe_pile_api" "$dir/bad_token"
  sed -i 's/29000000\.0/2.9E+O7/' "$dir/bad_token/pile.dat"
  grep -q '2.9E+O7' "$dir/bad_token/pile.dat"
  cases+=(bad_token)
  # 81 soil points announced, one more than the engine holds.
  cp -r "$root/examples/pipe_pile_api" "$dir/too_many_soil_points"
  sed -i '4s/^1  5  8  0/1  5  81  0/' "$dir/too_many_soil_points/pile.dat"
  grep -q '^1  5  81  0' "$dir/too_many_soil_points/pile.dat"
  cases+=(too_many_soil_points)
  # The report file named like the input data file: refused before anything is written.
  cp -r "$root/examples/pipe_pile_api" "$dir/report_over_input"
  sed -i '6s/^pile\.out/pile.dat/' "$dir/report_over_input/names.dat"
  grep -q '^pile\.dat.$' <(sed -n 6p "$dir/report_over_input/names.dat")
  cases+=(report_over_input)
  # Input files with LF record ends instead of CR LF.
  cp -r "$root/examples/battered_pile_si" "$dir/lf_record_ends"
  grep -q $'\r$' "$dir/lf_record_ends/pile.dat"
  sed -i 's/\r$//' "$dir/lf_record_ends"/*.dat
  if grep -q $'\r' "$dir/lf_record_ends/pile.dat"; then
    say "could not make the LF case"
    exit 1
  fi
  cases+=(lf_record_ends)
  # A second run of the first example in the same process.
  cp -r "$root/examples/pipe_pile_api" "$dir/pipe_pile_api_again"
  cases+=(pipe_pile_api_again)
}

run_cases() {  # platform, then the command that runs the host
  local platform="$1"
  shift
  make_cases
  local status=0
  (cd "$work/cases" && "$@" "${cases[@]}" </dev/null >"$work/$platform.stdout" 2>"$work/$platform.stderr") || status=$?
  echo "$status" >"$work/$platform.status"
  mv "$work/cases" "$work/$platform"
}

run_cases linux "$linux_build/pile_host"

# A fresh Wine prefix in a temporary folder, removed at the end.
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX
trap 'timeout 60 /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
wine_loader=/usr/lib/wine/wine
say "starting Wine (a fresh prefix takes a while)"
timeout 900 "$wine_loader" wineboot --init >/dev/null 2>&1 || true
run_cases windows timeout 900 "$wine_loader" "$windows_build/pile_host.exe"

# A host linked through the import library, with its own floating-point settings.
mkdir -p "$work/fp_environment"
cp -r "$root/examples/pipe_pile_api" "$work/fp_environment/pipe_pile_api"
fp_status=0
(cd "$work/fp_environment" && timeout 900 "$wine_loader" "$windows_build/fp_environment_check.exe" pipe_pile_api \
  </dev/null >"$work/fp_environment/stdout" 2>&1) || fp_status=$?
timeout 120 /usr/lib/wine/wineserver -w || true

failures=0
fail() {
  echo "compare_with_linux: FAIL: $*"
  failures=$((failures + 1))
}

# The host's own lines: with several folders it writes one per run.
for name in "${cases[@]}"; do
  linux_line="$(grep -a "^pile_host: $name: result " "$work/linux.stdout" | tr -d '\r' || true)"
  windows_line="$(grep -a "^pile_host: $name: result " "$work/windows.stdout" | tr -d '\r' || true)"
  if [ -z "$linux_line" ]; then
    fail "$name: the Linux run wrote no result"
  elif [ "$linux_line" != "$windows_line" ]; then
    fail "$name: Linux '${linux_line}', Windows '${windows_line:-no result}'"
  else
    say "$name: ${linux_line##*: }"
  fi
done

# Every example is a complete analysis.
for name in "${examples[@]}"; do
  grep -aq "^pile_host: $name: result 0" "$work/linux.stdout" || fail "$name: the example did not complete on Linux"
done

# The console output. The host's lines end in LF on Linux and CR LF on
# Windows (the C runtime's text mode); the engine's records end in CR LF on both.
host_lines_to_lf() { sed 's/^\(pile_host: .*\)\r$/\1/' "$1"; }
if ! cmp -s <(host_lines_to_lf "$work/linux.stdout") <(host_lines_to_lf "$work/windows.stdout"); then
  fail "the console output differs:"
  diff <(host_lines_to_lf "$work/linux.stdout") <(host_lines_to_lf "$work/windows.stdout") | head -40 || true
fi
# The engine's messages on standard error end in LF, which text mode writes as CR LF.
if ! cmp -s "$work/linux.stderr" <(sed 's/\r$//' "$work/windows.stderr"); then
  fail "standard error differs:"
  diff "$work/linux.stderr" <(sed 's/\r$//' "$work/windows.stderr") | head -40 || true
fi

# The files. The report's path line on Windows is made into the Linux form,
# and the date line is masked on both.
path_line='     Path to file locations      : '
masked() {
  sed -e 's/^\(               Date:  \).*\(\r\)$/\1(date and time)\2/' "$@"
}
as_linux() {
  sed -e "1s|^\\($path_line\\)Z:|\\1|" -e '1s|\\|/|g' "$1" | masked
}
compared=0
for name in "${cases[@]}"; do
  linux_files="$(cd "$work/linux/$name" && find . -type f -printf '%P\n' | sort)"
  windows_files="$(cd "$work/windows/$name" && find . -type f -printf '%P\n' | sort)"
  if [ "$linux_files" != "$windows_files" ]; then
    fail "$name: the folders hold different files: Linux [$(echo $linux_files)], Windows [$(echo $windows_files)]"
    continue
  fi
  mapfile -t files <<<"$linux_files"
  for file in "${files[@]}"; do
    l="$work/linux/$name/$file"
    w="$work/windows/$name/$file"
    compared=$((compared + 1))
    cmp -s "$l" "$w" && continue
    if head -n1 "$l" | grep -q "^$path_line"; then
      # A report: the first line must be the Windows form of the Linux path.
      windows_path="$(head -n1 "$w" | tr -d '\r')"
      linux_path="$(head -n1 "$l" | tr -d '\r')"
      expected="$path_line"Z:"$(echo "${linux_path#"$path_line"}" | tr '/' '\\')"
      if [ "$windows_path" != "$expected" ]; then
        fail "$name/$file: path line '$windows_path', expected '$expected'"
      fi
      if ! cmp -s <(masked "$l") <(as_linux "$w"); then
        fail "$name/$file differs beyond the path and date lines:"
        diff <(masked "$l") <(as_linux "$w") | head -40 || true
      fi
    else
      fail "$name/$file differs:"
      cmp "$l" "$w" || true
      diff <(tr -d '\r' <"$l") <(tr -d '\r' <"$w") | head -40 || true
    fi
  done
done

# State carried from one run to the next in a process: the second run of the
# first example must write what the first wrote (the report's first line names
# the other folder).
for platform in linux windows; do
  for file in pile.out pile.plt; do
    if [ ! -s "$work/$platform/pipe_pile_api/$file" ]; then
      fail "$platform: pipe_pile_api wrote no $file"
    elif ! cmp -s <(masked "$work/$platform/pipe_pile_api/$file" | tail -n +2) \
                <(masked "$work/$platform/pipe_pile_api_again/$file" | tail -n +2); then
      fail "$platform: the second run of pipe_pile_api in the process wrote another $file"
    fi
  done
done

grep -a '^fp_environment_check: ' "$work/fp_environment/stdout" | tr -d '\r' | sed 's/^/  /'
if [ "$fp_status" -ne 0 ] || ! grep -q 'fp_environment_check: .*: ok' "$work/fp_environment/stdout"; then
  fail "a call through the import library did not give the host's floating-point settings back (status $fp_status)"
  cat "$work/fp_environment/stdout"
fi

if [ "$(cat "$work/linux.status")" != "$(cat "$work/windows.status")" ]; then
  fail "the host's exit status: Linux $(cat "$work/linux.status"), Windows $(cat "$work/windows.status")"
fi

if [ "$failures" -gt 0 ]; then
  say "$failures difference(s) between the Linux and the Windows build"
  exit 1
fi
say "${#cases[@]} cases, $compared files: the Windows build under Wine gives the Linux build's results"
