#!/usr/bin/env bash
# Runs one example analysis through the host stand-in in a copy of its folder,
# so the checked-in inputs stay as they are. The output folder may already
# hold other files: only the files the run writes again are replaced (the
# example's *.dat files, names.dat among them, and the report and plot-data
# files its names.dat names); nothing else there is touched. An output folder
# inside examples/ is refused, however it is written, before anything is
# created or deleted: the run would mix its files with the checked-in ones.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
me="run_example.sh"

usage() {
  cat <<EOF
usage: examples/run_example.sh [BUILD_DIR [OUTPUT_DIR [EXAMPLE]]]
  Copies the input files of examples/EXAMPLE into OUTPUT_DIR and runs
  BUILD_DIR/pile_host there.
  BUILD_DIR   the build folder that holds pile_host
              (default: build-example in the repository's folder)
  OUTPUT_DIR  where the inputs are copied and the report and plot-data file
              are written (default: out/example in the repository's folder);
              a folder that exists is kept: only the example's *.dat files,
              the report and the plot-data file are replaced; it may not be
              examples/ or any folder inside it
  EXAMPLE     a folder of examples/ (default: all_methods_cpt, every method)
  Exits with the engine's result code (0 complete, 1 input check, 2 rejected
  call, 3 a file could not be opened, read or written, or an internal error),
  64 for bad arguments (an output folder inside examples/ among them), 69
  when there is no pile_host.
EOF
}

for arg in "$@"; do
  case "$arg" in
    -h | --help) usage; exit 0 ;;
    -*) echo "$me: unknown option '$arg'" >&2; usage >&2; exit 64 ;;
  esac
done
if [ $# -gt 3 ]; then
  echo "$me: at most three arguments" >&2
  usage >&2
  exit 64
fi
build="${1:-$root/build-example}"
out="${2:-$root/out/example}"
example="${3:-all_methods_cpt}"

if [[ -z "$example" || "$example" == */* || "$example" == .* || ! -f "$here/$example/names.dat" ]]; then
  echo "$me: '$example' is not an example; the examples are:" >&2
  for folder in "$here"/*/; do
    [ -f "$folder/names.dat" ] && echo "  $(basename "$folder")" >&2
  done
  exit 64
fi
host="$build/pile_host"
if [ ! -x "$host" ] || [ -d "$host" ]; then
  echo "$me: no pile_host at '$host'; build it first:" >&2
  echo '  cmake -S . -B build-example -DPILE_BUILD_TESTS=OFF -DPILE_BUILD_BENCH=OFF && cmake --build build-example -j"$(nproc)"' >&2
  exit 69
fi

# Where the output folder is on disk, though it may not exist yet: its
# nearest existing parent with every link resolved, then the rest of the
# path as written, with '.' and '..' taken as mkdir -p takes them (the parts
# that do not exist yet cannot be links). Sets out_parent, the nearest
# existing parent (perhaps a file), out_rest, what follows it, and
# out_physical, the whole.
locate_output() {
  local path="$1" part
  case "$path" in /*) ;; *) path="$PWD/$path" ;; esac
  out_parent="$path"
  out_rest=()
  while [ ! -e "$out_parent" ]; do
    out_rest=("${out_parent##*/}" "${out_rest[@]+"${out_rest[@]}"}")
    out_parent="${out_parent%/*}"
    [ -n "$out_parent" ] || out_parent=/
  done
  out_physical=""
  [ -d "$out_parent" ] || return 0
  out_physical="$(cd -P -- "$out_parent" && pwd -P)" || { out_physical=""; return 0; }
  for part in "${out_rest[@]+"${out_rest[@]}"}"; do
    case "$part" in
      "" | .) ;;
      ..) out_physical="${out_physical%/*}"; [ -n "$out_physical" ] || out_physical=/ ;;
      *) out_physical="${out_physical%/}/$part" ;;
    esac
  done
}
locate_output "$out"
if [ ! -d "$out_parent" ]; then
  below=0
  for part in "${out_rest[@]+"${out_rest[@]}"}"; do
    case "$part" in "" | .) ;; *) below=1 ;; esac
  done
  if [ "$below" -eq 0 ]; then
    echo "$me: the output folder '$out' is a file" >&2
  else
    echo "$me: the output folder '$out' would be below '$out_parent', which is a file" >&2
  fi
  exit 64
fi
# The examples are compared as they are on disk, so that neither a link nor
# '..' nor a relative path leads the run into them.
examples_physical="$(cd -P -- "$here" && pwd -P)"
case "$out_physical/" in
  "$examples_physical"/*)
    where="'$out'"
    [ "$out_physical" = "$out" ] || where="$where (on disk '$out_physical')"
    inside="is inside"
    [ "${out_physical%/}" != "$examples_physical" ] || inside="is"
    echo "$me: the output folder $where $inside the examples folder '$examples_physical'," \
      "whose files stay as they are checked in; give a folder outside it" >&2
    exit 64
    ;;
esac

# Record N of the example's names.dat as the engine reads a name: the first
# 255 characters, without the record end and trailing blanks.
name_record() {
  sed -n "${1}p" "$here/$example/names.dat" | tr -d '\r' | cut -c1-255 | sed 's/ *$//'
}
# Where a name of names.dat lands: relative names are in the working folder.
output_path() {
  case "$1" in
    /*) echo "$1" ;;
    *) echo "$out/$1" ;;
  esac
}
report_name="$(name_record 6)"
plot_name="$(name_record 7)"
report="" plot=""
if [ -n "$report_name" ]; then report="$(output_path "$report_name")"; fi
if [ -n "$plot_name" ]; then plot="$(output_path "$plot_name")"; fi

mkdir -p "$out"
# A report or plot-data file left by an earlier run would look like this
# run's when this one stops before writing its own.
for file in "$report" "$plot"; do
  if [ -n "$file" ]; then rm -f -- "$file"; fi
done
cp "$here/$example"/*.dat "$out"/
# A report named like one of the inputs (which the engine refuses) is not
# the run's.
report_was_there=0
if [ -n "$report" ] && [ -e "$report" ]; then report_was_there=1; fi

set +e
"$host" "$out"
result=$?
set -e
echo "example: $example   result code: $result"
if [ "$result" -eq 0 ]; then
  echo "report: ${report:-(none named)}   plot data: ${plot:-(none named)}"
else
  echo "$me: the run ended with result code $result (pile_host --help says what each means)" >&2
  if [ -n "$report" ] && [ -f "$report" ] && [ "$report_was_there" -eq 0 ]; then
    echo "$me: what the run wrote before it stopped is in '$report'" >&2
  fi
fi
exit "$result"
