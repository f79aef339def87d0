#!/bin/sh
# Generate speed beside quicktype-core, on the same files, in one run.
# Usage: bench/classgen/run_classgen_bench.sh <build dir configured with -DKORVANE_BUILD_BENCH=ON>
# Needs `npm ci` (or `npm install`) in bench/oracle for the quicktype-core column.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bench=$(find "$1" -type f -name classgen_bench | head -n 1)
[ -x "$bench" ] || { echo "classgen_bench not found under $1" >&2; exit 1; }
samples=$(mktemp -d)
trap 'rm -rf "$samples"' EXIT
"$bench" write "$samples"
echo "== Korvane DartCodeGenerator::generate (decode, analyse, write, format)"
"$bench" time "$samples"
echo "== quicktype-core, Dart, in-process"
NODE_PATH="$here/../oracle/node_modules" node "$here/quicktype_bench.js" "$samples"
screen=$(find "$1" -type f -name classgen_screen_bench | head -n 1)
if [ -x "$screen" ]; then
  echo "== Typing into the generator screen"
  "$screen" 2>/dev/null
fi
