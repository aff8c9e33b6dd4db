#!/usr/bin/env bash
# The performance figures of the engine, from a Release build with the
# benchmarks (cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release), for
# each of the two full-size inputs: bench/fullsize (every method, the
# cone-penetration methods on; 500 sublayers, printing increment 5) and
# bench/fullsize_verification (the same with t-z curves at 100 verification
# depths):
#   1. instructions per byte written by the whole process (valgrind's
#      callgrind, pile_host on the input);
#   2. the instructions at 500 sublayers over those at 100 sublayers with the
#      printing increment 1 (the same output);
#   3. against the yardstick, a gfortran program that writes the same two
#      files with formatted WRITE statements: that program's instructions per
#      byte, and the whole-process time of the engine over that program's,
#      paired run by run (/usr/bin/time, PAIRS pairs of RUNS runs each; the
#      median of the ratios). The program's source is written from the
#      finished files by the generator FORTRAN_FLOOR, bench/fortran_floor.py
#      unless FORTRAN_FLOOR points to another one (called as GENERATOR OUT.f90
#      REPORT report_name PLOT plot_name); set empty, the yardstick is left
#      out. The program must write both files byte for byte (checked with cmp);
# and once:
#   4. single fields through the record writer over snprintf of the same
#      fields, and whole records written to a file over fprintf of them
#      (Google Benchmark, the median of 5 repetitions), when engine_bench is
#      built.
#
# It needs valgrind and awk, and for the yardstick python3, gfortran and
# /usr/bin/time (Debian's packages valgrind, gawk or mawk, python3, gfortran,
# time).
#
#   usage: bench/figures.sh [BUILD_DIR]
#   environment: FORTRAN_FLOOR=path/to/generator (default bench/fortran_floor.py)  PAIRS=15  RUNS=20
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build-release}" && pwd)"
floor_generator="${FORTRAN_FLOOR-$here/fortran_floor.py}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

needed="valgrind awk"
[ -z "$floor_generator" ] || needed="$needed python3 gfortran /usr/bin/time"
for tool in $needed; do
  command -v "$tool" >/dev/null || {
    echo "figures.sh: $tool is missing; it needs valgrind and awk, and for the gfortran yardstick python3, gfortran and /usr/bin/time (FORTRAN_FLOOR= leaves the yardstick out)" >&2
    exit 1
  }
done

# A working directory NAME with the input of bench/INPUT; with two more
# arguments, its printing increment and length increment replaced.
make_case() {
  local dir="$work/$1"
  mkdir -p "$dir"
  cp "$here/$2"/* "$dir"/
  chmod u+w "$dir"/*
  if [ $# -eq 4 ]; then
    sed -i -e "4s/^\([^ ]*\) [^ ]*/\1 $3/" -e "7s/^\([^ ]*\) [^ ]*/\1 $4/" "$dir/full.inp"
  fi
  echo "$dir"
}

# Instructions of the whole process, run in the given directory.
instructions() {
  local dir="$1"
  shift
  (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.data" "$@" >/dev/null 2>"$work/valgrind.log")
  awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind.data"
}

bytes_written() { cat "$1"/full.out "$1"/full.plt | wc -c; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The user+system seconds of RUNS runs of a command in a directory.
runs=${RUNS:-20}
timed() {
  (cd "$1" && shift && /usr/bin/time -f "%U %S" -o "$work/time" sh -c 'for i in $(seq '"$runs"'); do "$@" >/dev/null; done' sh "$@")
  awk '{ print $1 + $2 }' "$work/time"
}

for input in fullsize fullsize_verification; do
  full=$(make_case "$input-500" "$input")
  small=$(make_case "$input-100" "$input" 1 1.0)
  ir_full=$(instructions "$full" "$build/pile_host" .)
  ir_small=$(instructions "$small" "$build/pile_host" .)
  bytes_full=$(bytes_written "$full")
  bytes_small=$(bytes_written "$small")
  echo "$input, whole process, 500 sublayers: $ir_full instructions for $bytes_full bytes: $(ratio "$ir_full" "$bytes_full") per byte"
  echo "$input, whole process, 100 sublayers: $ir_small instructions for $bytes_small bytes: $(ratio "$ir_small" "$bytes_small") per byte"
  echo "$input, instructions at 500 over 100 sublayers: $(ratio "$ir_full" "$ir_small")"

  if [ -n "$floor_generator" ]; then
    floor="$work/floor-$input"
    mkdir -p "$floor/run"
    python3 "$floor_generator" "$floor/floor.f90" "$full/full.out" full.out "$full/full.plt" full.plt
    gfortran -O2 -ffree-line-length-none -o "$floor/floor" "$floor/floor.f90"
    (cd "$floor/run" && "$floor/floor")
    cmp -s "$floor/run/full.out" "$full/full.out" && cmp -s "$floor/run/full.plt" "$full/full.plt" ||
      { echo "figures.sh: the gfortran program does not write the same files" >&2; exit 1; }
    ir_floor=$(instructions "$floor/run" "$floor/floor")
    echo "$input, gfortran program: $ir_floor instructions for $(bytes_written "$floor/run") bytes: $(ratio "$ir_floor" "$(bytes_written "$floor/run")") per byte"
    for p in $(seq "${PAIRS:-15}"); do
      a=$(timed "$full" "$build/pile_host" .)
      b=$(timed "$floor/run" "$floor/floor")
      ratio "$a" "$b"
      echo
    done | sort -n | awk -v input="$input" '{ r[NR] = $1 } END { printf "%s, whole-process time over the gfortran program (median of %d pairs): %s\n", input, NR, r[int((NR + 1) / 2)] }'
  fi
done

bench="$build/bench/engine_bench"
if [ -x "$bench" ]; then
  "$bench" --benchmark_filter='^(Field|Record)/' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /_median"$/ {
               name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
               n = split(name, part, "/"); key = part[1] " " part[2]; t[key "/" part[3]] = $4; keys[key] = 1 }
             END { for (k in keys)
                     printf "%s: record writer %.1f ns, C library %.1f ns: %.2f\n", k, t[k "/writer"], t[k "/snprintf"], t[k "/writer"] / t[k "/snprintf"] }' | sort
else
  echo "figures.sh: $bench not built (Google Benchmark missing?): no field figures" >&2
fi
