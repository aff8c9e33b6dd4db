#!/usr/bin/env bash
# Runs the example analysis through the host stand-in in a copy of the example
# folder, so the checked-in inputs stay as they are.
#   usage: examples/run_example.sh [BUILD_DIR] [OUTPUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
out="${2:-out/example}"
rm -rf "$out"
mkdir -p "$out"
cp "$here"/pipe_pile_api/* "$out"/
set +e
"$build"/pile_host "$out"
result=$?
set -e
echo "result code: $result"
echo "report: $out/pile.out   plot data: $out/pile.plt"
exit "$result"
