#!/usr/bin/env bash
# Checks examples/run_example.sh as a user meets it: its help, the arguments
# it refuses (each with its exit code, before anything is created or
# deleted), a build without pile_host, a run into a folder that already
# holds other files (only the inputs it copies and the two outputs names.dat
# names are replaced), the report and plot-data names taken from names.dat,
# a report named by an absolute path, the default folders, and runs that stop
# with a result code other than 0.
#
# Everything happens in a temporary folder. The checks that need their own
# examples or default folders run a copy of the script in a small copy of the
# repository's layout (examples/ beside build-example/ and out/).
#   usage: tests/run_example_test.sh BUILD_DIR   (the folder that holds pile_host)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="$(cd "${1:?usage: run_example_test.sh BUILD_DIR}" && pwd)"
[ -x "$build/pile_host" ] || { echo "run_example_test: no pile_host in '$build'" >&2; exit 1; }
script="$root/examples/run_example.sh"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# shellcheck source=tests/script_checks.sh
. "$here/script_checks.sh"
show_failure() {
  echo "  stdout: $(cat "$tmp/stdout" 2>/dev/null)" >&2
  echo "  stderr: $(cat "$tmp/stderr" 2>/dev/null)" >&2
}
# run SCRIPT ARGS...: runs it with its output in $tmp/stdout and $tmp/stderr,
# its exit code in $code.
code=0
run() {
  bash "$@" >"$tmp/stdout" 2>"$tmp/stderr"
  code=$?
}
has_report_line() { grep -q '^report:' "$tmp/stdout"; }
no_report_line() { ! has_report_line; }
stdout_has() { grep -qF -- "$1" "$tmp/stdout"; }
stderr_has() { grep -qF -- "$1" "$tmp/stderr"; }
is_code() { [ "$code" -eq "$1" ]; }
not_code() { [ "$code" -ne "$1" ]; }
absent() { [ ! -e "$1" ]; }
stdout_empty() { [ ! -s "$tmp/stdout" ]; }
# run_from DIR SCRIPT ARGS...: run, from the folder DIR.
run_from() {
  local from="$1"
  shift
  (cd "$from" && bash "$@") >"$tmp/stdout" 2>"$tmp/stderr"
  code=$?
}
# Every path under $tmp but the captured output and the snapshots, each
# file with the checksum of its bytes: two equal snapshots mean nothing was
# created, changed or deleted in between.
snapshot() {
  (cd "$tmp" && find . \( -path ./stdout -o -path ./stderr -o -path './snapshot-*' \) -prune -o \
    \( -type f -exec cksum {} + \) -o -print | LC_ALL=C sort)
}
same_snapshot() { cmp -s "$tmp/snapshot-before" "$tmp/snapshot-after"; }
# refusal WHAT CODE MESSAGE FROM SCRIPT ARGS...: the script, run from the
# folder FROM, exits with CODE, says MESSAGE on standard error, prints
# nothing on standard output, and leaves everything under $tmp as it was.
refusal() {
  local what="$1" expected="$2" message="$3" from="$4"
  shift 4
  snapshot >"$tmp/snapshot-before"
  run_from "$from" "$@"
  snapshot >"$tmp/snapshot-after"
  check "$what: exit $expected" is_code "$expected"
  check "$what: the message" stderr_has "$message"
  check "$what: nothing on standard output" stdout_empty
  check "$what: nothing created, changed or deleted" same_snapshot
}

# The copy of the layout: the script, one real example and three made up
# from the real ones.
repo="$tmp/repo"
mkdir -p "$repo/examples"
cp "$script" "$repo/examples/"
cp -r "$root/examples/all_methods_cpt" "$repo/examples/"
# The report and plot-data file under other names than pile.out and pile.plt.
cp -r "$root/examples/all_methods_cpt" "$repo/examples/renamed_outputs"
sed -i '6s/^pile\.out/job.rpt/; 7s/^pile\.plt/job.plt/' "$repo/examples/renamed_outputs/names.dat"
# 81 soil points, one more than the engine holds: an input check stops the
# run (result 1) after the report is opened.
cp -r "$root/examples/pipe_pile_api" "$repo/examples/too_many_soil_points"
sed -i '4s/^1  5  8  0/1  5  81  0/' "$repo/examples/too_many_soil_points/pile.dat"
# The report named like the input data file: refused with result 1 before
# anything is written.
cp -r "$root/examples/pipe_pile_api" "$repo/examples/report_over_input"
sed -i '6s/^pile\.out/pile.dat/' "$repo/examples/report_over_input/names.dat"
# The report named by an absolute path, outside the output folder: a run
# that goes through, one that an input check stops after the report is
# opened, and one refused before anything is written (the plot-data file
# named like the input data file).
elsewhere="$tmp/elsewhere"
mkdir "$elsewhere"
cp -r "$root/examples/all_methods_cpt" "$repo/examples/absolute_report"
sed -i "6s|^pile\.out|$elsewhere/absolute.rpt|" "$repo/examples/absolute_report/names.dat"
cp -r "$repo/examples/too_many_soil_points" "$repo/examples/absolute_report_stopped"
sed -i "6s|^pile\.out|$elsewhere/stopped.rpt|" "$repo/examples/absolute_report_stopped/names.dat"
cp -r "$root/examples/pipe_pile_api" "$repo/examples/absolute_report_refused"
sed -i "6s|^pile\.out|$elsewhere/refused.rpt|; 7s|^pile\.plt|pile.dat|" "$repo/examples/absolute_report_refused/names.dat"
grep -q 'job.rpt' "$repo/examples/renamed_outputs/names.dat" &&
  [ "$(sed -n 6p "$repo/examples/absolute_report/names.dat")" = "$elsewhere/absolute.rpt"$'\r' ] &&
  [ "$(sed -n 6p "$repo/examples/absolute_report_stopped/names.dat")" = "$elsewhere/stopped.rpt"$'\r' ] &&
  [ "$(sed -n 7p "$repo/examples/absolute_report_refused/names.dat")" = "pile.dat"$'\r' ] &&
  grep -q '^1  5  81  0' "$repo/examples/too_many_soil_points/pile.dat" &&
  grep -q '^pile.dat' <(sed -n 6p "$repo/examples/report_over_input/names.dat") ||
  { echo "run_example_test: the made-up examples could not be made" >&2; exit 1; }
copy="$repo/examples/run_example.sh"

# Help: usage on standard output, exit 0, nothing written.
for option in -h --help; do
  run "$script" "$option"
  check "$option exits 0" is_code 0
  check "$option prints the usage" stdout_has "usage: examples/run_example.sh"
  check "$option names the default build folder" stdout_has "build-example"
  run "$copy" "$option" "$tmp/help-out"
  check "$option before other arguments still only helps" absent "$tmp/help-out"
done
run "$script" --bogus
check "an unknown option is refused with 64" is_code 64
check "an unknown option shows the usage" stderr_has "usage:"
run "$script" "$build" "$tmp/a" all_methods_cpt extra
check "a fourth argument is refused with 64" is_code 64

# Names that are no example: refused before anything is written.
for name in no_such_example ../examples . .hidden all_methods_cpt/; do
  run "$script" "$build" "$tmp/refused" "$name"
  check "example '$name' is refused with 64" is_code 64
  check "example '$name': the examples are listed" stderr_has "all_methods_cpt"
  check "example '$name': no output folder" absent "$tmp/refused"
done

# Output folders that cannot be one, whatever else is right.
echo "a file, not a folder" >"$tmp/a-file"
#       what                            code  message        from    script   build     output folder     example
refusal "the output folder is a file"   64    "is a file"    "$tmp"  "$script" "$build" "$tmp/a-file"     all_methods_cpt
refusal "a relative output folder that is a file" 64 "is a file" "$tmp" "$script" "$build" a-file         all_methods_cpt
refusal "a file written as a folder"    64    "is a file"    "$tmp"  "$script" "$build" "$tmp/a-file/"    all_methods_cpt
refusal "a folder below a file"         64    "which is a file" "$tmp" "$script" "$build" "$tmp/a-file/new" all_methods_cpt

# Output folders inside examples/, however they are written: the run would
# mix its files with the checked-in ones (into examples/ itself it would add
# five files, into an example's own folder it would copy each input onto
# itself). Refused as they are on disk, before anything is created.
ex="$repo/examples"
ex_physical="$(cd -P "$ex" && pwd -P)"
in_examples="the examples folder '$ex_physical'"
ln -s "$ex/all_methods_cpt" "$tmp/link-to-example"
ln -s "$ex" "$tmp/link-to-examples"
ln -s "$repo" "$tmp/link-to-repo"
#       what                                        code message        from                   script   build    output folder                  example
refusal "examples/ itself"                          64 "$in_examples"   "$tmp"                 "$copy" "$build" "$ex"                          all_methods_cpt
refusal "examples/ with a slash"                    64 "$in_examples"   "$tmp"                 "$copy" "$build" "$ex/"                         all_methods_cpt
refusal "the example's own folder"                  64 "$in_examples"   "$tmp"                 "$copy" "$build" "$ex/all_methods_cpt"          all_methods_cpt
refusal "another example's folder"                  64 "$in_examples"   "$tmp"                 "$copy" "$build" "$ex/renamed_outputs"          all_methods_cpt
refusal "a new folder two deep in examples/"        64 "$in_examples"   "$tmp"                 "$copy" "$build" "$ex/new/deeper"               all_methods_cpt
refusal "relative, from the repository"             64 "$in_examples"   "$repo"                "$copy" "$build" examples/new                   all_methods_cpt
refusal "relative, the example's own folder as ."   64 "$in_examples"   "$ex/all_methods_cpt"  "$copy" "$build" .                              all_methods_cpt
refusal "relative, a sibling example by .."         64 "$in_examples"   "$ex/all_methods_cpt"  "$copy" "$build" ../renamed_outputs             all_methods_cpt
refusal "'..' back up into examples/"               64 "$in_examples"   "$tmp"                 "$copy" "$build" "$ex/all_methods_cpt/.."       all_methods_cpt
refusal "'.', '..' after a folder not there yet"   64 "$in_examples"   "$tmp"                 "$copy" "$build" "$repo/nowhere/./../examples/new" all_methods_cpt
refusal "a link to the example's folder"            64 "$in_examples"   "$tmp"                 "$copy" "$build" "$tmp/link-to-example"         all_methods_cpt
refusal "a new folder through a link to examples/"  64 "$in_examples"   "$tmp"                 "$copy" "$build" "$tmp/link-to-examples/new"    all_methods_cpt
refusal "the repository written through a link"     64 "$in_examples"   "$tmp"                 "$copy" "$build" "$tmp/link-to-repo/examples/new" all_methods_cpt
refusal "relative, from a linked current folder"    64 "$in_examples"   "$tmp/link-to-repo"    "$copy" "$build" examples/new                   all_methods_cpt
refusal "the script run through a link"             64 "$in_examples"   "$tmp"                 "$tmp/link-to-repo/examples/run_example.sh" "$build" "$ex/new" all_methods_cpt

# The refusal goes no wider: a sibling named like examples/, a '..' that
# leads out of it, a link inside it to a folder elsewhere, and a relative
# folder of which nothing exists yet are output folders like any other.
mkdir "$tmp/outside"
ln -s "$tmp/outside" "$ex/link-out"
(cd "$ex" && find . | LC_ALL=C sort) >"$tmp/examples-before"
# accepted FROM OUTPUT LANDS: run from FROM into OUTPUT, the run goes
# through and its report is in the folder LANDS.
accepted() {
  run_from "$1" "$copy" "$build" "$2" all_methods_cpt
  check "'$2' is an output folder: exit 0" is_code 0
  check "'$2' is an output folder: the report in '$3'" grep -q "COMPUTATION RESULT" "$3/pile.out"
}
#        from    output folder                       where the report lands
accepted "$tmp"  "$repo/examples-out"                "$repo/examples-out"
accepted "$tmp"  "$ex/all_methods_cpt/../../beside"  "$repo/beside"
accepted "$tmp"  "$ex/link-out"                      "$tmp/outside"
accepted "$tmp"  fresh/deeper                        "$tmp/fresh/deeper"
check "nothing was written in examples/ meanwhile" cmp -s "$tmp/examples-before" <(cd "$ex" && find . | LC_ALL=C sort)
rm "$ex/link-out"

# No pile_host, given and by default: the path looked for, a non-zero exit,
# no report line and no output folder.
mkdir "$tmp/empty-build"
run "$script" "$tmp/empty-build" "$tmp/no-host-out"
check "a missing pile_host exits 69" is_code 69
check "a missing pile_host: the path looked for" stderr_has "$tmp/empty-build/pile_host"
check "a missing pile_host: no report line" no_report_line
check "a missing pile_host: no output folder" absent "$tmp/no-host-out"
run "$copy"
check "no build-example: exit 69" is_code 69
check "no build-example: the default path looked for" stderr_has "$repo/build-example/pile_host"
check "no build-example: no report line" no_report_line
check "no build-example: no output folder" absent "$repo/out"

# A run into a folder the user already has: their file stays, the copied
# input and the old report are replaced.
out="$tmp/existing"
mkdir "$out"
echo "keep me" >"$out/notes.txt"
echo "edited by hand" >"$out/pile.dat"
echo "an old report" >"$out/pile.out"
run "$script" "$build" "$out" all_methods_cpt
check "a normal run exits 0" is_code 0
check "the user's file survives" grep -qx "keep me" "$out/notes.txt"
check "the input is copied anew" cmp -s "$root/examples/all_methods_cpt/pile.dat" "$out/pile.dat"
check "the report is written anew" grep -q "COMPUTATION RESULT" "$out/pile.out"
check "the plot-data file is written" test -s "$out/pile.plt"
check "the report line names the report" stdout_has "report: $out/pile.out   plot data: $out/pile.plt"

# The report and plot-data names come from names.dat.
out="$tmp/renamed"
mkdir -p "$repo/build-example"
ln -s "$build/pile_host" "$repo/build-example/pile_host"
run "$copy" "$repo/build-example" "$out" renamed_outputs
check "renamed outputs: exit 0" is_code 0
check "renamed outputs: the report line names job.rpt" stdout_has "report: $out/job.rpt   plot data: $out/job.plt"
check "renamed outputs: the report is written" grep -q "COMPUTATION RESULT" "$out/job.rpt"
check "renamed outputs: no pile.out" absent "$out/pile.out"

# A run deletes or replaces only the inputs it copies and the two outputs
# that names.dat names; the user's own files of other names stay byte for
# byte, a pile.out among them when names.dat names other outputs.
out="$tmp/kept"
mine="$tmp/mine"
mkdir -p "$out/own folder" "$mine"
echo "the user's own report of an earlier job" >"$mine/pile.out"
echo "the user's own plot data" >"$mine/pile.plt"
echo "notes" >"$mine/notes.out"
echo "an older plot" >"$mine/old.plt"
echo "the user's own input" >"$mine/extra.dat"
cp "$mine"/* "$out/"
echo "inside a folder of the user's" >"$out/own folder/file"
echo "an old report" >"$out/job.rpt"
echo "old plot data" >"$out/job.plt"
echo "edited by hand" >"$out/cpt.dat"
run "$copy" "$repo/build-example" "$out" renamed_outputs
check "user's files: exit 0" is_code 0
for file in pile.out pile.plt notes.out old.plt extra.dat; do
  check "user's files: $file is kept byte for byte" cmp -s "$mine/$file" "$out/$file"
done
check "user's files: the file in their folder is kept" grep -qx "inside a folder of the user's" "$out/own folder/file"
check "user's files: the copied input is replaced" cmp -s "$repo/examples/renamed_outputs/cpt.dat" "$out/cpt.dat"
check "user's files: the named report is written anew" grep -q "COMPUTATION RESULT" "$out/job.rpt"
check "user's files: the named plot-data file is written anew" bash -c '! grep -q "old plot data" "$1" && test -s "$1"' _ "$out/job.plt"
check "user's files: nothing else in the folder" \
  test "$(cd "$out" && LC_ALL=C ls -A | tr '\n' ' ')" = "cpt.dat extra.dat job.plt job.rpt names.dat notes.out old.plt own folder pile.dat pile.out pile.plt "

# A report named by an absolute path lands there: the old one there is
# replaced or, when the run stops before writing one, deleted; nothing of
# that name is written in the output folder.
out="$tmp/absolute"
echo "an old report" >"$elsewhere/absolute.rpt"
run "$copy" "$repo/build-example" "$out" absolute_report
check "absolute report: exit 0" is_code 0
check "absolute report: written at its path" grep -q "COMPUTATION RESULT" "$elsewhere/absolute.rpt"
check "absolute report: the report line names its path" stdout_has "report: $elsewhere/absolute.rpt   plot data: $out/pile.plt"
check "absolute report: only the inputs and the plot data in the output folder" \
  test "$(cd "$out" && LC_ALL=C ls -A | tr '\n' ' ')" = "cpt.dat names.dat pile.dat pile.plt "
out="$tmp/absolute-stopped"
run "$copy" "$repo/build-example" "$out" absolute_report_stopped
check "absolute report, stopped run: exit 1" is_code 1
check "absolute report, stopped run: the partial report is pointed to at its path" \
  stderr_has "what the run wrote before it stopped is in '$elsewhere/stopped.rpt'"
out="$tmp/absolute-refused"
echo "an old report" >"$elsewhere/refused.rpt"
run "$copy" "$repo/build-example" "$out" absolute_report_refused
check "absolute report, refused run: exit 1" is_code 1
check "absolute report, refused run: the old report at its path is gone" absent "$elsewhere/refused.rpt"
check "absolute report, refused run: no report pointed to" bash -c '! grep -q "wrote before it stopped" "$1"' _ "$tmp/stderr"

# The defaults: build-example and out/example of the repository's folder,
# whatever the current folder.
run "$copy"
check "defaults: exit 0" is_code 0
check "defaults: the report in out/example" grep -q "COMPUTATION RESULT" "$repo/out/example/pile.out"
check "defaults: the report line" stdout_has "report: $repo/out/example/pile.out"

# An input check stops the run: its result code is the exit code and no
# report line is printed, but the report it wrote is pointed to.
out="$tmp/stopped"
run "$copy" "$repo/build-example" "$out" too_many_soil_points
check "stopped run: exit 1" is_code 1
check "stopped run: the result code" stdout_has "result code: 1"
check "stopped run: no report line" no_report_line
check "stopped run: the partial report is pointed to" stderr_has "$out/pile.out"

# A report that would overwrite the input: nothing is written, and a
# plot-data file left from before is gone rather than taken for this run's.
out="$tmp/refused-run"
mkdir "$out"
echo "an old plot" >"$out/pile.plt"
run "$copy" "$repo/build-example" "$out" report_over_input
check "refused run: exit 1" is_code 1
check "refused run: no report line" no_report_line
check "refused run: the input is not called a report" bash -c '! grep -q "wrote before it stopped" "$1"' _ "$tmp/stderr"
check "refused run: the old plot-data file is gone" absent "$out/pile.plt"
check "refused run: the input is left as copied" cmp -s "$repo/examples/report_over_input/pile.dat" "$out/pile.dat"

finish_checks run_example_test
