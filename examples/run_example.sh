#!/usr/bin/env bash
# Runs one example analysis through the host stand-in in a copy of its folder,
# so the checked-in inputs stay as they are. The default example selects every
# design method.
#   usage: examples/run_example.sh [BUILD_DIR] [OUTPUT_DIR] [EXAMPLE]
#   EXAMPLE is the name of a folder under examples/ (default all_methods_cpt).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
out="${2:-out/example}"
example="${3:-all_methods_cpt}"
if [[ "$example" == */* || "$example" == .* || ! -f "$here/$example/names.dat" ]]; then
  echo "run_example.sh: '$example' is not an example; the examples are:" >&2
  for folder in "$here"/*/; do
    [ -f "$folder/names.dat" ] && echo "  $(basename "$folder")" >&2
  done
  exit 64
fi
rm -rf "$out"
mkdir -p "$out"
cp "$here/$example"/*.dat "$out"/
set +e
"$build"/pile_host "$out"
result=$?
set -e
echo "example: $example   result code: $result"
echo "report: $out/pile.out   plot data: $out/pile.plt"
exit "$result"
